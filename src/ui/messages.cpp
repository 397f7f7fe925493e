#include "ui/messages.h"

#include <QStringBuilder>

#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/text_context.h"
#include "ui/texts.h"

namespace ui {
namespace {

// A row of the character's fields by its label; the two values of one label (经验, 体力, 气力)
// by the side of the slash they stand on, as the window shows them.
QString FieldName(int field) {
  const auto& fields = gamedata::kAttributeFields;
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) return {};
  const auto row = static_cast<std::size_t>(field);
  if (row + 1 < fields.size() && fields[row + 1].label == fields[row].label) {
    return Texts::tr("%1（斜杠前）").arg(FieldLabel(field));
  }
  if (row > 0 && fields[row - 1].label == fields[row].label) {
    return Texts::tr("%1（斜杠后）").arg(FieldLabel(field));
  }
  return FieldLabel(field);
}

// What a value that cannot be written says; the dialog of 修改属性 refuses such values before,
// so only a value that came round it gets here.
QString BadAttribute(int field) {
  const auto& fields = gamedata::kAttributeFields;
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) return {};
  const gamedata::RecordField& row = fields[static_cast<std::size_t>(field)];
  if (row.kind == gamedata::FieldKind::kBig5Text) {
    return Texts::tr(
        "诨名只能用游戏字库里有的字，最多8个字节（4个汉字），也不能包含人物名称，"
        "存档没有修改。");
  }
  return Texts::tr("%1不能超过%2，存档没有修改。").arg(FieldName(field), Number(row.maximum));
}

// "<path>" and its size in bytes, for a file far too large to be the game's.
QString TooLarge(const QString& path, std::uint64_t size) {
  return Texts::tr("文件太大：%1（%2字节）").arg(path, QString::number(size));
}

// `text` with %1 the backup's path.
QString WithBackup(const QString& text, const gamedata::WriteResult& result) {
  return text.arg(NativePathText(result.backupPath));
}

}  // namespace

QString NoCharacterSelectedMessage() { return Texts::tr("请选择要修改的人物信息"); }

QString DiscardChangesQuestion() {
  return Texts::tr("还有改动没有写入存档，要放弃这些改动并关闭吗？");
}

QString DiscardChangesAndOpenQuestion(const QString& fileName) {
  return Texts::tr("还有改动没有写入存档，要放弃这些改动并打开 %1 吗？").arg(fileName);
}

QString CharacterNotFoundMessage() { return Texts::tr("没有找到此人物！！"); }

QString WrittenMessage() { return Texts::tr("修改成功！！"); }

QString OpenProblemMessage(const gamedata::OpenSaveResult& result, const QString& savePath,
                           bool anotherOpen) {
  // The player may take an open that stopped for one that went through, or for the end of the
  // save that was open: both are said.
  const QString notOpened = anotherOpen ? Texts::tr("\r\n存档没有打开，原来的存档仍然打开着。")
                                        : Texts::tr("\r\n存档没有打开。");
  switch (result.problem) {
    case gamedata::OpenProblem::kNone:
      return {};
    case gamedata::OpenProblem::kSaveUnreadable:
      return Texts::tr("无法读取存档文件：%1").arg(NativePathText(savePath)) % notOpened;
    case gamedata::OpenProblem::kCatalogueMissing:
      // The path looked up is the game folder followed by the catalogue's name; gameFolder, its
      // GBK form, would lose the characters GBK lacks.
      return Texts::tr("没有找到道具文件%1\r\n请检查游戏的完整性！")
                 .arg(NativePathText(result.cataloguePath)) %
             notOpened;
    case gamedata::OpenProblem::kCatalogueUnreadable:
      return Texts::tr("无法读取道具文件：%1\r\n请检查游戏的完整性！")
                 .arg(NativePathText(result.cataloguePath)) %
             notOpened;
    case gamedata::OpenProblem::kSaveTooLarge:
      // Already says it was not opened.
      return TooLarge(NativePathText(savePath), result.tooLargeSize) %
             Texts::tr("\r\n这不是本游戏的存档，没有打开。") %
             (anotherOpen ? Texts::tr("\r\n原来的存档仍然打开着。") : QString());
    case gamedata::OpenProblem::kCatalogueTooLarge:
      return TooLarge(NativePathText(result.cataloguePath), result.tooLargeSize) %
             Texts::tr("\r\n请检查游戏的完整性！") % notOpened;
  }
  return {};
}

QString VirtualStoreQuestion(const QString& chosen, const QString& copy) {
  return Texts::tr(
             "所选存档在受系统保护的 Program Files 文件夹里：\r\n%1\r\n"
             "游戏实际读写的是 Windows 另存在 VirtualStore 里的副本：\r\n%2\r\n"
             "是否改为打开这个副本？")
      .arg(NativePathText(chosen), NativePathText(copy));
}

