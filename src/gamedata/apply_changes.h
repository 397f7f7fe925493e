#pragma once

// ApplyChanges: puts chosen catalogue items into the four inventory slots of the character
// last found and a new amount of money into the save, rewriting the save file in place.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/event_pump.h"
#include "gamedata/character.h"
#include "gamedata/character_presence.h"
#include "gamedata/editor_state.h"
#include "gamedata/write_save.h"

namespace gamedata {

// What a money text says.
struct MoneyReading {
  enum class Status {
    kValue,
    kNoDigits,         // no decimal digit where the number should begin
    kTextAfterDigits,  // the digits are followed by something else than the rule allows
    kNegative,         // a minus sign before a number other than zero
    kTooLarge,         // above 4294967295, the largest the save's unsigned 32-bit field holds
  };
  Status status = Status::kNoDigits;
  std::uint32_t value = 0;  // for kValue
};

// Reads a money text (GBK) up to its first zero byte; full-width digits, signs, commas and
// spaces count as their ASCII forms. White space around the number is skipped; the number is
// one optional sign and decimal digits, written plainly ("1000000") or grouped by commas in
// threes ("1,000,000": a first group of one to three digits not beginning with 0, then groups
// of three). Text that does not begin with digits after the sign is kNoDigits; digits followed
// by anything else ("1,00", "5 000", "1e3", "1.9", "12abc", "0x10") are kTextAfterDigits.
MoneyReading ReadMoneyText(std::string_view moneyText);

// What a write is to change: for items 1 to 4, -1 to leave the slot exactly as the save holds
// it or the index of the chosen entry in state.itemCodes; the money text (GBK), or nullopt to
// leave the money field as it is; the character's own fields to write, each only when set.
struct Changes {
  std::array<int, 4> itemSelections{-1, -1, -1, -1};
  std::optional<std::string> moneyText{};
  AttributeChanges attributes{};

  bool Empty() const;
  friend bool operator==(const Changes&, const Changes&) = default;
};

// What a write of the whole party is to change: for each entry of the character list, in list
// order, its item slots and its own fields as Changes says (their moneyText is not read), and the
// money text, or nullopt to leave the money as it is.
struct PartyChanges {
  std::array<Changes, kListedCharacters.size()> characters{};
  std::optional<std::string> moneyText{};

  bool Empty() const;
};

// What the window showed after a character was found, and so the base the user's changes are
// told from: the selections of the four item lists, the money box's text and the character's
// own values; and the item number each of the four slots holds, which the window names for a
// slot whose number no entry has.
struct ShownValues {
  std::array<int, 4> itemSelections{-1, -1, -1, -1};
  std::string moneyText{};
  Attributes attributes{};
  std::array<unsigned, 4> itemNumbers{};
};

// The fields of `now` whose values differ from `shown`'s (the nickname compared as GBK text).
AttributeChanges AttributeChangesSince(const Attributes& shown, const Attributes& now);

// The changes between what was shown and what the window holds now: a slot whose selection
// differs, the money text when it differs, and each attribute whose value differs (the nickname
// compared as GBK text). A slot the user left alone is never written (one holding an item number
// beyond the list shows no entry, so any entry picked there is a change); nor is an attribute.
Changes ChangesSince(const ShownValues& shown, std::array<int, 4> itemSelections,
                     std::string_view moneyText, const Attributes& attributes);

// Writes `changes` into the record of the character last found (recordHex) and the money
// field, through WriteSaveInPlace with a backup before the first write since the save was
// opened, in one write. Only these bytes change: the ten of each slot to write, the four of the
// money, the width of each number field to write (little-endian; the byte after a one-byte field
// keeps its value), and of the nickname its Big5 bytes (NicknameToWrite: as typed through
// ReadNicknameText, or the bytes taken from another save) followed by one zero byte when they are
// fewer than 8 (an empty nickname: only that zero byte). No value is checked against another.
// Refusals are checked in this order: nothing to change, money, attribute values (a number above
// its field's maximum, a nickname NicknameToWrite refuses), item codes,
// an earlier write in doubt (InDoubt(status)), current save, record in the loaded save, slots,
// attribute fields (one to write not wholly inside recordHex), save length; then those of the write
// road. Each leaves the state as it was. recordHex and itemCodes never change. Memory running out
// before the write road starts is kOutOfMemory, nothing written; within the road as
// WriteSaveInPlace says.
[[nodiscard]] WriteResult ApplyChanges(EditorState& state, const Changes& changes,
                                       const codec::EventPump& pump = {});

// ApplyChanges for many characters at once, in one write: each entry of the character list with
// changes is written into its record as FindListedCharacter finds it in the loaded save (all of
// them found in one pass), with the money. The same bytes change, and the same refusals come in
// the same order, each kind checked for every character in list order before the next kind;
// those of one character's values or record (kBadAttribute, kBadItemCode, kRecordNotInSave,
// kSlotOutsideRecord, kAttributeOutsideRecord) name it in WriteResult::character. Records that
// overlap are written in list order. One backup, one conversion, one write and one read-back,
// however many characters change.
[[nodiscard]] WriteResult ApplyPartyChanges(EditorState& state, const PartyChanges& changes,
                                            const codec::EventPump& pump = {});
// ApplyPartyChanges with the records' places already found: `places` must be
// ListedCharacterPlaces of state.saveHex as it is now, so that a report of the same changes
// (ReportPartyChanges) and the write share one pass over the save.
[[nodiscard]] WriteResult ApplyPartyChanges(EditorState& state, const PartyChanges& changes,
                                            const CharacterPlaces& places,
                                            const codec::EventPump& pump = {});

}  // namespace gamedata
