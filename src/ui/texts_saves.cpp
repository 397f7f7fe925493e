#include "ui/texts.h"

#include <QDateTime>
#include <QDir>
#include <chrono>

#include "gamedata/reload.h"
#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/save_folder_model.h"
#include "ui/text_context.h"

namespace ui {

QString SaveListTitle() { return Texts::tr("存档一览"); }

QStringList SaveListColumns() {
  return {Texts::tr("存档"), Texts::tr("时间"), Texts::tr("金钱"), Texts::tr("人物"),
          Texts::tr("等级"), Texts::tr("备份"), Texts::tr("备注")};
}

QString CompareButtonText() { return Texts::tr("比较(&C)"); }

QString CompareTitle() { return Texts::tr("比较存档"); }

QString TakeButtonText() { return Texts::tr("采用(&T)"); }

QString SaveReadingText(gamedata::SaveReading reading) {
  using gamedata::SaveReading;
  switch (reading) {
    case SaveReading::kRead:
      return {};
    case SaveReading::kGone:
      return Texts::tr("找不到");
    case SaveReading::kFolder:
      return Texts::tr("是文件夹");
    case SaveReading::kLink:
      return Texts::tr("是链接，不读取");
    case SaveReading::kNotAFile:
      return Texts::tr("不是普通文件");
    case SaveReading::kLocked:
      return Texts::tr("被其他程序锁定");
    case SaveReading::kUnreadable:
      return Texts::tr("无法读取");
    case SaveReading::kTooShort:
      return Texts::tr("太短，不是存档");
    case SaveReading::kTooLarge:
      return Texts::tr("太大，不是存档");
  }
  return {};
}

QStringList SaveListRowTexts(const gamedata::SaveRow& row) {
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(row.modified.time_since_epoch());
  QStringList notes;
  if (row.newest) notes << Texts::tr("最新");
  if (row.open) notes << Texts::tr("当前");
  const bool read = row.CanOpen();
  QString note = notes.join(Texts::tr("、"));
  if (!read) {
    note = note.isEmpty() ? SaveReadingText(row.content.reading)
                          : Texts::tr("%1；%2").arg(note, SaveReadingText(row.content.reading));
  }
  return {PathToText(row.name),
          ShortTimeText(QDateTime::fromMSecsSinceEpoch(since.count()), TextLocale()),
          read ? QString::number(row.content.money) : QString(),
          read ? QString::number(row.summary.characters) : QString(),
          read ? QString::number(row.summary.highestLevel) : QString(),
          QString::number(row.backups),
          note};
}

QString FolderTypeText() { return Texts::tr("文件夹"); }

QString SaveTypeText() { return Texts::tr("存档"); }

std::vector<BackupRow> BackupRows(const std::vector<gamedata::BackupFile>& backups) {
  const auto two = [](int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  std::vector<BackupRow> rows;
  for (const gamedata::BackupFile& backup : backups) {
    const gamedata::BackupStamp& at = backup.stamp;
    rows.push_back({Texts::tr("%1年%2月%3日 %4:%5:%6")
                        .arg(QString::number(at.year), QString::number(at.month),
                             QString::number(at.day), two(at.hour), two(at.minute), two(at.second)),
                    Texts::tr("%1字节").arg(QString::number(backup.size)),
                    PathToText(backup.path.filename()),
                    {}});
  }
  return rows;
}

}  // namespace ui
