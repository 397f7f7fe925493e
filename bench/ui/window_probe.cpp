// Drives the real window for whole-process measurements taken from outside (for instance
// with /usr/bin/time -v):
//   window_probe start          start-up until the window has first been painted, then exit
//   window_probe make DIR KIB [CATALOGUE_BYTES]
//                               write a synthetic game with a save of KIB KiB under DIR, its
//                               catalogue made CATALOGUE_BYTES long with zero bytes when given
//   window_probe open SAVE      open SAVE, then exit once the window has first been painted
//   window_probe edit SAVE      open SAVE, pick its last character, write a change to its money
//                               and first item, then exit
//   window_probe party SAVE     open SAVE, change every character's level in 队伍一览 and write
//                               them with the table's 修改, then exit
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "codec/chinese_text.h"
#include "gamedata/editor_state.h"
#include "gamedata/party.h"
#include "scripted_prompts.h"
#include "synthetic_game.h"
#include "ui/main_window.h"
#include "ui/party_dialog.h"

namespace {

// Quits the application the first time the watched widget is painted.
class FirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QObject::eventFilter(watched, event);
  }
};

int Usage() {
  std::fprintf(
      stderr,
      "usage: window_probe start | make DIR KIB [CATALOGUE_BYTES] | open SAVE | edit SAVE | "
      "party SAVE\n");
  return 2;
}

QAction* MenuAction(QWidget& window, const char* utf8) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == QString::fromUtf8(utf8)) return action;
  }
  return nullptr;
}

// 队伍一览, every character's level one higher (wrapping at 200) in the table, the table's 修改.
bool WriteEveryLevel(QWidget& window) {
  QAction* party = MenuAction(window, "队伍一览(&P)");
  if (party == nullptr || !party->isEnabled()) return false;
  party->trigger();
  auto* table = window.findChild<ui::PartyDialog*>();
  if (table == nullptr) return false;
  constexpr int kLevelColumn = 1;
  for (std::size_t row = 0; row < gamedata::kPartySize; ++row) {
    const unsigned level = table->Choices().Member(row).view.level;
    table->Take(static_cast<int>(row), kLevelColumn, QVariant(1 + level % 200), false);
  }
  table->findChild<QPushButton*>(QString::fromUtf8("按钮_修改"))->click();
  return table->Choices().Empty();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && (argc == 4 || argc == 5)) {
    const auto save =
        benchsupport::WriteSyntheticGame(argv[2], std::strtoul(argv[3], nullptr, 10),
                                         argc == 5 ? std::strtoull(argv[4], nullptr, 10) : 0);
    if (save.empty()) return 1;
    std::printf("%s\n", save.c_str());
    return 0;
  }
  const bool withSave = (mode == "open" || mode == "edit" || mode == "party") && argc == 3;
  if (mode != "start" && !withSave) return Usage();

  QApplication app(argc, argv);
  if (!codec::ChineseTablesProblem().empty()) return 1;
  gamedata::EditorState state;
  benchsupport::ScriptedPrompts prompts(withSave ? QString::fromLocal8Bit(argv[2]) : QString());
  ui::MainWindow window(state, prompts);

  FirstPaint firstPaint;
  if (mode == "start") {
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
  }

  window.show();
  QAction* open = MenuAction(window, "打开存档(&O)");
  auto* characters = window.findChild<QComboBox*>(QString::fromUtf8("组合框_人物"));
  auto* modify = window.findChild<QPushButton*>(QString::fromUtf8("按钮_修改"));
  auto* money = window.findChild<QLineEdit*>(QString::fromUtf8("编辑框_金钱"));
  auto* firstItem = window.findChild<QComboBox*>(QString::fromUtf8("组合框1"));
  if (open == nullptr || characters == nullptr || modify == nullptr || money == nullptr ||
      firstItem == nullptr) {
    return 1;
  }
  open->trigger();
  if (mode == "open") {
    // Measured like the start: until the window, lists filled, has been painted. The open may
    // have let it paint already, so one more paint is asked for.
    window.installEventFilter(&firstPaint);
    window.update();
    return QApplication::exec();
  }
  if (mode == "party") return WriteEveryLevel(window) ? 0 : 1;
  const int last = characters->count() - 1;
  characters->setCurrentIndex(last);
  Q_EMIT characters->activated(last);
  // A change to write: one more coin and the next item in the first slot.
  money->setText(QString::number(money->text().toULongLong() + 1));
  firstItem->setCurrentIndex((firstItem->currentIndex() + 1) % firstItem->count());
  modify->click();
  return 0;
}
