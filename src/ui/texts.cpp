#include "ui/texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStringBuilder>
#include <chrono>
#include <limits>

#include "gamedata/reload.h"
#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/save_folder_model.h"
#include "ui/text_context.h"

namespace ui {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Number(unsigned value) { return QString::number(value); }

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

// Slot captions say 第一格 to 第四格, so messages about a slot do as well.
QString SlotOrdinal(int slot) {
  static const std::array<const char*, 4> kOrdinals = {
      QT_TRANSLATE_NOOP("Texts", "一"), QT_TRANSLATE_NOOP("Texts", "二"),
      QT_TRANSLATE_NOOP("Texts", "三"), QT_TRANSLATE_NOOP("Texts", "四")};
  return slot >= 0 && slot < 4 ? Texts::tr(kOrdinals[static_cast<std::size_t>(slot)])
                               : QString::number(slot + 1);
}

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

QString ItemNotInListText(unsigned itemNumber) {
  return Texts::tr("%1：不在道具列表里").arg(itemNumber);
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

gamedata::ShownValues ShownOnScreen(const gamedata::CharacterView& view, std::size_t entries,
                                    std::size_t recordBytes) {
  gamedata::ShownValues shown = gamedata::ShownFor(view, entries);
  shown.attributes = ShownAttributes(view);
  // A slot the save's end cuts off holds no item to show and takes none.
  for (std::size_t item = 0; item < shown.itemSelections.size(); ++item) {
    if (!gamedata::SlotInRecord(gamedata::kFirstItemSlot + item, recordBytes)) {
      shown.itemSelections[item] = -1;
      shown.itemNumbers[item] = 0;
    }
  }
  return shown;
}

namespace {

// The value of row `row` of kAttributeFields as the labels show it.
QString ShownValue(const gamedata::Attributes& values, std::size_t row, std::size_t recordBytes) {
  const gamedata::RecordField& field = gamedata::kAttributeFields[row];
  if (!gamedata::FieldInRecord(field, recordBytes)) return AbsentValueText();
  if (field.kind == gamedata::FieldKind::kBig5Text) return FromGbk(values.nickname);
  return Number(values.*field.value);
}

}  // namespace

QString AttributeText(const gamedata::Attributes& values, std::size_t recordBytes) {
  const auto shown = [&](std::size_t row) { return ShownValue(values, row, recordBytes); };
  return Texts::tr("诨名：%1\r\n等级：%2\r\n经验：%3/%4\r\n体力：%5/%6\r\n气力：%7/%8")
      .arg(shown(0), shown(1), shown(2), shown(3), shown(4), shown(5), shown(6), shown(7));
}

QString AttributeText2(const gamedata::Attributes& values, std::size_t recordBytes) {
  const auto shown = [&](std::size_t row) { return ShownValue(values, row, recordBytes); };
  return Texts::tr("攻击：%1\r\n防御：%2\r\n命中：%3\r\n敏捷：%4\r\n必杀：%5")
      .arg(shown(8), shown(9), shown(10), shown(11), shown(12));
}

QString AbsentValueText() { return Text("—"); }

QString EmptyValueText() { return Texts::tr("（空）"); }

QString AbsentSlotTip() {
  return Texts::tr("存档在这个人物的数据中间就结束了：这一格存档里没有，不能放物品。");
}

QString TableReadOnlyTip(gamedata::SaveStatus status) {
  if (status == gamedata::SaveStatus::kOwnWriteInDoubt) {
    return Texts::tr(
        "修改器写入这个存档时出了问题，现在无法确定存档的内容，不能再修改；"
        "请用菜单的“恢复备份”还原，或重新打开存档。");
  }
  return Texts::tr("现在读不到这个存档，暂时不能修改；存档回来后会自动重新读取。");
}

QString AbsentFieldsTip(std::size_t recordBytes) {
  for (const gamedata::RecordField& field : gamedata::kAttributeFields) {
    if (!gamedata::FieldInRecord(field, recordBytes)) {
      return Texts::tr("存档在这个人物的数据中间就结束了：标着“—”的几项存档里没有，不能修改。");
    }
  }
  return {};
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

QString PartyTitle() { return Texts::tr("队伍一览"); }

namespace {

// Whether row `field` of kAttributeFields is the value after a slash.
bool AfterSlash(std::size_t field) {
  const auto& fields = gamedata::kAttributeFields;
  return field > 0 && field < fields.size() && fields[field - 1].label == fields[field].label;
}

}  // namespace

QStringList PartyColumnTexts() {
  QStringList texts;
  for (std::size_t field = 0; field < gamedata::kAttributeFields.size(); ++field) {
    texts << (AfterSlash(field) ? Text("/") : FieldLabel(static_cast<int>(field)));
  }
  texts << Texts::tr("武器") << Texts::tr("衣服") << Texts::tr("帽子") << Texts::tr("第一格物品")
        << Texts::tr("第二格物品") << Texts::tr("第三格物品") << Texts::tr("第四格物品");
  return texts;
}

QString PartyColumnTip(std::size_t column) {
  if (!AfterSlash(column)) return {};
  return Texts::tr("%1（斜杠后）").arg(FieldLabel(static_cast<int>(column)));
}

QString SetToText() { return Texts::tr("设为…"); }
QString SetToMaximumText() { return Texts::tr("设为最大值"); }
QString FillUpText() { return Texts::tr("补满"); }
QString UndoText() { return Texts::tr("撤销"); }
QString CloseButtonText() { return Texts::tr("关闭"); }

namespace {

// The name of the number in row `field` of kAttributeFields, the value after a slash named as
// its column's tip names it.
QString NumberName(std::size_t field) {
  return AfterSlash(field) ? PartyColumnTip(field) : FieldLabel(static_cast<int>(field));
}

}  // namespace

QString SetNumberLabel(std::size_t field) {
  if (field >= gamedata::kAttributeFields.size()) return {};
  return Texts::tr("%1（0～%2）：")
      .arg(NumberName(field), Number(gamedata::kAttributeFields[field].maximum));
}

QString NumberTooLargeText(std::size_t field) {
  if (field >= gamedata::kAttributeFields.size()) return {};
  return Texts::tr("%1最大为 %2")
      .arg(NumberName(field), Number(gamedata::kAttributeFields[field].maximum));
}

QString CharacterAbsentTip() { return Texts::tr("此存档里没有这个人物"); }

QString AttributeDialogTitle(const QString& characterName) {
  return Texts::tr("修改属性：%1").arg(characterName);
}

QString OkButtonText() { return Texts::tr("确定"); }

QString ModifyButtonText() { return Texts::tr("修改"); }

QString NicknameWrittenAsText(const QString& written) {
  return Texts::tr("游戏里显示为：%1").arg(written);
}

QString RestoreDialogTitle() { return Texts::tr("恢复备份"); }

QString RestoreDialogPrompt() { return Texts::tr("选择要恢复的备份（最新的在最上面）："); }

QStringList RestoreDialogColumns() {
  return {Texts::tr("备份时间"), Texts::tr("大小"), Texts::tr("文件名"),
          Texts::tr("与当前存档的不同")};
}

QString RestoreButtonText() { return Texts::tr("恢复"); }

QString CancelButtonText() { return Texts::tr("取消"); }

QString DiscardAndCloseButtonText() { return Texts::tr("放弃并关闭"); }

QString DiscardAndOpenButtonText() { return Texts::tr("放弃并打开"); }

QString YesButtonText() { return Texts::tr("是"); }

QString NoButtonText() { return Texts::tr("否"); }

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
      "其实人物的各种数据都可改，但是改太BT了就没意思了，所以只做了道具、金钱和人物属性的功能\r\n"
      "\r\n"
      "问题反馈：请到本项目的问题跟踪页面（issues）提交\r\n"
      "\r\n"
      "制作时间：2026年12月");
}

}  // namespace ui
