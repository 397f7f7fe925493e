#include "ui/texts.h"

#include <QStringBuilder>
#include <limits>
#include <system_error>

#include "ui/gbk_qt.h"

namespace ui {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Number(unsigned value) { return QString::number(value); }

QString Lines(std::initializer_list<const char*> lines) {
  QStringList joined;
  for (const char* line : lines) joined << Text(line);
  return joined.join(QStringLiteral("\r\n"));
}

// Slot captions say 第一格 to 第四格, so messages about a slot do as well.
QString SlotOrdinal(int slot) {
  static const std::array<const char*, 4> kOrdinals = {"一", "二", "三", "四"};
  return slot >= 0 && slot < 4 ? Text(kOrdinals[static_cast<std::size_t>(slot)])
                               : QString::number(slot + 1);
}

// A row of the character's fields by its label; the two values of one label (经验, 体力, 气力)
// by the side of the slash they stand on, as the window shows them.
QString FieldName(int field) {
  const auto& fields = gamedata::kAttributeFields;
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) return {};
  const auto row = static_cast<std::size_t>(field);
  const QString label = FieldLabelText(fields[row].label);
  if (row + 1 < fields.size() && fields[row + 1].label == fields[row].label) {
    return label % Text("（斜杠前）");
  }
  if (row > 0 && fields[row - 1].label == fields[row].label) return label % Text("（斜杠后）");
  return label;
}

// What a value that cannot be written says; the dialog of 修改属性 refuses such values before,
// so only a value that came round it gets here.
QString BadAttribute(int field) {
  const auto& fields = gamedata::kAttributeFields;
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) return {};
  const gamedata::RecordField& row = fields[static_cast<std::size_t>(field)];
  if (row.kind == gamedata::FieldKind::kBig5Text) {
    return Text("诨名只能用游戏能保存的字，最多8个字节（4个汉字），存档没有修改！");
  }
  return FieldName(field) % Text("不能超过") % Number(row.maximum) % Text("，存档没有修改！");
}

// "<path>" and its size in bytes, for a file far too large to be the game's.
QString TooLarge(const QString& path, std::uint64_t size) {
  return Text("文件太大：") % path % Text("（") % QString::number(size) % Text("字节）");
}

QString WithBackup(const char* text, const gamedata::WriteResult& result) {
  return Text(text) % NativePathText(result.backupPath);
}

}  // namespace

QString WindowCaption() { return Text("青崖群侠记---存档修改器1.0   BY：木栎"); }

QString MessageTitle() { return Text("信息："); }

const QStringList& CharacterNames() {
  static const QStringList kNames = {Text("武龙"),   Text("史进"), Text("朱武"),   Text("陈达"),
                                     Text("杨春"),   Text("林冲"), Text("鲁智深"), Text("杨志"),
                                     Text("公孙胜"), Text("刘唐"), Text("阮小二"), Text("阮小五"),
                                     Text("阮小七"), Text("吴用"), Text("白胜"),   Text("晁盖")};
  return kNames;
}

QString AttributeText(const gamedata::Attributes& values) {
  return Text("诨名：") % FromGbk(values.nickname) % Text("\r\n等级：") % Number(values.level) %
         Text("\r\n经验：") % Number(values.experienceFirst) % Text("/") %
         Number(values.experienceSecond) % Text("\r\n体力：") % Number(values.strengthFirst) %
         Text("/") % Number(values.strengthSecond) % Text("\r\n气力：") %
         Number(values.energyFirst) % Text("/") % Number(values.energySecond);
}

QString AttributeText2(const gamedata::Attributes& values) {
  return Text("攻击：") % Number(values.attack) % Text("\r\n防御：") % Number(values.defence) %
         Text("\r\n命中：") % Number(values.hit) % Text("\r\n敏捷：") % Number(values.agility) %
         Text("\r\n必杀：") % Number(values.critical);
}

QString AttributeTemplate() { return Text("诨名：\r\n等级：\r\n经验：/\r\n体力：/\r\n气力：/"); }

