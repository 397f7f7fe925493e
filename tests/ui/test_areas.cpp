#include "test_areas.h"

#include <QMetaMethod>
#include <QSet>
#include <QTest>
#include <cstdio>

namespace testsupport {
namespace {

// The object's test functions: its private slots, less Qt Test's own and the _data ones.
QSet<QString> TestFunctions(const QObject& test) {
  static const QSet<QString> kOwn = {"initTestCase", "cleanupTestCase", "init", "cleanup",
                                     "initTestCase_data"};
  QSet<QString> names;
  const QMetaObject* meta = test.metaObject();
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private) {
      continue;
    }
    const QString name = QString::fromLatin1(method.name());
    if (!kOwn.contains(name) && !name.endsWith(QStringLiteral("_data"))) names << name;
  }
  return names;
}

int Refuse(const QString& why) {
  std::fprintf(stderr, "%s\n", qPrintable(why));
  return 2;
}

}  // namespace

int RunTestAreas(QObject& test, const TestAreas& areas, int argc, char* argv[]) {
  const QSet<QString> functions = TestFunctions(test);
  QSet<QString> placed;
  for (const auto& [area, names] : areas) {
    for (const QString& name : names) {
      if (!functions.contains(name)) return Refuse("area " + area + " names no test: " + name);
      if (placed.contains(name)) return Refuse("test in two areas: " + name);
      placed << name;
    }
  }
  for (const QString& name : functions) {
    if (!placed.contains(name)) return Refuse("test in no area: " + name);
  }

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The areas the caller runs, one entry each: all of them, or some tests would never run.
  if (const qsizetype all = arguments.indexOf(QStringLiteral("--areas")); all >= 0) {
    if (all + 1 >= arguments.size()) return Refuse("--areas needs the names");
    QStringList run = arguments[all + 1].split(QLatin1Char(','));
    QStringList known;
    for (const auto& [area, names] : areas) known << area;
    run.sort();
    if (run != known) return Refuse("areas run: " + run.join(',') + "; areas: " + known.join(','));
    arguments.remove(all, 2);
  }
  const qsizetype flag = arguments.indexOf(QStringLiteral("--area"));
  if (flag < 0) return QTest::qExec(&test, arguments);
  if (flag + 1 >= arguments.size()) return Refuse("--area needs a name");
  const auto area = areas.find(arguments[flag + 1]);
  if (area == areas.end()) return Refuse("no area " + arguments[flag + 1]);
  arguments.remove(flag, 2);
  return QTest::qExec(&test, arguments + area->second);
}

}  // namespace testsupport
