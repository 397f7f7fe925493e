#include "ui/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace ui {
namespace {

TextScript current = TextScript::kSimplified;

std::vector<std::unique_ptr<QTranslator>>& InstalledTranslators() {
  static std::vector<std::unique_ptr<QTranslator>> installed;
  return installed;
}

}  // namespace

TextScript ScriptForLanguages(const QStringList& languages, QLocale::Territory region) {
  for (const QString& name : languages) {
    // Qt fills in the script a name leaves out: zh-TW, zh-HK and zh-MO are written in Hant.
    const QLocale language(name);
    if (language.language() != QLocale::Chinese) continue;
    return language.script() == QLocale::TraditionalHanScript ? TextScript::kTraditional
                                                              : TextScript::kSimplified;
  }
  return region == QLocale::Taiwan || region == QLocale::HongKong || region == QLocale::Macao
             ? TextScript::kTraditional
             : TextScript::kSimplified;
}

void UseTextScript(TextScript script) {
  std::vector<std::unique_ptr<QTranslator>>& installed = InstalledTranslators();
  for (const std::unique_ptr<QTranslator>& translator : installed) {
    QCoreApplication::removeTranslator(translator.get());
  }
  installed.clear();
  // Built into the program on every system, so that Linux and Windows speak alike and no
  // installed package can be missing.
  const QStringList names =
      script == TextScript::kTraditional
          ? QStringList{QStringLiteral("save-editor_zh_TW"), QStringLiteral("qtbase_zh_TW")}
          : QStringList{QStringLiteral("qtbase_zh_CN")};
  for (const QString& name : names) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, QStringLiteral(":/translations"))) {
      QCoreApplication::installTranslator(translator.get());
      installed.push_back(std::move(translator));
    }
  }
  current = script;
}

TextScript CurrentTextScript() { return current; }

QLocale TextLocale() {
  return current == TextScript::kTraditional
             ? QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan)
             : QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
}

}  // namespace ui