QString AttributeTemplate2() { return Text("攻击：\r\n防御：\r\n命中：\r\n敏捷：\r\n必杀："); }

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
  return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString PathLabelText(const QString& savePath) {
  const std::string gbk = ToGbk(NativePathText(savePath));
  constexpr std::size_t kShown = 9;
  return FromGbk(gbk.size() <= kShown ? gbk : gbk.substr(gbk.size() - kShown));
}

QString NoCharacterSelectedMessage() { return Text("请选择要修改的人物信息"); }

QString CharacterNotFoundMessage() { return Text("没有找到此人物！！"); }

QString CharacterAbsentTip() { return Text("此存档里没有这个人物"); }

QString WrittenMessage() { return Text("修改成功！！"); }

QString OpenProblemMessage(const gamedata::OpenSaveResult& result, const QString& savePath) {
  const QString checkGame = Text("\r\n请检查游戏的完整性！");
  switch (result.problem) {
    case gamedata::OpenProblem::kNone:
      return {};
    case gamedata::OpenProblem::kSaveUnreadable:
      return Text("无法读取存档文件") % NativePathText(savePath);
    case gamedata::OpenProblem::kCatalogueMissing:
      // The path looked up is the game folder followed by the catalogue's name; gameFolder, its
      // GBK form, would lose the characters GBK lacks.
      return Text("没有找到道具文件") % NativePathText(result.cataloguePath) % checkGame;
    case gamedata::OpenProblem::kCatalogueUnreadable:
      return Text("无法读取道具文件") % NativePathText(result.cataloguePath) % checkGame;
    case gamedata::OpenProblem::kSaveTooLarge:
      return TooLarge(NativePathText(savePath), result.tooLargeSize) %
             Text("\r\n这不是游戏的存档，没有打开。");
    case gamedata::OpenProblem::kCatalogueTooLarge:
      return TooLarge(NativePathText(result.cataloguePath), result.tooLargeSize) % checkGame;
  }
  return {};
}

QString VirtualStoreQuestion(const QString& chosen, const QString& copy) {
  return Text("所选存档在受系统保护的 Program Files 文件夹里：\r\n") % NativePathText(chosen) %
         Text("\r\n游戏实际读写的是 Windows 另存在 VirtualStore 里的副本：\r\n") %
         NativePathText(copy) % Text("\r\n是否改为打开这个副本？");
}

QString ProtectedFolderMessage() {
  return Lines({"存档所在的文件夹受系统保护，只有管理员才能写入，存档没有修改！",
                "请把整个游戏复制到自己的文件夹里（例如 D:\\游戏，不要放在 Program Files 下），",
                "从那里运行游戏，再用修改器打开那里的存档。"});
}

QString WriteResultMessage(const gamedata::WriteResult& result) {
  using gamedata::WriteOutcome;
  switch (result.outcome) {
    case WriteOutcome::kWritten:
      return WrittenMessage();
    case WriteOutcome::kNothingToChange:
      return Text("物品、金钱和属性都没有改动，存档没有修改。");
    case WriteOutcome::kMoneyNotANumber:
      return Text("金钱必须是数字，存档没有修改！");
    case WriteOutcome::kNegativeMoney:
      return Text("金钱不能为负数，存档没有修改！");
    case WriteOutcome::kMoneyTooLarge:
      return Text("金钱不能超过4294967295，存档没有修改！");
    case WriteOutcome::kRecordNotInSave:
      return Text("此存档里没有找到这个人物，请重新选择人物！存档没有修改。");
    case WriteOutcome::kSaveReplaced:
      return Text("存档文件已被其他程序替换，请重新打开存档！存档没有修改。");
    case WriteOutcome::kBadItemCode:
      return Text("第") % SlotOrdinal(result.slot) % Text("格物品的道具数据不完整，存档没有修改！");
    case WriteOutcome::kSlotOutsideRecord:
      return Text("人物数据不完整，无法写入第") % SlotOrdinal(result.slot) %
             Text("格物品，存档没有修改！");
    case WriteOutcome::kBadAttribute:
      return BadAttribute(result.field);
    case WriteOutcome::kAttributeOutsideRecord:
      return Text("人物数据不完整，无法写入") % FieldName(result.field) % Text("，存档没有修改！");
    case WriteOutcome::kNoCurrentSave:
      return Text("请先成功打开存档，存档没有修改！");
    case WriteOutcome::kSaveChangedOnDisk:
      return Text("存档已被其他程序改动或无法读取，请重新打开存档！存档没有修改。");
    case WriteOutcome::kSaveTooShort:
      return Text("存档太短，没有金钱数据，存档没有修改！");
    case WriteOutcome::kLengthMismatch:
      return Text("存档长度不符，存档没有修改！");
    case WriteOutcome::kBackupFailed:
      return Text("无法创建备份文件，存档没有修改！");
    case WriteOutcome::kOpenFailed:
      return Text("无法打开存档文件（可能是只读或已被删除），存档没有修改！");
    case WriteOutcome::kWriteFailedRestored:
      return Text("写入存档失败，已恢复原来的内容！");
    case WriteOutcome::kWriteFailed:
      return WithBackup("写入存档失败，存档可能已损坏！请用备份文件恢复：", result);
    case WriteOutcome::kVerifyFailed:
      return WithBackup("写入后读回的内容与写入的不一致，请检查存档！备份文件：", result);
    case WriteOutcome::kOutOfMemory:
      return OutOfMemoryMessage();
    case WriteOutcome::kWrittenNotReloaded:
      return WithBackup(
          "存档已修改，但内存不足，修改后的存档没有显示出来，请重新打开存档！备份文件：", result);
  }
  return {};
}

