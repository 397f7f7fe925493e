#include "ui/prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/attribute_dialog.h"
#include "ui/number_box.h"
#include "ui/open_dialog.h"
#include "ui/save_folder_model.h"
#include "ui/texts.h"

namespace ui {

std::optional<QString> QtPrompts::AskSaveToOpen(QWidget* parent, const QString& startFolder,
                                                const QString& fileName) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog, !UseSystemOpenDialog());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("*.sav (*.sav)"));
  DescribeFilesInTextScript(dialog);
  dialog.setDirectory(startFolder);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

void QtPrompts::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, MessageTitle(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

namespace {

// A question titled "信息：" with `text` and the buttons `first` and `second`, the bare words
// without Qt's shortcut letters; `second` answers Esc, and Return presses `first` when
// `firstIsDefault`, else `second`. True when `first` was clicked.
bool AskBetween(QWidget* parent, const QString& text, const QString& first,
                QMessageBox::ButtonRole firstRole, const QString& second,
                QMessageBox::ButtonRole secondRole, bool firstIsDefault) {
  QMessageBox box(QMessageBox::Question, MessageTitle(), text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  QPushButton* yes = box.addButton(first, firstRole);
  QPushButton* no = box.addButton(second, secondRole);
  box.setDefaultButton(firstIsDefault ? yes : no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace

bool QtPrompts::AskYesNo(QWidget* parent, const QString& text) {
  return AskBetween(parent, text, YesButtonText(), QMessageBox::YesRole, NoButtonText(),
                    QMessageBox::NoRole, true);
}

bool QtPrompts::AskToDiscardAndClose(QWidget* parent, const QString& text) {
  // What was chosen is lost only by a deliberate click, never by a Return pressed in passing.
  return AskBetween(parent, text, DiscardAndCloseButtonText(), QMessageBox::DestructiveRole,
                    CancelButtonText(), QMessageBox::RejectRole, false);
}

bool QtPrompts::AskToDiscardAndOpen(QWidget* parent, const QString& text) {
  return AskBetween(parent, text, DiscardAndOpenButtonText(), QMessageBox::DestructiveRole,
                    CancelButtonText(), QMessageBox::RejectRole, false);
}

std::optional<std::size_t> QtPrompts::AskBackupToRestore(QWidget* parent,
                                                         const std::vector<BackupRow>& backups,
                                                         const CompareBackup& compare) {
  QDialog dialog(parent);
  dialog.setWindowTitle(RestoreDialogTitle());
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(RestoreDialogPrompt(), &dialog));

  auto* list = new QTreeWidget(&dialog);
  list->setObjectName(QStringLiteral("backups"));
  list->setColumnCount(4);
  list->setHeaderLabels(RestoreDialogColumns());
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const BackupRow& backup : backups) {
    new QTreeWidgetItem(list, {backup.when, backup.size, backup.fileName, backup.differs});
  }
  // Room between the columns, which the style would otherwise set edge to edge.
  for (int column = 0; column < 3; ++column) {
    list->resizeColumnToContents(column);
    list->setColumnWidth(column,
                         list->columnWidth(column) + 2 * list->fontMetrics().averageCharWidth());
  }
  list->setCurrentItem(list->topLevelItem(0));
  layout->addWidget(list);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* compareButton =
      buttons->addButton(CompareButtonText(), QDialogButtonBox::ActionRole);
  compareButton->setObjectName(QStringLiteral("按钮_比较"));
  QObject::connect(compareButton, &QPushButton::clicked, &dialog, [&dialog, list, &compare] {
    const int current = list->indexOfTopLevelItem(list->currentItem());
    if (current >= 0) compare(&dialog, static_cast<std::size_t>(current));
  });
  QPushButton* restore = buttons->addButton(RestoreButtonText(), QDialogButtonBox::AcceptRole);
  buttons->addButton(CancelButtonText(), QDialogButtonBox::RejectRole);
  restore->setDefault(true);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);

  dialog.resize(dialog.sizeHint().expandedTo({480, 240}));
  list->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const int chosen = list->indexOfTopLevelItem(list->currentItem());
  if (chosen < 0) return std::nullopt;
  return static_cast<std::size_t>(chosen);
}

std::optional<gamedata::Attributes> QtPrompts::AskAttributes(QWidget* parent,
                                                             const QString& characterName,
                                                             const gamedata::Attributes& values,
                                                             const std::string& gameNickname,
                                                             std::size_t recordBytes) {
  AttributeDialog dialog(characterName, values, gameNickname, *this, parent, recordBytes);
  return dialog.Ask();
}

std::optional<unsigned> QtPrompts::AskNumber(QWidget* parent, const QString& title,
                                             std::size_t field, unsigned value) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* number = new NumberBox(&dialog, field);
  number->setObjectName(QStringLiteral("数字框"));
  number->setValue(static_cast<int>(value));
  number->selectAll();
  number->setFocus();
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(OkButtonText(), QDialogButtonBox::AcceptRole);
  buttons->addButton(CancelButtonText(), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, number] {
    if (number->TooLarge()) {
      number->SayTooLarge();
    } else {
      dialog.accept();
    }
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(SetNumberLabel(field), &dialog));
  row->addWidget(number);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A text typed but not yet taken by the box is taken as Return would take it.
  number->interpretText();
  return static_cast<unsigned>(number->value());
}

}  // namespace ui
