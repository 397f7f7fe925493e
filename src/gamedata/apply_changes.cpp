#include "gamedata/apply_changes.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "gamedata/character.h"
#include "gamedata/character_presence.h"
#include "gamedata/hex_search.h"
#include "gamedata/nickname.h"
#include "gamedata/open_save.h"
#include "gamedata/system.h"

namespace gamedata {
namespace {

constexpr std::uint64_t kLargestMoney = 0xFFFFFFFF;

WriteResult Outcome(WriteOutcome outcome, int slot = -1) {
  WriteResult result;
  result.outcome = outcome;
  result.slot = slot;
  return result;
}

std::size_t ItemSlotOffset(std::size_t item) { return kSlotOffsets[kFirstItemSlot + item]; }

// The ASCII form of a GBK text for reading a number: full-width forms become their ASCII
// counterparts; every other character is kept as it is.
std::string AsciiForms(std::string_view gbk) {
  gbk = gbk.substr(0, gbk.find('\0'));
  std::string ascii;
  ascii.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 == gbk.size()) {
      ascii += gbk[i];
      continue;
    }
    const auto trail = static_cast<unsigned char>(gbk[++i]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      ascii += static_cast<char>(trail - 0x80);
    } else if (lead == 0xA1 && trail == 0xA1) {
      ascii += ' ';
    } else if (lead == 0xA1 && trail == 0xAB) {
      ascii += '~';
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      ascii += '*';
    } else {
      ascii += static_cast<char>(lead);
      ascii += static_cast<char>(trail);
    }
  }
  return ascii;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// Digits written plainly, or grouped by commas in threes. A first group that begins with 0
// ("0,001") is refused: there the comma reads as a decimal comma.
bool DigitsAsWritten(std::string_view number) {
  const std::size_t comma = number.find(',');
  if (comma == std::string_view::npos) return AllDigits(number);
  const std::string_view firstGroup = number.substr(0, comma);
  if (firstGroup.empty() || firstGroup.size() > 3 || firstGroup.front() == '0' ||
      !AllDigits(firstGroup)) {
    return false;
  }
  constexpr std::size_t kGroup = 4;  // a comma and three digits
  for (std::size_t at = comma; at < number.size(); at += kGroup) {
    if (number.size() - at < kGroup || number[at] != ',' ||
        !AllDigits(number.substr(at + 1, kGroup - 1))) {
      return false;
    }
  }
  return true;
}

}  // namespace