QString ProtectedFolderMessage() {
  return Texts::tr(
      "存档所在的文件夹受系统保护，只有管理员才能写入，存档没有修改。\r\n"
      "请把整个游戏复制到自己的文件夹里（例如 D:\\游戏，不要放在 Program Files 下），\r\n"
      "从那里运行游戏，再用修改器打开那里的存档。");
}

QString WriteResultMessage(const gamedata::WriteResult& result) {
  using gamedata::WriteOutcome;
  switch (result.outcome) {
    case WriteOutcome::kWritten:
      return WrittenMessage();
    case WriteOutcome::kNothingToChange:
      return Texts::tr("物品、金钱和属性都没有改动，存档没有修改。");
    case WriteOutcome::kMoneyNotANumber:
      return Texts::tr("金钱必须是数字，存档没有修改。");
    case WriteOutcome::kNegativeMoney:
      return Texts::tr("金钱不能为负数，存档没有修改。");
    case WriteOutcome::kMoneyTooLarge:
      return Texts::tr("金钱不能超过4294967295，存档没有修改。");
    case WriteOutcome::kRecordNotInSave:
      return Texts::tr("此存档里没有找到这个人物，请重新选择人物，存档没有修改。");
    case WriteOutcome::kSaveReplaced:
      return Texts::tr("存档文件已被其他程序替换，请重新打开存档，存档没有修改。");
    case WriteOutcome::kBadItemCode:
      return Texts::tr("第%1格物品的道具数据不完整，存档没有修改。").arg(SlotOrdinal(result.slot));
    case WriteOutcome::kSlotOutsideRecord:
      return Texts::tr("存档在这个人物的数据中间就结束了，无法写入第%1格物品，存档没有修改。")
          .arg(SlotOrdinal(result.slot));
    case WriteOutcome::kBadAttribute:
      return BadAttribute(result.field);
    case WriteOutcome::kAttributeOutsideRecord:
      return Texts::tr("存档在这个人物的数据中间就结束了，无法写入%1，存档没有修改。")
          .arg(FieldName(result.field));
    case WriteOutcome::kNoCurrentSave:
      return Texts::tr("请先打开存档，存档没有修改。");
    case WriteOutcome::kOwnWriteInDoubt:
      return Texts::tr(
          "修改器上一次写入这个存档时出了问题，现在无法确定存档的内容，"
          "请先用菜单的“恢复备份”还原或重新打开存档，存档没有修改。");
    case WriteOutcome::kSaveChangedOnDisk:
      return Texts::tr("存档已被其他程序改动或无法读取，请重新打开存档，存档没有修改。");
    case WriteOutcome::kSaveTooShort:
      return Texts::tr("存档太短，没有金钱数据，存档没有修改。");
    case WriteOutcome::kLengthMismatch:
      return Texts::tr("存档大小不符，存档没有修改。");
    case WriteOutcome::kBackupFailed:
      return Texts::tr("无法创建备份文件，存档没有修改。");
    case WriteOutcome::kOpenFailed:
      return Texts::tr("无法打开存档文件（可能是只读或已被删除），存档没有修改。");
    case WriteOutcome::kWriteFailedRestored:
      return Texts::tr("写入存档失败，已恢复原来的内容！");
    case WriteOutcome::kWriteFailed:
      return WithBackup(
          Texts::tr("写入存档失败，存档可能已损坏！请用菜单的“恢复备份”还原备份文件：%1"), result);
    case WriteOutcome::kVerifyFailed:
      return WithBackup(Texts::tr("写入后读回的内容与写入的不一致，请检查存档，"
                                  "或用菜单的“恢复备份”还原备份文件：%1"),
                        result);
    case WriteOutcome::kOutOfMemory:
      return OutOfMemoryMessage();
    case WriteOutcome::kWrittenNotReloaded:
      return WithBackup(
          Texts::tr(
              "存档已修改，但内存不足，修改后的存档没有显示出来，请重新打开存档！备份文件：%1"),
          result);
  }
  return {};
}

QString ForCharacter(std::size_t character, const QString& message) {
  return Texts::tr("%1：%2").arg(CharacterListNames().value(static_cast<qsizetype>(character)),
                                 message);
}

QString NicknameCharacterMessage(const QString& character) {
  return Texts::tr("游戏的字库里没有诨名中的“%1”字，无法写入存档，请换一个字！").arg(character);
}

