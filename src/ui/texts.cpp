#include "ui/texts.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <limits>
#include <system_error>

#include "ui/gbk_qt.h"
#include "ui/language.h"

namespace ui {
namespace {

// The translation context of the editor's texts. The source texts are the simplified ones.
struct Texts {
  Q_DECLARE_TR_FUNCTIONS(Texts)
};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Number(unsigned value) { return QString::number(value); }

// Slot captions say 第一格 to 第四格, so messages about a slot do as well.
QString SlotOrdinal(int slot) {
  static const std::array<const char*, 4> kOrdinals = {
      QT_TRANSLATE_NOOP("Texts", "一"), QT_TRANSLATE_NOOP("Texts", "二"),
      QT_TRANSLATE_NOOP("Texts", "三"), QT_TRANSLATE_NOOP("Texts", "四")};
  return slot >= 0 && slot < 4 ? Texts::tr(kOrdinals[static_cast<std::size_t>(slot)])
                               : QString::number(slot + 1);
}

// The label of a row of the character's fields, as kAttributeFields names it, translated.
QString FieldLabel(int field) {
  static const std::array<const char*, 13> kLabels = {
      QT_TRANSLATE_NOOP("Texts", "诨名"), QT_TRANSLATE_NOOP("Texts", "等级"),
      QT_TRANSLATE_NOOP("Texts", "经验"), QT_TRANSLATE_NOOP("Texts", "经验"),
      QT_TRANSLATE_NOOP("Texts", "体力"), QT_TRANSLATE_NOOP("Texts", "体力"),
      QT_TRANSLATE_NOOP("Texts", "气力"), QT_TRANSLATE_NOOP("Texts", "气力"),
      QT_TRANSLATE_NOOP("Texts", "攻击"), QT_TRANSLATE_NOOP("Texts", "防御"),
      QT_TRANSLATE_NOOP("Texts", "命中"), QT_TRANSLATE_NOOP("Texts", "敏捷"),
      QT_TRANSLATE_NOOP("Texts", "必杀")};
  static_assert(kLabels.size() == gamedata::kAttributeFields.size());
  if (field < 0 || static_cast<std::size_t>(field) >= kLabels.size()) return {};
  return Texts::tr(kLabels[static_cast<std::size_t>(field)]);
}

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
        "诨名只能用游戏能保存的字，最多8个字节（4个汉字），也不能含有人物的名字，"
        "存档没有修改！");
  }
  return Texts::tr("%1不能超过%2，存档没有修改！").arg(FieldName(field), Number(row.maximum));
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

QString WindowCaption() { return Texts::tr("青崖群侠记---存档修改器1.0   BY：木栎"); }

QString MessageTitle() { return Texts::tr("信息："); }

const QStringList& CharacterNames() {
  static const QStringList kNames = {Text("武龙"),   Text("史进"), Text("朱武"),   Text("陈达"),
                                     Text("杨春"),   Text("林冲"), Text("鲁智深"), Text("杨志"),
                                     Text("公孙胜"), Text("刘唐"), Text("阮小二"), Text("阮小五"),
                                     Text("阮小七"), Text("吴用"), Text("白胜"),   Text("晁盖")};
  return kNames;
}

QStringList CharacterListNames() {
  if (CurrentTextScript() == TextScript::kSimplified) return CharacterNames();
  QStringList names;
  for (const std::string_view big5 : gamedata::kListedCharacters) names << FromBig5(big5);
  return names;
}

QString ItemEntryText(const gamedata::ItemEntry& entry) {
  if (CurrentTextScript() == TextScript::kSimplified) return FromGbk(entry.displayText);
  return QString::number(entry.itemNumber) % Text("：") % FromBig5(entry.gameName);
}

QString ItemSearchText(const gamedata::ItemEntry& entry) {
  return FromGbk(entry.displayText) % QLatin1Char('\n') % QString::number(entry.itemNumber) %
         Text("：") % FromBig5(entry.gameName);
}

