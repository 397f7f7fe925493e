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

QString PathLabelText(const QString& savePath) {
  const QString path = NativePathText(savePath);
  return path.mid(path.lastIndexOf(QDir::separator()) + 1);
}

QString FollowedPathLabelText(const QString& savePath, gamedata::ReloadOutcome outcome) {
  const QString path = PathLabelText(savePath);
  switch (outcome) {
    case gamedata::ReloadOutcome::kReloaded:
      return Texts::tr("%1（已重新读取）").arg(path);
    case gamedata::ReloadOutcome::kCharacterGone:
      return Texts::tr("%1（已无此人物）").arg(path);
    case gamedata::ReloadOutcome::kSaveGone:
      return Texts::tr("%1（找不到存档）").arg(path);
    case gamedata::ReloadOutcome::kSaveIsFolder:
      return Texts::tr("%1（变成文件夹）").arg(path);
    case gamedata::ReloadOutcome::kSaveIsLink:
      return Texts::tr("%1（已变成链接）").arg(path);
    case gamedata::ReloadOutcome::kSaveNotAFile:
      return Texts::tr("%1（不是文件）").arg(path);
    case gamedata::ReloadOutcome::kSaveUnreadable:
      return Texts::tr("%1（无法读取）").arg(path);
    case gamedata::ReloadOutcome::kSaveTooShort:
      return Texts::tr("%1（存档太短）").arg(path);
    case gamedata::ReloadOutcome::kSaveTooLarge:
      return Texts::tr("%1（存档太大）").arg(path);
    case gamedata::ReloadOutcome::kUnchanged:
    case gamedata::ReloadOutcome::kNoSaveOpen:
      break;
  }
  return path;
}

QString InDoubtPathLabelText(const QString& savePath) {
  return Texts::tr("%1（写入存疑）").arg(PathLabelText(savePath));
}

QString InDoubtPathTip(const QString& savePath) {
  return Texts::tr(
             "%1\r\n修改器写入这个存档时出了问题（写入失败或读回的内容不一致），现在无法确定存档的"
             "内容。窗口显示的是存档现在的内容，但不能再修改；请用菜单的“恢复备份”还原，"
             "或重新打开存档。")
      .arg(NativePathText(savePath));
}

QString FollowedPathTip(const QString& savePath, gamedata::ReloadOutcome outcome) {
  const QString path = NativePathText(savePath);
  const QString notWritable = Texts::tr("暂时不能修改，存档回来后会自动重新读取。");
  switch (outcome) {
    case gamedata::ReloadOutcome::kReloaded:
      return Texts::
          tr("%1\r\n游戏已改写存档，修改器已重新读取；还没写入的改动仍在，按“修改”写到新的存档上。")
              .arg(path);
    case gamedata::ReloadOutcome::kCharacterGone:
      return Texts::tr("%1\r\n游戏已改写存档，新的存档里已没有这个人物。").arg(path);
    case gamedata::ReloadOutcome::kSaveGone:
      return Texts::tr("%1\r\n找不到存档，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveIsFolder:
      return Texts::tr("%1\r\n存档已变成文件夹，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveIsLink:
      return Texts::tr("%1\r\n存档已变成链接，修改器不读取链接，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveNotAFile:
      return Texts::tr("%1\r\n存档现在不是普通文件，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveUnreadable:
      return Texts::tr("%1\r\n存档无法读取，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveTooShort:
      return Texts::tr("%1\r\n存档太短，不是完整的存档，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveTooLarge:
      return Texts::tr("%1\r\n存档太大，不是这个游戏的存档，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kUnchanged:
    case gamedata::ReloadOutcome::kNoSaveOpen:
      break;
  }
  return path;
}

QString SavedElsewhereLabelText(const QString& otherName) {
  return Texts::tr("游戏刚存到 %1").arg(otherName);
}

QString SavedElsewhereTip(const QString& savePath, const QString& otherName) {
  return Texts::
      tr("%1\r\n游戏刚把进度存到了 %2，不是现在打开的这个存档；要修改它，请在“存档一览”里打开。")
          .arg(NativePathText(savePath), otherName);
}

}  // namespace ui
