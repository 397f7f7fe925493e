#pragma once

// The window of 比较存档: what another save differs in from the open one, and taking its values.

#include <QDialog>
#include <cstddef>
#include <vector>

#include "ui/messages.h"

class QListWidget;
class QPushButton;

namespace ui {

// Titled "比较存档": `heading`, then the list 列表_比较, one row per ComparisonRow, a row that
// can be taken checkable (unchecked), one that cannot saying why in its tooltip; then the buttons
// 采用(&T) and 关闭. 采用 is enabled while some row can be taken and `takeRefused` is empty;
// otherwise `takeRefused` is its tooltip, saying why nothing can be taken now.
//
// Keys: the list starts focused with its first row current; Up and Down move; Space checks or
// unchecks the current row; Tab reaches 采用, then 关闭; Return on a focused button presses it.
// 采用 tells the checked rows (taken) and closes the window; Esc or 关闭 closes it, taking nothing.
class CompareDialog : public QDialog {
  Q_OBJECT

 public:
  CompareDialog(const QString& heading, const std::vector<ComparisonRow>& rows,
                const QString& takeRefused, QWidget* parent);

 Q_SIGNALS:
  // 采用 with the money's row checked (`money`) and the rows of `characters` (entries of the
  // character list) checked.
  void taken(bool money, const std::vector<std::size_t>& characters);

 private:
  std::vector<ComparisonRow> rows_;
  QListWidget* list_ = nullptr;
};

}  // namespace ui
