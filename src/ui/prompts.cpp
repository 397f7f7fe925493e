#include "ui/prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/texts.h"

namespace ui {

std::optional<QString> QtPrompts::AskSaveToOpen(QWidget* parent, const QString& startFolder,
                                                const QString& fileName) {
  QFileDialog dialog(parent);
  // Qt's own dialog honours every option below on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("*.sav (*.sav)"));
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

bool QtPrompts::AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, MessageTitle(), text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  // Chinese buttons: the static program carries no Qt translations for the standard ones.
  QPushButton* yes = box.addButton(QString::fromUtf8("是"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QString::fromUtf8("否"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace ui
