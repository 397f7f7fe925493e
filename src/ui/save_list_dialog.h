#pragma once

// The window of 存档一览: every save of the open save's folder, one row each.

#include <QDialog>
#include <filesystem>

#include "gamedata/save_list.h"

class QPushButton;
class QTreeWidget;

namespace ui {

// Titled "存档一览": the list 表格_存档, one row per gamedata::SaveRow in the list's order, its
// cells SaveListRowTexts; a row that cannot be opened greyed, saying why in its tooltip; then the
// buttons 比较(&C) and 关闭. It shows what the window gives it (ShowList) and asks the window to
// open or compare; it reads no file itself.
//
// Keys: the list starts focused with the newest save's row current; Up and Down move; Return
// (or a double click) opens the current row's save; Tab reaches 比较, then 关闭; Return on a
// focused button presses it; Esc or 关闭 closes it.
class SaveListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SaveListDialog(QWidget* parent);

  // Shows `list`: the row of the same name as the current one stays current; the first time,
  // or when that row is gone, the newest save's row (the first row when none is newest).
  void ShowList(const gamedata::SaveList& list);

 Q_SIGNALS:
  // Return or a double click on the row of a save that can be opened.
  void openAsked(const std::filesystem::path& path);
  // 比较 on the row of a save that can be opened.
  void compareAsked(const std::filesystem::path& path);

 private:
  // The current row's save when it can be opened; nullptr otherwise.
  const gamedata::SaveRow* CurrentSave() const;
  // 比较 takes only a save that can be opened.
  void EnableCompare();

  gamedata::SaveList list_;
  QTreeWidget* table_ = nullptr;
  QPushButton* compare_ = nullptr;
};

}  // namespace ui
