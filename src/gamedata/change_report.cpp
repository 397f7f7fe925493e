#include "gamedata/change_report.h"

#include "codec/chinese_text.h"
#include "codec/hex_text.h"
#include "gamedata/character.h"
#include "gamedata/character_presence.h"
#include "gamedata/hex_search.h"
#include "gamedata/nickname.h"

namespace gamedata {
namespace {

// A little-endian field of `width` bytes at byte `offset` of a HexText; 0 unless it is there
// whole.
std::uint32_t Field(std::string_view hex, std::size_t offset, std::size_t width) {
  const std::string_view field = Slice(hex, 2 * offset, 2 * width);
  if (field.size() != 2 * width) return 0;
  return static_cast<std::uint32_t>(codec::HexTextToInteger(codec::SwapHexByteOrder(field)));
}

// The text of one value of the character's own fields, as the window shows it.
std::string ValueText(const Attributes& attributes, const RecordField& field) {
  return field.kind == FieldKind::kBig5Text ? attributes.nickname
                                            : std::to_string(attributes.*field.value);
}

// The lines of the fields `changes` writes into the record `recordHex`.
std::vector<AttributeChange> WrittenLines(const std::string_view recordHex,
                                          const AttributeChanges& changes) {
  if (changes == AttributeChanges{}) return {};
  const Attributes before = ReadAttributes(recordHex);
  Attributes after = WithAttributeChanges(before, changes);
  std::string gameAfter;
  if (changes.nickname) {
    // As the save will hold it, read back from the Big5 bytes written.
    const NicknameReading reading = NicknameToWrite(changes, GameNickname(recordHex));
    if (reading.status == NicknameReading::Status::kFits) {
      after.nickname = codec::ToDisplayText(reading.big5);
      gameAfter = reading.big5;
    }
  }
  FieldMarks written{};
  for (std::size_t row = 0; row < kAttributeFields.size(); ++row) {
    written[row] = changes.Sets(kAttributeFields[row]);
  }
  return AttributeLines(before, after, written, GameNickname(recordHex), gameAfter);
}

// The slots and fields of one record that `changes` writes.
void ReportRecord(const EditorState& state, std::string_view recordHex, const Changes& changes,
                  ChangeReport& report) {
  for (int slot = 0; slot < 4; ++slot) {
    const int chosen = changes.itemSelections[static_cast<std::size_t>(slot)];
    if (chosen == -1) continue;
    const unsigned number =
        SlotItemNumber(recordHex, kFirstItemSlot + static_cast<std::size_t>(slot));
    const bool isEntry = number >= 1 && number <= state.itemCodes.size();
    report.slots.push_back({slot, number, isEntry ? static_cast<int>(number) - 1 : -1, chosen});
  }
  report.attributes = WrittenLines(recordHex, changes.attributes);
}

std::optional<MoneyChange> ReportMoney(const EditorState& state,
                                       const std::optional<std::string>& moneyText) {
  if (!moneyText) return std::nullopt;
  const MoneyReading reading = ReadMoneyText(*moneyText);
  return MoneyChange{Field(state.saveHex, kMoneyOffset, kMoneyBytes),
                     reading.status == MoneyReading::Status::kValue ? reading.value : 0};
}

}  // namespace

std::vector<AttributeChange> AttributeLines(const Attributes& before, const Attributes& after,
                                            const FieldMarks& marked, std::string_view gameBefore,
                                            std::string_view gameAfter) {
  std::vector<AttributeChange> lines;
  for (std::size_t row = 0; row < kAttributeFields.size();) {
    AttributeChange line{kAttributeFields[row].label, {}, {}};
    bool any = false;
    for (const char* slash = "";
         row < kAttributeFields.size() && kAttributeFields[row].label == line.label;
         ++row, slash = "/") {
      any = any || marked[row];
      line.before.append(slash).append(ValueText(before, kAttributeFields[row]));
      line.after.append(slash).append(ValueText(after, kAttributeFields[row]));
    }
    if (!any) continue;
    if (line.label == kAttributeFields[kNicknameField].label) {
      line.gameBefore = gameBefore;
      line.gameAfter = gameAfter;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

ChangeReport ReportChanges(const EditorState& state, const Changes& changes) {
  ChangeReport report;
  report.money = ReportMoney(state, changes.moneyText);
  ReportRecord(state, state.recordHex, changes, report);
  return report;
}

PartyReport ReportPartyChanges(const EditorState& state, const PartyChanges& changes,
                               const CharacterPlaces& places) {
  PartyReport report;
  report.money = ReportMoney(state, changes.moneyText);
  for (std::size_t character = 0; character < changes.characters.size(); ++character) {
    if (!places[character]) continue;
    ChangeReport lines;
    ReportRecord(state, Slice(state.saveHex, *places[character], kRecordHexLength),
                 changes.characters[character], lines);
    if (!lines.slots.empty() || !lines.attributes.empty()) {
      report.characters.push_back({character, std::move(lines)});
    }
  }
  return report;
}

}  // namespace gamedata