gamedata::Attributes ShownAttributes(const gamedata::CharacterView& view) {
  gamedata::Attributes values = view;
  if (CurrentTextScript() == TextScript::kTraditional) {
    values.nickname = ToGbk(FromBig5(view.gameNickname));
  }
  return values;
}

QString AttributeText(const gamedata::Attributes& values) {
  return Texts::tr("诨名：%1\r\n等级：%2\r\n经验：%3/%4\r\n体力：%5/%6\r\n气力：%7/%8")
      .arg(FromGbk(values.nickname), Number(values.level), Number(values.experienceFirst),
           Number(values.experienceSecond), Number(values.strengthFirst),
           Number(values.strengthSecond), Number(values.energyFirst), Number(values.energySecond));
}

QString AttributeText2(const gamedata::Attributes& values) {
  return Texts::tr("攻击：%1\r\n防御：%2\r\n命中：%3\r\n敏捷：%4\r\n必杀：%5")
      .arg(Number(values.attack), Number(values.defence), Number(values.hit),
           Number(values.agility), Number(values.critical));
}

QString AttributeTemplate() {
  return Texts::tr("诨名：\r\n等级：\r\n经验：/\r\n体力：/\r\n气力：/");
}

QString AttributeTemplate2() { return Texts::tr("攻击：\r\n防御：\r\n命中：\r\n敏捷：\r\n必杀："); }

QList<int> StagedLines(const gamedata::AttributeChanges& staged, int label) {
  // The labels show a line for each label of the table, in its order: five in the first.
  constexpr int kFirstLabelLines = 5;
  const int first = label == 0 ? 0 : kFirstLabelLines;
  const int last = label == 0 ? kFirstLabelLines - 1 : std::numeric_limits<int>::max();
  const auto& fields = gamedata::kAttributeFields;
  QList<int> lines;
  int line = 0;  // of both labels
  for (std::size_t row = 0; row < fields.size(); ++row) {
    if (row > 0 && fields[row].label != fields[row - 1].label) ++line;
    if (line < first || line > last || !staged.Sets(fields[row])) continue;
    if (lines.isEmpty() || lines.back() != line - first) lines << line - first;
  }
  return lines;
}