MoneyReading ReadMoneyText(std::string_view moneyText) {
  const std::string ascii = AsciiForms(moneyText);
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t first = ascii.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return {};
  std::string_view number(ascii);
  number = number.substr(first, ascii.find_last_not_of(kWhiteSpace) + 1 - first);
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  MoneyReading reading;
  if (number.empty() || !IsDigit(number.front())) return reading;
  if (!DigitsAsWritten(number)) {
    reading.status = MoneyReading::Status::kTextAfterDigits;
    return reading;
  }
  // Counted exactly and stopped once past the field's range, so no value wraps round.
  std::uint64_t value = 0;
  for (const char c : number) {
    if (c != ',' && value <= kLargestMoney)
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (negative && value != 0) {
    reading.status = MoneyReading::Status::kNegative;
  } else if (value > kLargestMoney) {
    reading.status = MoneyReading::Status::kTooLarge;
  } else {
    reading.status = MoneyReading::Status::kValue;
    reading.value = static_cast<std::uint32_t>(value);
  }
  return reading;
}

bool Changes::Empty() const {
  return !moneyText && attributes == AttributeChanges{} &&
         std::all_of(itemSelections.begin(), itemSelections.end(), [](int s) { return s == -1; });
}

AttributeChanges AttributeChangesSince(const Attributes& shown, const Attributes& now) {
  AttributeChanges changes;
  for (const RecordField& field : kAttributeFields) {
    if (field.kind == FieldKind::kBig5Text) {
      if (now.nickname != shown.nickname) changes.nickname = now.nickname;
    } else if (now.*field.value != shown.*field.value) {
      changes.*field.change = now.*field.value;
    }
  }
  return changes;
}

Changes ChangesSince(const ShownValues& shown, std::array<int, 4> itemSelections,
                     std::string_view moneyText, const Attributes& attributes) {
  Changes changes;
  for (std::size_t item = 0; item < itemSelections.size(); ++item) {
    if (itemSelections[item] != shown.itemSelections[item]) {
      changes.itemSelections[item] = itemSelections[item];
    }
  }
  if (moneyText != shown.moneyText) changes.moneyText = std::string(moneyText);
  changes.attributes = AttributeChangesSince(shown.attributes, attributes);
  return changes;
}

namespace {

// One character's changes and where its record lies in the loaded save.
struct RecordEdit {
  int character = -1;          // entry of the character list; -1 for the record last found
  std::string_view recordHex;  // the record as found; empty when it was not found
  std::size_t recordAt = std::string::npos;  // its position in saveHex; npos when not there
  const Changes* changes = nullptr;
};

WriteResult Refused(WriteOutcome outcome, const RecordEdit& edit, int slot = -1, int field = -1) {
  WriteResult result = Outcome(outcome, slot);
  result.field = field;
  result.character = edit.character;
  return result;
}

// The money a text asks for, or the refusal it earns.
std::variant<std::uint32_t, WriteOutcome> MoneyFor(const std::string& moneyText) {
  const MoneyReading reading = ReadMoneyText(moneyText);
  switch (reading.status) {
    case MoneyReading::Status::kValue:
      return reading.value;
    case MoneyReading::Status::kNoDigits:
    case MoneyReading::Status::kTextAfterDigits:
      return WriteOutcome::kMoneyNotANumber;
    case MoneyReading::Status::kNegative:
      return WriteOutcome::kNegativeMoney;
    case MoneyReading::Status::kTooLarge:
      break;
  }
  return WriteOutcome::kMoneyTooLarge;
}

// The values of one character's own fields: a number above its field's maximum, a nickname
// ReadNicknameText refuses. The nickname's Big5 bytes go to `nickname`.
std::optional<WriteResult> CheckValues(const RecordEdit& edit, std::string& nickname) {
  const AttributeChanges& attributes = edit.changes->attributes;
  for (std::size_t row = 0; row < kAttributeFields.size(); ++row) {
    const RecordField& field = kAttributeFields[row];
    if (!attributes.Sets(field)) continue;
    if (field.kind == FieldKind::kBig5Text) {
      NicknameReading reading = NicknameToWrite(attributes, GameNickname(edit.recordHex));
      if (reading.status != NicknameReading::Status::kFits) {
        return Refused(WriteOutcome::kBadAttribute, edit, -1, static_cast<int>(row));
      }
      nickname = std::move(reading.big5);
    } else if (*(attributes.*field.change) > field.maximum) {
      return Refused(WriteOutcome::kBadAttribute, edit, -1, static_cast<int>(row));
    }
  }
  return std::nullopt;
}

std::optional<WriteResult> CheckItemCodes(const EditorState& state, const RecordEdit& edit) {
  const std::array<int, 4>& selections = edit.changes->itemSelections;
  for (int item = 0; item < 4; ++item) {
    const int selection = selections[item];
    if (selection == -1) continue;
    if (selection < 0 || static_cast<std::size_t>(selection) >= state.itemCodes.size() ||
        state.itemCodes[selection].size() != kItemCodeLength) {
      return Refused(WriteOutcome::kBadItemCode, edit, item);
    }
  }
  return std::nullopt;
}

// Whether every slot and field to be written lies wholly inside the record found.
std::optional<WriteResult> CheckPlaces(const RecordEdit& edit) {
  const std::size_t recordBytes = edit.recordHex.size() / 2;
  for (int item = 0; item < 4; ++item) {
    if (edit.changes->itemSelections[item] != -1 &&
        !SlotInRecord(kFirstItemSlot + static_cast<std::size_t>(item), recordBytes)) {
      return Refused(WriteOutcome::kSlotOutsideRecord, edit, item);
    }
  }
  for (std::size_t row = 0; row < kAttributeFields.size(); ++row) {
    const RecordField& field = kAttributeFields[row];
    if (edit.changes->attributes.Sets(field) && !FieldInRecord(field, recordBytes)) {
      return Refused(WriteOutcome::kAttributeOutsideRecord, edit, -1, static_cast<int>(row));
    }
  }
  return std::nullopt;
}

// The bytes one character's changes put into its record, a patch a slot or field.
void Patch(const EditorState& state, const RecordEdit& edit, const std::string& nickname,
           std::vector<SavePatch>& patches) {
  const std::size_t recordByte = edit.recordAt / 2;
  const std::array<int, 4>& selections = edit.changes->itemSelections;
  for (int item = 0; item < 4; ++item) {
    if (selections[item] == -1) continue;
    patches.push_back({recordByte + ItemSlotOffset(item),
                       codec::HexTextToBytes(state.itemCodes[selections[item]])});
  }
  const AttributeChanges& attributes = edit.changes->attributes;
  for (const RecordField& field : kAttributeFields) {
    if (!attributes.Sets(field)) continue;
    Bytes bytes;
    if (field.kind == FieldKind::kBig5Text) {
      // The game reads the nickname up to its zero byte; what lies after it stays the save's own.
      bytes.assign(nickname.begin(), nickname.end());
      if (nickname.size() < field.width) bytes.push_back(0);
    } else {
      const unsigned value = *(attributes.*field.change);
      for (std::size_t i = 0; i < field.width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
      }
    }
    patches.push_back({recordByte + field.offset, std::move(bytes)});
  }
}

// ApplyChanges and ApplyPartyChanges, but for memory running out before the write road starts.
// Each kind of refusal is checked for every record before the next kind.
WriteResult PatchAndWrite(EditorState& state, std::span<const RecordEdit> edits,
                          const std::optional<std::string>& moneyText,
                          const codec::EventPump& pump) {
  if (!moneyText && std::all_of(edits.begin(), edits.end(),
                                [](const RecordEdit& edit) { return edit.changes->Empty(); })) {
    return Outcome(WriteOutcome::kNothingToChange);
  }
  std::optional<std::uint32_t> money;
  if (moneyText) {
    const std::variant<std::uint32_t, WriteOutcome> asked = MoneyFor(*moneyText);
    if (const auto* refusal = std::get_if<WriteOutcome>(&asked)) return Outcome(*refusal);
    money = std::get<std::uint32_t>(asked);
  }
  std::vector<std::string> nicknames(edits.size());  // Big5
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (auto refusal = CheckValues(edits[i], nicknames[i])) return *refusal;
  }
  for (const RecordEdit& edit : edits) {
    if (auto refusal = CheckItemCodes(state, edit)) return *refusal;
  }
  if (InDoubt(state.status)) return Outcome(WriteOutcome::kOwnWriteInDoubt);
  if (!Current(state.status)) return Outcome(WriteOutcome::kNoCurrentSave);
  for (const RecordEdit& edit : edits) {
    if (edit.recordAt == std::string::npos) return Refused(WriteOutcome::kRecordNotInSave, edit);
  }
  for (const RecordEdit& edit : edits) {
    if (auto refusal = CheckPlaces(edit)) return *refusal;
  }
  // The records' places in the bytes are read off the text: both must describe the same save.
  if (state.saveHex.size() != 2 * state.saveBytes.size()) {
    return Outcome(WriteOutcome::kLengthMismatch);
  }
  if (money && state.saveBytes.size() < kMoneyOffset + kMoneyBytes) {
    return Outcome(WriteOutcome::kSaveTooShort);
  }
  // Only the bytes that change are made, where the records were found in the text: every byte
  // not patched is the save's own, and no copy of a large save is made.
  std::vector<SavePatch> patches;
  for (std::size_t i = 0; i < edits.size(); ++i) Patch(state, edits[i], nicknames[i], patches);
  // The money comes after the records, so it wins where a record covers the money field.
  if (money) {
    Bytes bytes(kMoneyBytes);
    for (std::size_t i = 0; i < kMoneyBytes; ++i) {
      bytes[i] = static_cast<std::uint8_t>(*money >> (8 * i));
    }
    patches.push_back({kMoneyOffset, std::move(bytes)});
  }
  return WriteSaveInPlace(state, std::move(patches), BackupRule::kFirstWriteSinceOpen, pump);
}

// The write road tells memory running out itself, so what reaches here came before it: nothing
// was written and the state was not touched.
template <typename Write>
WriteResult UnlessMemoryRunsOut(const Write& write) {
  try {
    return write();
  } catch (const std::bad_alloc&) {
    return Outcome(WriteOutcome::kOutOfMemory);
  }
}

}  // namespace

