#include "ui/compare_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "ui/controls.h"
#include "ui/texts.h"

namespace ui {

CompareDialog::CompareDialog(const QString& heading, const std::vector<ComparisonRow>& rows,
                             const QString& takeRefused, QWidget* parent)
    : QDialog(parent), rows_(rows) {
  setWindowTitle(CompareTitle());
  setSizeGripEnabled(true);
  auto* label = new QLabel(heading, this);
  label->setTextFormat(Qt::PlainText);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("列表_比较"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bool any = false;
  for (const ComparisonRow& row : rows_) {
    auto* item = new QListWidgetItem(row.text, list_);
    item->setToolTip(row.tip);
    if (row.takeable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
      any = true;
    } else {
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
  }
  if (list_->count() > 0) list_->setCurrentRow(0);

  auto* take = new QPushButton(TakeButtonText(), this);
  take->setObjectName(QStringLiteral("按钮_采用"));
  take->setEnabled(takeRefused.isEmpty() && any);
  take->setToolTip(takeRefused);
  connect(take, &QPushButton::clicked, this, [this] {
    bool money = false;
    std::vector<std::size_t> characters;
    for (int index = 0; index < list_->count(); ++index) {
      if (list_->item(index)->checkState() != Qt::Checked) continue;
      const ComparisonRow& row = rows_[static_cast<std::size_t>(index)];
      if (row.money) {
        money = true;
      } else {
        characters.push_back(row.character);
      }
    }
    Q_EMIT taken(money, characters);
    accept();
  });
  LayOutWithClose(*this, {label, list_}, *take);
  list_->setFocus();
  const int wide = std::max(list_->sizeHintForColumn(0) + 4 * list_->frameWidth() + 40, 360);
  resize(std::max(wide, label->sizeHint().width() + 40), 320);
}

}  // namespace ui