QString FieldLabelText(std::u8string_view label) {
  const auto& fields = gamedata::kAttributeFields;
  for (std::size_t row = 0; row < fields.size(); ++row) {
    if (fields[row].label == label) return FieldLabel(static_cast<int>(row));
  }
  return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString PathLabelText(const QString& savePath) {
  const std::string gbk = ToGbk(NativePathText(savePath));
  constexpr std::size_t kShown = 9;
  return FromGbk(gbk.size() <= kShown ? gbk : gbk.substr(gbk.size() - kShown));
}

QString FollowedPathLabelText(const QString& savePath, gamedata::ReloadOutcome outcome) {
  const QString path = PathLabelText(savePath);
  switch (outcome) {
    case gamedata::ReloadOutcome::kReloaded:
      return Texts::tr("%1（已重新读取）").arg(path);
    case gamedata::ReloadOutcome::kCharacterGone:
      return Texts::tr("%1（人物已不在）").arg(path);
    case gamedata::ReloadOutcome::kSaveGone:
      return Texts::tr("%1（存档已不在）").arg(path);
    case gamedata::ReloadOutcome::kSaveIsFolder:
      return Texts::tr("%1（现为文件夹）").arg(path);
    case gamedata::ReloadOutcome::kSaveIsLink:
      return Texts::tr("%1（现为链接）").arg(path);
    case gamedata::ReloadOutcome::kSaveNotAFile:
      return Texts::tr("%1（非普通文件）").arg(path);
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
  return Texts::tr("%1（写入未确认）").arg(PathLabelText(savePath));
}

QString InDoubtPathTip(const QString& savePath) {
  return Texts::tr(
             "%1\r\n修改器自己写入这个存档时出了问题（写入失败或读回的内容不一致），存档现在的内容"
             "不一定是想要的。窗口显示的是存档现在的内容，但不能再修改；请恢复备份或重新打开存档。")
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
      return Texts::tr("%1\r\n存档已不在，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveIsFolder:
      return Texts::tr("%1\r\n存档处现在是文件夹，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveIsLink:
      return Texts::tr("%1\r\n存档处现在是链接，修改器不读取链接，%2").arg(path, notWritable);
    case gamedata::ReloadOutcome::kSaveNotAFile:
      return Texts::tr("%1\r\n存档处现在不是普通文件，%2").arg(path, notWritable);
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

QString NoCharacterSelectedMessage() { return Texts::tr("请选择要修改的人物信息"); }

QString CharacterNotFoundMessage() { return Texts::tr("没有找到此人物！！"); }

QString CharacterAbsentTip() { return Texts::tr("此存档里没有这个人物"); }

QString WrittenMessage() { return Texts::tr("修改成功！！"); }

QString OpenProblemMessage(const gamedata::OpenSaveResult& result, const QString& savePath) {
  switch (result.problem) {
    case gamedata::OpenProblem::kNone:
      return {};
    case gamedata::OpenProblem::kSaveUnreadable:
      return Texts::tr("无法读取存档文件%1").arg(NativePathText(savePath));
    case gamedata::OpenProblem::kCatalogueMissing:
      // The path looked up is the game folder followed by the catalogue's name; gameFolder, its
      // GBK form, would lose the characters GBK lacks.
      return Texts::tr("没有找到道具文件%1\r\n请检查游戏的完整性！")
          .arg(NativePathText(result.cataloguePath));
    case gamedata::OpenProblem::kCatalogueUnreadable:
      return Texts::tr("无法读取道具文件%1\r\n请检查游戏的完整性！")
          .arg(NativePathText(result.cataloguePath));
    case gamedata::OpenProblem::kSaveTooLarge:
      return TooLarge(NativePathText(savePath), result.tooLargeSize) %
             Texts::tr("\r\n这不是游戏的存档，没有打开。");
    case gamedata::OpenProblem::kCatalogueTooLarge:
      return TooLarge(NativePathText(result.cataloguePath), result.tooLargeSize) %
             Texts::tr("\r\n请检查游戏的完整性！");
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
      "存档所在的文件夹受系统保护，只有管理员才能写入，存档没有修改！\r\n"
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
      return Texts::tr("金钱必须是数字，存档没有修改！");
    case WriteOutcome::kNegativeMoney:
      return Texts::tr("金钱不能为负数，存档没有修改！");
    case WriteOutcome::kMoneyTooLarge:
      return Texts::tr("金钱不能超过4294967295，存档没有修改！");
    case WriteOutcome::kRecordNotInSave:
      return Texts::tr("此存档里没有找到这个人物，请重新选择人物！存档没有修改。");
    case WriteOutcome::kSaveReplaced:
      return Texts::tr("存档文件已被其他程序替换，请重新打开存档！存档没有修改。");
    case WriteOutcome::kBadItemCode:
      return Texts::tr("第%1格物品的道具数据不完整，存档没有修改！").arg(SlotOrdinal(result.slot));
    case WriteOutcome::kSlotOutsideRecord:
      return Texts::tr("人物数据不完整，无法写入第%1格物品，存档没有修改！")
          .arg(SlotOrdinal(result.slot));
    case WriteOutcome::kBadAttribute:
      return BadAttribute(result.field);
    case WriteOutcome::kAttributeOutsideRecord:
      return Texts::tr("人物数据不完整，无法写入%1，存档没有修改！").arg(FieldName(result.field));
    case WriteOutcome::kNoCurrentSave:
      return Texts::tr("请先成功打开存档，存档没有修改！");
    case WriteOutcome::kOwnWriteInDoubt:
      return Texts::tr(
          "修改器上一次写入这个存档时出了问题，存档现在的内容不确定，不能再修改！"
          "请先恢复备份或重新打开存档。存档没有修改。");
    case WriteOutcome::kSaveChangedOnDisk:
      return Texts::tr("存档已被其他程序改动或无法读取，请重新打开存档！存档没有修改。");
    case WriteOutcome::kSaveTooShort:
      return Texts::tr("存档太短，没有金钱数据，存档没有修改！");
    case WriteOutcome::kLengthMismatch:
      return Texts::tr("存档长度不符，存档没有修改！");
    case WriteOutcome::kBackupFailed:
      return Texts::tr("无法创建备份文件，存档没有修改！");
    case WriteOutcome::kOpenFailed:
      return Texts::tr("无法打开存档文件（可能是只读或已被删除），存档没有修改！");
    case WriteOutcome::kWriteFailedRestored:
      return Texts::tr("写入存档失败，已恢复原来的内容！");
    case WriteOutcome::kWriteFailed:
      return WithBackup(Texts::tr("写入存档失败，存档可能已损坏！请用备份文件恢复：%1"), result);
    case WriteOutcome::kVerifyFailed:
      return WithBackup(Texts::tr("写入后读回的内容与写入的不一致，请检查存档！备份文件：%1"),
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

QString ChangeLines(const gamedata::ChangeReport& report, const EntryText& entryText,
                    const gamedata::WriteResult& result) {
  QString lines;
  // Traditional texts show the nickname as the game writes it, like every name of the game.
  const bool traditional = CurrentTextScript() == TextScript::kTraditional;
  for (const gamedata::AttributeChange& line : report.attributes) {
    const QString before =
        traditional && !line.gameBefore.empty() ? FromBig5(line.gameBefore) : FromGbk(line.before);
    const QString after =
        traditional && !line.gameAfter.empty() ? FromBig5(line.gameAfter) : FromGbk(line.after);
    lines += Texts::tr("\r\n%1：%2 → %3").arg(FieldLabelText(line.label), before, after);
  }
  if (report.money) {
    lines += Texts::tr("\r\n金钱：%1 → %2")
                 .arg(QString::number(report.money->before), QString::number(report.money->after));
  }
  for (const gamedata::SlotChange& slot : report.slots) {
    const QString before =
        slot.entryBefore >= 0 ? entryText(slot.entryBefore) : QString::number(slot.numberBefore);
    lines += Texts::tr("\r\n第%1格物品：%2 → %3")
                 .arg(SlotOrdinal(slot.slot), before, entryText(slot.entryAfter));
  }
  if (result.madeBackup) {
    lines += Texts::tr("\r\n备份文件：%1").arg(PathToText(result.backupPath.filename()));
  }
  return lines;
}

QString AttributeDialogTitle(const QString& characterName) {
  return Texts::tr("修改属性：%1").arg(characterName);
}

QString OkButtonText() { return Texts::tr("确定"); }

QString NicknameCharacterMessage(const QString& character) {
  return Texts::tr("诨名里的“%1”游戏的文字里没有，无法写入存档，请换一个字！").arg(character);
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
      return Texts::tr("诨名里不能有人物的名字“%1”：存档里的人物是按名字找的，会找错人！")
          .arg(CharacterListNames().value(static_cast<qsizetype>(reading.listedCharacter)));
  }
  return std::nullopt;
}

QString NicknameWrittenAsText(const QString& written) {
  return Texts::tr("游戏里显示为：%1").arg(written);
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
  return Texts::tr("诨名太长：写入存档要%1个字节，最多只能8个字节（4个汉字）！")
      .arg(QString::number(length));
}

QString RestoreDialogTitle() { return Texts::tr("恢复备份"); }

QString RestoreDialogPrompt() { return Texts::tr("选择要恢复的备份（最新的在最上面）："); }

QStringList RestoreDialogColumns() {
  return {Texts::tr("备份时间"), Texts::tr("大小"), Texts::tr("文件名")};
}

QString RestoreButtonText() { return Texts::tr("恢复"); }

QString CancelButtonText() { return Texts::tr("取消"); }

QString YesButtonText() { return Texts::tr("是"); }

QString NoButtonText() { return Texts::tr("否"); }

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
                    PathToText(backup.path.filename())});
  }
  return rows;
}

QString NoBackupsMessage() {
  return Texts::tr(
      "这个存档没有可以恢复的备份：修改器只恢复它为这个存档做的、长度与存档相同的备份。");
}

QString RestoreResultMessage(const gamedata::RestoreResult& result,
                             const std::filesystem::path& backup) {
  const QString name = PathToText(backup.filename());
  switch (result.problem) {
    case gamedata::RestoreProblem::kBackupUnreadable:
      return Texts::tr("无法读取备份文件%1，存档没有修改！").arg(name);
    case gamedata::RestoreProblem::kLengthDiffers:
      return Texts::tr("备份文件%1的长度（%2字节）与存档不同，不能恢复！存档没有修改。")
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

QString OutOfMemoryMessage() { return Texts::tr("内存不足，操作没有完成，存档没有修改！"); }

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

QString TablesMissingMessage(const std::filesystem::path& tablesFolder, const std::string& detail) {
  const QString opencc = QString::fromStdString(detail);
  if (tablesFolder.empty()) {
    return Texts::tr(
               "无法加载繁简中文转换表，修改器不能运行！\r\n"
               "请安装 libopencc-data 软件包（例如 sudo apt install libopencc-data）。\r\n%1")
        .arg(opencc);
  }
  // OpenCC only says which table it could not load; what the player must know is the folder.
  const QString folder = PathToText(tablesFolder.filename());
  const QString path = NativePathText(tablesFolder);
  std::error_code error;
  if (!std::filesystem::is_directory(tablesFolder, error)) {
    return Texts::tr(
               "找不到繁简中文转换表所在的 %1 文件夹，修改器不能运行！\r\n%2\r\n"
               "请把下载的 zip 文件整个解压到一个文件夹里（不要在压缩包里直接运行），\r\n"
               "让 %1 文件夹和 save-editor.exe 留在一起，再运行解压出来的 save-editor.exe。")
        .arg(folder, path);
  }
  return Texts::tr(
             "%1 文件夹里的繁简中文转换表无法加载，修改器不能运行！\r\n%2\r\n"
             "请重新下载 zip 文件，整个解压后再运行 save-editor.exe。\r\n%3")
      .arg(folder, path, opencc);
}

QString CoreItemsText() {
  return Texts::tr(
      "古武术秘籍：记载着失传武术的武学宝典（使用后领悟隐藏必杀技）\r\n"
      "\r\n"
      "孔明兵法：参阅者攻、防、命、敏四属性各提升5点（出售可得8000钱）\r\n"
      "\r\n"
      "威儿钢药酒：3回合内攻、防、命、敏四属性提升255点\r\n"
      "\r\n"
      "神力万灵丹：3回合内必杀率提升为100%\r\n"
      "\r\n"
      "疾风万灵丹：3回合内移动力加3\r\n"
      "\r\n"
      "生辰纲：出售可得20000钱\r\n"
      "\r\n"
      "金蚕蛊毒粉：3回合内攻击附加20%中毒效果（不要看介绍，此物有程序bug：使用后自身会中毒）\r\n"
      "\r\n"
      "{既然此物没用，玩什么要写出来？因为它是游戏BUG啊}\r\n"
      "\r\n"
      "道具里有一些没有名字的，猜测是游戏预留的道具位，无视就好了");
}

QString AboutText() {
  return Texts::tr(
      "这么老的游戏，这么好玩的游戏\r\n"
      "作者居然在网上找不到修改器，于是此程序就诞生了！\r\n"
      "\r\n"
      "技巧1：人物可以装备任何武器和防具，\r\n"
      "\r\n"
      "技巧2：只要此地图有这个人物，就可以进行修改，比如第一关第一回合武龍没出场时，就可以对他进行"
      "修改了，一个自带【精钢刺拳】的武龍即将出场！\r\n"
      "\r\n"
      "说明：为什么只能修改物品栏而不能直接修改装备栏？因为就算修改了，游戏数据也不会生效的\r\n"
      "\r\n"
      "注意：主角的名字不可更改，一定要用默认的名字才行！\r\n"
      "\r\n"
      "其实人物的各种数据都可改，但是改太BT了就没意思了，所以只做了道具和金钱的功能\r\n"
      "\r\n"
      "问题反馈：请到本项目的问题跟踪页面（issues）提交\r\n"
      "\r\n"
      "制作时间：2026年12月");
}

}  // namespace ui