std::optional<QString> NicknameRefusalMessage(const gamedata::NicknameReading& reading) {
  using Status = gamedata::NicknameReading::Status;
  switch (reading.status) {
    case Status::kFits:
      return std::nullopt;
    case Status::kUnmappable:
      return NicknameCharacterMessage(FromGbk(reading.character));
    case Status::kTooLong:
      return NicknameTooLongMessage(reading.length);
    case Status::kHoldsListedName:
      return Texts::tr("诨名不能包含人物名称“%1”：修改器和游戏是按名字寻找人物的，会找错人！")
          .arg(CharacterListNames().value(static_cast<qsizetype>(reading.listedCharacter)));
  }
  return std::nullopt;
}

QString SaveBeingReadAgainMessage(bool restoring) {
  return restoring ? Texts::tr(
                         "存档刚被游戏（或其他程序）改写，修改器正在重新读取它，存档没有修改。\r\n"
                         "读取完后请再选一次“恢复备份”。")
                   : Texts::tr(
                         "存档刚被游戏（或其他程序）改写，修改器正在重新读取它，你的改动都保留着，"
                         "存档没有修改。\r\n读取完后请再按一次“修改”。");
}

QString NicknameTooLongMessage(std::size_t length) {
  return Texts::tr("诨名太长：写入存档需要%1个字节，最多只能8个字节（4个汉字），请改短一些！")
      .arg(QString::number(length));
}

QString NoBackupsMessage() {
  return Texts::tr(
      "这个存档没有可以恢复的备份：修改器只恢复它为这个存档做的、大小与存档相同的备份。");
}

QString RestoreResultMessage(const gamedata::RestoreResult& result,
                             const std::filesystem::path& backup) {
  const QString name = PathToText(backup.filename());
  switch (result.problem) {
    case gamedata::RestoreProblem::kBackupUnreadable:
      return Texts::tr("无法读取备份文件“%1”，存档没有修改。").arg(name);
    case gamedata::RestoreProblem::kLengthDiffers:
      return Texts::tr("备份文件“%1”的大小（%2字节）与存档不同，不能恢复，存档没有修改。")
          .arg(name, QString::number(result.backupSize));
    case gamedata::RestoreProblem::kNone:
      break;
  }
  if (!result.write.SaveChanged()) return WriteResultMessage(result.write);
  const QString restored = Texts::tr("已恢复备份：%1\r\n恢复前的存档已备份为：%2")
                               .arg(name, PathToText(result.write.backupPath.filename()));
  if (result.write.Written()) return restored;
  return restored % Texts::tr("\r\n内存不足，恢复后的存档没有显示出来，请重新打开存档！");
}

QString OutOfMemoryMessage() { return Texts::tr("内存不足，操作没有完成，存档没有修改。"); }

QString OutOfMemoryMessage(const gamedata::WriteResult& write) {
  gamedata::WriteResult unshown = write;
  if (write.SaveChanged()) unshown.outcome = gamedata::WriteOutcome::kWrittenNotReloaded;
  return unshown.SaveTouched() ? WriteResultMessage(unshown) : OutOfMemoryMessage();
}

QString OutOfMemoryMessage(const gamedata::RestoreResult& restore,
                           const std::filesystem::path& backup) {
  if (restore.problem != gamedata::RestoreProblem::kNone) return OutOfMemoryMessage();
  gamedata::RestoreResult unshown = restore;
  if (restore.write.SaveChanged()) {
    unshown.write.outcome = gamedata::WriteOutcome::kWrittenNotReloaded;
  }
  return unshown.write.SaveTouched() ? RestoreResultMessage(unshown, backup) : OutOfMemoryMessage();
}

QString TablesMissingMessage(const std::filesystem::path& tablesFolder, bool folderExists,
                             const std::string& detail) {
  const QString opencc = QString::fromStdString(detail);
  if (tablesFolder.empty()) {
    return Texts::tr(
               "无法加载繁简中文转换表，修改器无法启动！\r\n"
               "请安装 libopencc-data 软件包（例如 sudo apt install libopencc-data）。\r\n%1")
        .arg(opencc);
  }
  // OpenCC only says which table it could not load; what the player must know is the folder.
  const QString folder = PathToText(tablesFolder.filename());
  const QString path = NativePathText(tablesFolder);
  if (!folderExists) {
    return Texts::tr(
               "找不到繁简中文转换表所在的 %1 文件夹，修改器无法启动！\r\n%2\r\n"
               "请把下载的 zip 文件整个解压到一个文件夹里（不要在压缩包里直接运行），\r\n"
               "让 %1 文件夹和 save-editor.exe 留在一起，再运行解压出来的 save-editor.exe。")
        .arg(folder, path);
  }
  return Texts::tr(
             "%1 文件夹里的繁简中文转换表无法加载，修改器无法启动！\r\n%2\r\n"
             "请重新下载 zip 文件，整个解压后再运行 save-editor.exe。\r\n%3")
      .arg(folder, path, opencc);
}

}  // namespace ui
