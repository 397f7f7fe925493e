#pragma once

// What Qt's own open dialog shows of each file in its detail view, in the editor's script.

#include <QDateTime>
#include <QFileDialog>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QString>

namespace ui {

// Laid over the open dialog's QFileSystemModel (QFileDialog::setProxyModel). The type column
// says FolderTypeText() for a folder and SaveTypeText() for a file named *.sav in any case,
// instead of the system's description (Qt's untranslated "Folder"; on Linux the MIME type of
// an SPSS data file); the column of the time of the last change writes it as ShortTimeText
// does in TextLocale(). Everything else, sorting included, is the file system model's.
class SaveFolderModel : public QIdentityProxyModel {
 public:
  explicit SaveFolderModel(QObject* parent);

  QVariant data(const QModelIndex& index, int role) const override;
};

// Lays a SaveFolderModel over `dialog` when it is Qt's own (the system's dialog ignores it), and
// widens the time column of its detail view where it is too narrow for the longest time
// ShortTimeText writes in TextLocale() (Qt sizes it for an English time); once the dialog
// shows, the name column narrows as far as the columns would not fit the list side by side.
// Call it before the dialog shows.
void DescribeFilesInTextScript(QFileDialog& dialog);

// `time` as `locale` writes a date and time in short ("2026/12/13 上午11:47" in zh_TW,
// "2026/12/13 11:47" in zh_CN); the day period of CLDR ("B"), which Qt's format does not know,
// is written as Qt's AM/PM text.
QString ShortTimeText(const QDateTime& time, const QLocale& locale);

}  // namespace ui
