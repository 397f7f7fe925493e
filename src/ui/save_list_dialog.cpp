#include "ui/save_list_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "ui/controls.h"
#include "ui/texts.h"

namespace ui {

SaveListDialog::SaveListDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(SaveListTitle());
  setSizeGripEnabled(true);
  table_ = new QTreeWidget(this);
  table_->setObjectName(QStringLiteral("表格_存档"));
  table_->setHeaderLabels(SaveListColumns());
  table_->setRootIsDecorated(false);
  table_->setUniformRowHeights(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAllColumnsShowFocus(true);
  // Return and a double click both activate the current row.
  connect(table_, &QTreeWidget::activated, this, [this] {
    if (const gamedata::SaveRow* row = CurrentSave()) Q_EMIT openAsked(row->path);
  });
  connect(table_, &QTreeWidget::currentItemChanged, this, &SaveListDialog::EnableCompare);

  compare_ = new QPushButton(CompareButtonText(), this);
  compare_->setObjectName(QStringLiteral("按钮_比较"));
  connect(compare_, &QPushButton::clicked, this, [this] {
    if (const gamedata::SaveRow* row = CurrentSave()) Q_EMIT compareAsked(row->path);
  });
  LayOutWithClose(*this, {table_}, *compare_);
  table_->setFocus();
  EnableCompare();
}

void SaveListDialog::ShowList(const gamedata::SaveList& list) {
  const QTreeWidgetItem* current = table_->currentItem();
  const QString currentName = current != nullptr ? current->text(0) : QString();
  list_ = list;
  table_->clear();
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  QTreeWidgetItem* keep = nullptr;
  for (const gamedata::SaveRow& row : list_.rows) {
    auto* item = new QTreeWidgetItem(table_, SaveListRowTexts(row));
    for (const int column : {2, 3, 4, 5}) {
      item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!row.CanOpen()) {
      const QString why = SaveReadingText(row.content.reading);
      for (int column = 0; column < item->columnCount(); ++column) {
        item->setForeground(column, grey);
        item->setToolTip(column, why);
      }
    }
    if (!currentName.isEmpty() && item->text(0) == currentName) keep = item;
  }
  if (keep == nullptr && table_->topLevelItemCount() > 0) {
    keep = table_->topLevelItem(static_cast<int>(list_.Newest().value_or(0)));
  }
  table_->setCurrentItem(keep);
  for (int column = 0; column < table_->columnCount(); ++column) {
    table_->resizeColumnToContents(column);
    table_->setColumnWidth(column,
                           table_->columnWidth(column) + table_->fontMetrics().averageCharWidth());
  }
  const int wide = table_->header()->length() + 2 * table_->frameWidth() + 40;
  if (width() < wide) resize(wide, std::max(height(), 280));
  EnableCompare();
}

const gamedata::SaveRow* SaveListDialog::CurrentSave() const {
  const int index = table_->indexOfTopLevelItem(table_->currentItem());
  if (index < 0 || static_cast<std::size_t>(index) >= list_.rows.size()) return nullptr;
  const gamedata::SaveRow& row = list_.rows[static_cast<std::size_t>(index)];
  return row.CanOpen() ? &row : nullptr;
}

void SaveListDialog::EnableCompare() { compare_->setEnabled(CurrentSave() != nullptr); }

}  // namespace ui
