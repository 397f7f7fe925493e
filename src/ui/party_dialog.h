#pragma once

// The dialog of 队伍一览: every character of the character list in one table, changed together.

#include <QDialog>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "gamedata/party_choices.h"

class QAction;
class QPushButton;
class QTableWidget;

namespace ui {

class Prompts;

// Titled "队伍一览": the table 表格_队伍, one row per entry of the character list in list order
// (the names in the row headers), one column per gamedata::PartyColumnAt, then 修改 and 关闭.
// It shows `choices` (the window's, which outlive it) over the save they were last laid over: a
// value chosen and not written in blue, a character the save does not hold greyed with the
// character list's tooltip and no cell to change, a value the save's end cuts off as "—", the
// equipment as the main window shows it, and only shown.
//
// Keys: the current cell starts on the first present character's 诨名; arrows move, Shift+arrows
// select; typing or F2 (or Return) edits the current cell as the main window and 修改属性 edit
// its value (a number box within the field's range, the nickname by the rules of 修改属性, an
// item list found by typing); Return takes the value into the cell, Ctrl+Return into every
// selected cell of its column, Esc leaves the cell as it was. A cell left with the value it
// opened with takes nothing; a nickname refused opens again as typed. The context menu sets the
// selected cells of the current column to one number (设为…, asked through `prompts`), to the
// field's maximum (设为最大值), and in 体力 and 气力 the value before the slash to the one after it
// (补满). Ctrl+Z (撤销) takes back the last of these steps. Tab leaves the table for 修改, then
// 关闭; Return on a focused button presses it; Esc or 关闭 closes the dialog, the choices kept.
class PartyDialog : public QDialog {
  Q_OBJECT

 public:
  // `items` and `itemSearchTexts`: the catalogue's entries as the item lists show them and find
  // them by typing.
  PartyDialog(gamedata::PartyChoices& choices, const QStringList& items,
              const QStringList& itemSearchTexts, Prompts& prompts, QWidget* parent);

  // Shows the choices again: after they changed outside the table (a write, a game save).
  void ShowChoices();
  // What the window allows now (gamedata::AllowedNow): 修改 enabled with `write`; the cells
  // read-only, each saying `readOnlyWhy`, and no step taken while that is not empty.
  void Allow(bool write, const QString& readOnlyWhy);

  // Puts `value` (a number, the nickname as typed, an item entry) into the cell at `row` and
  // `column`, and with `toSelection` into every selected cell of that column, as one step. A
  // nickname the save cannot hold for one of them (a character GBK lacks, before any conversion,
  // or one ReadNicknameText refuses) is refused through the prompts with 修改属性's message, the
  // cell opened again with it, and nothing changes. Nothing while the cells are read-only.
  void Take(int row, int column, const QVariant& value, bool toSelection);

  // The nickname the last Take refused, as typed, and whether it was to go into the selection;
  // once: the cell's editor opens with it again.
  struct Refused {
    QString typed;
    bool toSelection = false;
  };
  std::optional<Refused> TakeRefusedNickname();
  // Moves the focus out of the table: forward to 修改, backward to 关闭.
  void LeaveTable(bool forward);

  gamedata::PartyChoices& Choices() const { return choices_; }
  const QStringList& Items() const { return items_; }
  const QStringList& ItemSearchTexts() const { return itemSearchTexts_; }

 Q_SIGNALS:
  // A step of the table changed the choices.
  void choicesChanged();
  // 修改 was pressed.
  void writeAsked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The characters whose cells of `column` are selected, the current cell's among them.
  std::vector<std::size_t> SelectedCharacters(int column) const;
  void SetTo();
  void SetToMaximum();
  void FillUp();
  void Undo();
  // After a step: shown, and told, when it changed something.
  void Stepped(bool changed);
  // The context menu's commands for the current column.
  void EnableCommands();
  // Grows the dialog as far as the table needs to show every row and column whole, up to nine
  // tenths of the screen, a scroll bar then taking the rest: when it shows, and when a column
  // widened for a value shown since. Says whether it grew.
  bool FitToTable();
  // Says `refusal` of the nickname typed as `typed` into the cell at `row` and `column` (and
  // with `toSelection` into the selection), and opens the cell again with it.
  void RefuseNickname(const QString& refusal, const QString& typed, int row, int column,
                      bool toSelection);
  // A nickname chosen for `member`, `text` as typed: "（空）" when empty, else the form the game
  // will show where it differs, said in `tip` (and shown in a traditional table).
  void ShowWritten(const gamedata::PartyMember& member, QString& text, QString& tip) const;

  gamedata::PartyChoices& choices_;
  QStringList items_;
  QStringList itemSearchTexts_;
  Prompts& prompts_;
  QTableWidget* table_ = nullptr;
  QPushButton* modify_ = nullptr;
  QAction* setTo_ = nullptr;
  QAction* setToMaximum_ = nullptr;
  QAction* fillUp_ = nullptr;
  std::optional<Refused> refusedNickname_;
  // Why the cells take nothing now; empty while they take what the user types.
  QString readOnlyWhy_;
};

}  // namespace ui
