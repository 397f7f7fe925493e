#include "ui/messages.h"

#include <QStringBuilder>
#include <algorithm>

#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/text_context.h"
#include "ui/texts.h"

namespace ui {

namespace {

// One line of a change report: what changed, and its value before and after.
struct ChangeLine {
  QString what;
  QString before;
  QString after;
};

// The lines of a character's own values, in the order of the report.
QList<ChangeLine> AttributeLines(const gamedata::ChangeReport& report) {
  QList<ChangeLine> lines;
  // Traditional texts show the nickname as the game writes it, like every name of the game.
  const bool traditional = CurrentTextScript() == TextScript::kTraditional;
  // Nothing after the arrow would read as a line cut short.
  const auto shown = [](const QString& value) {
    return value.isEmpty() ? EmptyValueText() : value;
  };
  for (const gamedata::AttributeChange& line : report.attributes) {
    const QString before =
        traditional && !line.gameBefore.empty() ? FromBig5(line.gameBefore) : FromGbk(line.before);
    const QString after =
        traditional && !line.gameAfter.empty() ? FromBig5(line.gameAfter) : FromGbk(line.after);
    lines.push_back({FieldLabelText(line.label), shown(before), shown(after)});
  }
  return lines;
}

QList<ChangeLine> SlotLines(const gamedata::ChangeReport& report, const EntryText& entryText) {
  QList<ChangeLine> lines;
  for (const gamedata::SlotChange& slot : report.slots) {
    const QString before =
        slot.entryBefore >= 0 ? entryText(slot.entryBefore) : QString::number(slot.numberBefore);
    lines.push_back(
        {Texts::tr("第%1格物品").arg(SlotOrdinal(slot.slot)), before, entryText(slot.entryAfter)});
  }
  return lines;
}

QString MoneyLine(const std::optional<gamedata::MoneyChange>& money) {
  if (!money) return {};
  return Texts::tr("\r\n金钱：%1 → %2")
      .arg(QString::number(money->before), QString::number(money->after));
}

QString BackupLine(const gamedata::WriteResult& result) {
  if (!result.madeBackup) return {};
  return Texts::tr("\r\n备份文件：%1").arg(PathToText(result.backupPath.filename()));
}

}  // namespace

QString ChangeLines(const gamedata::ChangeReport& report, const EntryText& entryText,
                    const gamedata::WriteResult& result) {
  QString lines;
  const auto add = [&lines](const QList<ChangeLine>& changes) {
    for (const ChangeLine& line : changes) {
      lines += Texts::tr("\r\n%1：%2 → %3").arg(line.what, line.before, line.after);
    }
  };
  add(AttributeLines(report));
  lines += MoneyLine(report.money);
  add(SlotLines(report, entryText));
  return lines + BackupLine(result);
}

QString PartyChangeLines(const gamedata::PartyReport& report, const EntryText& entryText,
                         const gamedata::WriteResult& result) {
  QString lines = MoneyLine(report.money);
  const QStringList names = CharacterListNames();
  for (const gamedata::PartyReport::Character& character : report.characters) {
    const QString name = names.value(static_cast<qsizetype>(character.character));
    for (const QList<ChangeLine>& changes :
         {AttributeLines(character.report), SlotLines(character.report, entryText)}) {
      for (const ChangeLine& line : changes) {
        lines += Texts::tr("\r\n%1：%2 %3 → %4").arg(name, line.what, line.before, line.after);
      }
    }
  }
  return lines + BackupLine(result);
}

namespace {

// An item number as the lists show it: its entry, "（空）" for none, the number for one beyond
// the lists.
QString ItemNumberText(unsigned number, const EntryText& entryText) {
  if (number == 0) return EmptyValueText();
  const QString text = entryText(static_cast<int>(number) - 1);
  return text.isEmpty() ? ItemNotInListText(number) : text;
}

QString SlotLabel(std::size_t slot) {
  switch (slot) {
    case 0:
      return Texts::tr("武器");
    case 1:
      return Texts::tr("衣服");
    case 2:
      return Texts::tr("帽子");
    default:
      return Texts::tr("第%1格物品")
          .arg(SlotOrdinal(static_cast<int>(slot - gamedata::kFirstItemSlot)));
  }
}

}  // namespace

std::vector<ComparisonRow> ComparisonRows(const gamedata::SaveComparison& comparison,
                                          const EntryText& entryText, const QString& otherName) {
  std::vector<ComparisonRow> rows;
  if (comparison.Alike()) {
    rows.push_back({Texts::tr("%1 与当前存档相同").arg(otherName), {}, false, false, 0});
    return rows;
  }
  if (comparison.money) {
    rows.push_back({Texts::tr("金钱：%1 → %2")
                        .arg(QString::number(comparison.money->before),
                             QString::number(comparison.money->after)),
                    {},
                    true,
                    true,
                    0});
  }
  const QStringList names = CharacterListNames();
  using Held = gamedata::CharacterDifference::Held;
  for (const gamedata::CharacterDifference& character : comparison.characters) {
    const QString name = names.value(static_cast<qsizetype>(character.character));
    ComparisonRow row{{}, {}, character.held == Held::kBoth, false, character.character};
    if (character.held == Held::kOpenOnly) {
      row.text = Texts::tr("%1：只在当前存档里").arg(name);
      row.tip = Texts::tr("%1 里没有这个人物，没有可采用的。").arg(otherName);
    } else if (character.held == Held::kOtherOnly) {
      row.text = Texts::tr("%1：只在 %2 里").arg(name, otherName);
      row.tip = Texts::tr("当前存档里没有这个人物，不能采用。");
    } else {
      gamedata::ChangeReport report;
      report.attributes = character.attributes;
      QStringList lines;
      for (const ChangeLine& line : AttributeLines(report)) {
        lines << Texts::tr("%1：%2 %3 → %4").arg(name, line.what, line.before, line.after);
      }
      for (const auto* slots : {&character.items, &character.equipment}) {
        for (const gamedata::SlotDifference& slot : *slots) {
          lines << Texts::tr("%1：%2 %3 → %4")
                       .arg(name, SlotLabel(slot.slot), ItemNumberText(slot.open, entryText),
                            ItemNumberText(slot.other, entryText));
        }
      }
      row.text = lines.join(QLatin1Char('\n'));
      // What 采用 leaves as the open save holds it, said where the row cannot show it: the
      // editor writes only items of the catalogue into a slot.
      QStringList untaken;
      if (!character.equipment.empty()) untaken << Texts::tr("武器、衣服和帽子只显示，不采用。");
      if (std::any_of(character.items.begin(), character.items.end(),
                      [&entryText](const gamedata::SlotDifference& slot) {
                        return slot.other == 0 ||
                               entryText(static_cast<int>(slot.other) - 1).isEmpty();
                      })) {
        untaken << Texts::tr("空的物品格和不在道具列表里的物品不采用，保留当前存档的。");
      }
      row.tip = untaken.join(QLatin1Char('\n'));
    }
    rows.push_back(row);
  }
  return rows;
}

QString DifferenceSummary(const gamedata::SaveComparison& comparison) {
  if (comparison.Alike()) return Texts::tr("与当前存档相同");
  QStringList parts;
  if (comparison.money) parts << Texts::tr("金钱");
  const QStringList names = CharacterListNames();
  for (const gamedata::CharacterDifference& character : comparison.characters) {
    parts << names.value(static_cast<qsizetype>(character.character));
  }
  return parts.join(Texts::tr("、"));
}

QString ComparisonHeading(const QString& otherName, const QString& openName) {
  return Texts::tr("%1 与当前存档 %2 不同的地方（→ 前是当前存档的）：").arg(otherName, openName);
}

QString NotComparedMessage(const QString& fileName, gamedata::SaveReading reading) {
  return Texts::tr("无法比较 %1：%2").arg(fileName, SaveReadingText(reading));
}

}  // namespace ui