QString ChangeLines(const gamedata::ChangeReport& report, const EntryText& entryText,
                    const gamedata::WriteResult& result) {
  const QString arrow = Text(" → ");
  QString lines;
  for (const gamedata::AttributeChange& line : report.attributes) {
    lines += Text("\r\n") % FieldLabelText(line.label) % Text("：") % FromGbk(line.before) % arrow %
             FromGbk(line.after);
  }
  if (report.money) {
    lines += Text("\r\n金钱：") % QString::number(report.money->before) % arrow %
             QString::number(report.money->after);
  }
  for (const gamedata::SlotChange& slot : report.slots) {
    const QString before =
        slot.entryBefore >= 0 ? entryText(slot.entryBefore) : QString::number(slot.numberBefore);
    lines += Text("\r\n第") % SlotOrdinal(slot.slot) % Text("格物品：") % before % arrow %
             entryText(slot.entryAfter);
  }
  if (result.madeBackup) lines += Text("\r\n备份文件：") % PathToText(result.backupPath.filename());
  return lines;
}

QString AttributeDialogTitle(const QString& characterName) {
  return Text("修改属性：") % characterName;
}

QString OkButtonText() { return Text("确定"); }

QString NicknameCharacterMessage(const QString& character) {
  return Text("诨名里的“") % character % Text("”游戏的文字里没有，无法写入存档，请换一个字！");
}

QString NicknameTooLongMessage(std::size_t length) {
  return Text("诨名太长：写入存档要") % QString::number(length) %
         Text("个字节，最多只能8个字节（4个汉字）！");
}

QString RestoreDialogTitle() { return Text("恢复备份"); }

QString RestoreDialogPrompt() { return Text("选择要恢复的备份（最新的在最上面）："); }

QStringList RestoreDialogColumns() { return {Text("备份时间"), Text("大小"), Text("文件名")}; }

QString RestoreButtonText() { return Text("恢复"); }

QString CancelButtonText() { return Text("取消"); }