bool PartyChanges::Empty() const {
  return !moneyText && std::all_of(characters.begin(), characters.end(),
                                   [](const Changes& changes) { return changes.Empty(); });
}

WriteResult ApplyChanges(EditorState& state, const Changes& changes, const codec::EventPump& pump) {
  return UnlessMemoryRunsOut([&] {
    // The money is the write's own; the record's changes are read without it.
    Changes record = changes;
    record.moneyText.reset();
    const RecordEdit edit{-1, state.recordHex,
                          state.recordHex.empty()
                              ? std::string::npos
                              : FindOnByteBoundary(state.saveHex, state.recordHex),
                          &record};
    return PatchAndWrite(state, std::span(&edit, 1), changes.moneyText, pump);
  });
}

WriteResult ApplyPartyChanges(EditorState& state, const PartyChanges& changes,
                              const codec::EventPump& pump) {
  return UnlessMemoryRunsOut([&] {
    return ApplyPartyChanges(state, changes, ListedCharacterPlaces(state.saveHex, pump), pump);
  });
}

WriteResult ApplyPartyChanges(EditorState& state, const PartyChanges& changes,
                              const CharacterPlaces& places, const codec::EventPump& pump) {
  return UnlessMemoryRunsOut([&] {
    std::vector<RecordEdit> edits;
    for (std::size_t character = 0; character < changes.characters.size(); ++character) {
      const Changes& chosen = changes.characters[character];
      if (chosen.itemSelections == Changes{}.itemSelections &&
          chosen.attributes == AttributeChanges{}) {
        continue;
      }
      const std::optional<std::size_t> at = places[character];
      edits.push_back({static_cast<int>(character),
                       at ? Slice(state.saveHex, *at, kRecordHexLength) : std::string_view(),
                       at.value_or(std::string::npos), &chosen});
    }
    return PatchAndWrite(state, edits, changes.moneyText, pump);
  });
}

}  // namespace gamedata
