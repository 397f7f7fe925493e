#include "gamedata/apply_changes.h"

#include <algorithm>
#include <new>
#include <string>

#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "gamedata/character.h"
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

WriteResult FieldOutcome(WriteOutcome outcome, std::size_t field) {
  WriteResult result;
  result.outcome = outcome;
  result.field = static_cast<int>(field);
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

// ApplyChanges, but for memory running out before the write road starts.
WriteResult PatchAndWrite(EditorState& state, const Changes& changes,
                          const codec::EventPump& pump) {
  if (changes.Empty()) return Outcome(WriteOutcome::kNothingToChange);
  std::optional<std::uint32_t> money;
  if (changes.moneyText) {
    const MoneyReading reading = ReadMoneyText(*changes.moneyText);
    switch (reading.status) {
      case MoneyReading::Status::kValue:
        money = reading.value;
        break;
      case MoneyReading::Status::kNoDigits:
      case MoneyReading::Status::kTextAfterDigits:
        return Outcome(WriteOutcome::kMoneyNotANumber);
      case MoneyReading::Status::kNegative:
        return Outcome(WriteOutcome::kNegativeMoney);
      case MoneyReading::Status::kTooLarge:
        return Outcome(WriteOutcome::kMoneyTooLarge);
    }
  }
  const AttributeChanges& attributes = changes.attributes;
  std::string nickname;  // Big5
  for (std::size_t row = 0; row < kAttributeFields.size(); ++row) {
    const RecordField& field = kAttributeFields[row];
    if (!attributes.Sets(field)) continue;
    if (field.kind == FieldKind::kBig5Text) {
      NicknameReading reading =
          ReadNicknameText(*attributes.nickname, GameNickname(state.recordHex));
      if (reading.status != NicknameReading::Status::kFits) {
        return FieldOutcome(WriteOutcome::kBadAttribute, row);
      }
      nickname = std::move(reading.big5);
    } else if (*(attributes.*field.change) > field.maximum) {
      return FieldOutcome(WriteOutcome::kBadAttribute, row);
    }
  }
  const std::array<int, 4>& selections = changes.itemSelections;
  for (int item = 0; item < 4; ++item) {
    const int selection = selections[item];
    if (selection == -1) continue;
    if (selection < 0 || static_cast<std::size_t>(selection) >= state.itemCodes.size() ||
        state.itemCodes[selection].size() != kItemCodeLength) {
      return Outcome(WriteOutcome::kBadItemCode, item);
    }
  }
  if (state.ownWriteInDoubt) return Outcome(WriteOutcome::kOwnWriteInDoubt);
  if (!state.saveHexCurrent) return Outcome(WriteOutcome::kNoCurrentSave);
  const std::size_t recordAt = FindOnByteBoundary(state.saveHex, state.recordHex);
  if (recordAt == std::string::npos) return Outcome(WriteOutcome::kRecordNotInSave);
  for (int item = 0; item < 4; ++item) {
    if (selections[item] != -1 && !SlotInRecord(kFirstItemSlot + static_cast<std::size_t>(item),
                                                state.recordHex.size() / 2)) {
      return Outcome(WriteOutcome::kSlotOutsideRecord, item);
    }
  }
  for (std::size_t row = 0; row < kAttributeFields.size(); ++row) {
    const RecordField& field = kAttributeFields[row];
    if (attributes.Sets(field) && !FieldInRecord(field, state.recordHex.size() / 2)) {
      return FieldOutcome(WriteOutcome::kAttributeOutsideRecord, row);
    }
  }
  // The record's place in the bytes is read off the text: both must describe the same save.
  if (state.saveHex.size() != 2 * state.saveBytes.size()) {
    return Outcome(WriteOutcome::kLengthMismatch);
  }
  if (money && state.saveBytes.size() < kMoneyOffset + kMoneyBytes) {
    return Outcome(WriteOutcome::kSaveTooShort);
  }

  // The patches go into a copy of the loaded bytes, where the record was found in its text:
  // every byte not patched is the save's own, and no second text copy of a large save is made.
  Bytes bytes = state.saveBytes;
  const std::size_t recordByte = recordAt / 2;
  for (int item = 0; item < 4; ++item) {
    if (selections[item] == -1) continue;
    const Bytes code = codec::HexTextToBytes(state.itemCodes[selections[item]]);
    std::copy(code.begin(), code.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(recordByte + ItemSlotOffset(item)));
  }
  for (const RecordField& field : kAttributeFields) {
    if (!attributes.Sets(field)) continue;
    const std::size_t at = recordByte + field.offset;
    if (field.kind == FieldKind::kBig5Text) {
      // The game reads the nickname up to its zero byte; what lies after it stays the save's own.
      std::copy(nickname.begin(), nickname.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
      if (nickname.size() < field.width) bytes[at + nickname.size()] = 0;
    } else {
      const unsigned value = *(attributes.*field.change);
      for (std::size_t i = 0; i < field.width; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
      }
    }
  }
  // The money comes after the record, so it wins where the record covers the money field.
  if (money) {
    for (std::size_t i = 0; i < kMoneyBytes; ++i) {
      bytes[kMoneyOffset + i] = static_cast<std::uint8_t>(*money >> (8 * i));
    }
  }
  return WriteSaveInPlace(state, std::move(bytes), BackupRule::kFirstWriteSinceOpen, pump);
}

}  // namespace

WriteResult ApplyChanges(EditorState& state, const Changes& changes, const codec::EventPump& pump) {
  try {
    return PatchAndWrite(state, changes, pump);
  } catch (const std::bad_alloc&) {
    // The write road tells memory running out itself, so this came before it: nothing was
    // written and the state was not touched.
    WriteResult result;
    result.outcome = WriteOutcome::kOutOfMemory;
    return result;
  }
}

}  // namespace gamedata