std::vector<BackupRow> BackupRows(const std::vector<gamedata::BackupFile>& backups) {
  const auto two = [](int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  std::vector<BackupRow> rows;
  for (const gamedata::BackupFile& backup : backups) {
    const gamedata::BackupStamp& at = backup.stamp;
    rows.push_back({QString::number(at.year) % Text("年") % QString::number(at.month) % Text("月") %
                        QString::number(at.day) % Text("日 ") % two(at.hour) % Text(":") %
                        two(at.minute) % Text(":") % two(at.second),
                    QString::number(backup.size) % Text("字节"),
                    PathToText(backup.path.filename())});
  }
  return rows;
}

QString NoBackupsMessage() {
  return Text("这个存档没有可以恢复的备份：修改器只恢复它为这个存档做的、长度与存档相同的备份。");
}

QString RestoreResultMessage(const gamedata::RestoreResult& result,
                             const std::filesystem::path& backup) {
  const QString name = PathToText(backup.filename());
  switch (result.problem) {
    case gamedata::RestoreProblem::kBackupUnreadable:
      return Text("无法读取备份文件") % name % Text("，存档没有修改！");
    case gamedata::RestoreProblem::kLengthDiffers:
      return Text("备份文件") % name % Text("的长度（") % QString::number(result.backupSize) %
             Text("字节）与存档不同，不能恢复！存档没有修改。");
    case gamedata::RestoreProblem::kNone:
      break;
  }
  if (!result.write.SaveChanged()) return WriteResultMessage(result.write);
  const QString restored = Text("已恢复备份：") % name % Text("\r\n恢复前的存档已备份为：") %
                           PathToText(result.write.backupPath.filename());
  if (result.write.Written()) return restored;
  return restored % Text("\r\n内存不足，恢复后的存档没有显示出来，请重新打开存档！");
}

QString OutOfMemoryMessage() { return Text("内存不足，操作没有完成，存档没有修改！"); }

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
    return Lines({"无法加载繁简中文转换表，修改器不能运行！",
                  "请安装 libopencc-data 软件包（例如 sudo apt install libopencc-data）。"}) %
           Text("\r\n") % opencc;
  }
  // OpenCC only says which table it could not load; what the player must know is the folder.
  const QString folder = PathToText(tablesFolder.filename());
  const QString where = Text("\r\n") % NativePathText(tablesFolder) % Text("\r\n");
  std::error_code error;
  if (!std::filesystem::is_directory(tablesFolder, error)) {
    return Text("找不到繁简中文转换表所在的 ") % folder % Text(" 文件夹，修改器不能运行！") %
           where %
           Text("请把下载的 zip 文件整个解压到一个文件夹里（不要在压缩包里直接运行），\r\n让 ") %
           folder % Text(" 文件夹和 save-editor.exe 留在一起，再运行解压出来的 save-editor.exe。");
  }
  return folder % Text(" 文件夹里的繁简中文转换表无法加载，修改器不能运行！") % where %
         Text("请重新下载 zip 文件，整个解压后再运行 save-editor.exe。\r\n") % opencc;
}

QString CoreItemsText() {
  return Lines({
      "古武术秘籍：记载着失传武术的武学宝典（使用后领悟隐藏必杀技）",
      "",
      "孔明兵法：参阅者攻、防、命、敏四属性各提升5点（出售可得8000钱）",
      "",
      "威儿钢药酒：3回合内攻、防、命、敏四属性提升255点",
      "",
      "神力万灵丹：3回合内必杀率提升为100%",
      "",
      "疾风万灵丹：3回合内移动力加3",
      "",
      "生辰纲：出售可得20000钱",
      "",
      "金蚕蛊毒粉：3回合内攻击附加20%中毒效果（不要看介绍，此物有程序bug：使用后自身会中毒）",
      "",
      "{既然此物没用，玩什么要写出来？因为它是游戏BUG啊}",
      "",
      "道具里有一些没有名字的，猜测是游戏预留的道具位，无视就好了",
  });
}

QString AboutText() {
  return Lines({
      "这么老的游戏，这么好玩的游戏",
      "作者居然在网上找不到修改器，于是此程序就诞生了！",
      "",
      "技巧1：人物可以装备任何武器和防具，",
      "",
      "技巧2：只要此地图有这个人物，就可以进行修改，比如第一关第一回合武龍没出场时，就可以对他"
      "进行修改了，一个自带【精钢刺拳】的武龍即将出场！",
      "",
      "说明：为什么只能修改物品栏而不能直接修改装备栏？因为就算修改了，游戏数据也不会生效的",
      "",
      "注意：主角的名字不可更改，一定要用默认的名字才行！",
      "",
      "其实人物的各种数据都可改，但是改太BT了就没意思了，所以只做了道具和金钱的功能",
      "",
      "问题反馈：请到本项目的问题跟踪页面（issues）提交",
      "",
      "制作时间：2026年12月",
  });
}

}  // namespace ui
