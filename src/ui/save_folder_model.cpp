#include "ui/save_folder_model.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "ui/language.h"
#include "ui/texts.h"

namespace ui {
namespace {

// The columns of QFileSystemModel.
constexpr int kNameColumn = 0;
constexpr int kTypeColumn = 2;
constexpr int kTimeColumn = 3;

}  // namespace

SaveFolderModel::SaveFolderModel(QObject* parent) : QIdentityProxyModel(parent) {}

QVariant SaveFolderModel::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || files == nullptr || !index.isValid()) {
    return QIdentityProxyModel::data(index, role);
  }
  const QModelIndex file = mapToSource(index);
  if (index.column() == kTypeColumn) {
    if (files->isDir(file)) return FolderTypeText();
    if (files->fileInfo(file).suffix().compare(QStringLiteral("sav"), Qt::CaseInsensitive) == 0) {
      return SaveTypeText();
    }
  } else if (index.column() == kTimeColumn) {
    return ShortTimeText(files->lastModified(file), TextLocale());
  }
  return QIdentityProxyModel::data(index, role);
}

void DescribeFilesInTextScript(QFileDialog& dialog) {
  dialog.setProxyModel(new SaveFolderModel(&dialog));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr) return;
  // Two-digit month, day and hour, in the afternoon: the longest a time is written, with the
  // cell's margins.
  const QString longest =
      ShortTimeText(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), TextLocale());
  const int wanted =
      view->fontMetrics().horizontalAdvance(longest) + 2 * view->fontMetrics().averageCharWidth();
  if (view->columnWidth(kTimeColumn) < wanted) view->setColumnWidth(kTimeColumn, wanted);
  // Once the dialog is laid out, the name column (Qt makes room for 26 letters in it, or
  // restores the width it last had) gives back what the columns take beyond the list's width.
  QTimer::singleShot(0, view, [view, wanted] {
    const int beyond = view->header()->length() - view->viewport()->width();
    if (beyond > 0) {
      view->setColumnWidth(kNameColumn, std::max(view->columnWidth(kNameColumn) - beyond, wanted));
    }
  });
}

QString ShortTimeText(const QDateTime& time, const QLocale& locale) {
  // Qt 6.4 takes CLDR's "B" of zh_TW ("yyyy/M/d Bh:mm") for a literal letter.
  QString format = locale.dateTimeFormat(QLocale::ShortFormat);
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] == u'\'') {
      quoted = !quoted;
    } else if (!quoted && format[i] == u'B') {
      format.replace(i, 1, QStringLiteral("ap"));
      ++i;
    }
  }
  return locale.toString(time, format);
}

}  // namespace ui
