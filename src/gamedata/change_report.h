#pragma once

// What a write of Changes changes in the save, told before it is written, so that the window
// can say afterwards what the write did.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/apply_changes.h"
#include "gamedata/editor_state.h"

namespace gamedata {

struct MoneyChange {
  std::uint32_t before = 0;
  std::uint32_t after = 0;

  friend bool operator==(const MoneyChange&, const MoneyChange&) = default;
};

struct SlotChange {
  int slot = 0;               // item slot, 0 to 3
  unsigned numberBefore = 0;  // the item number the slot holds, bytes 0-1 little-endian
  int entryBefore = -1;       // the list entry of that number (number - 1), -1 when none is
  int entryAfter = -1;        // the entry chosen for it

  friend bool operator==(const SlotChange&, const SlotChange&) = default;
};

// One line of the character's own values: a label of kAttributeFields with its value before
// and after, as the window shows them (GBK). The two values of one label share a line, "a/b".
// The nickname's line also holds the nickname as the game writes it (Big5), before and after;
// empty for the numbers and for a nickname that cannot be written.
struct AttributeChange {
  std::u8string_view label{};
  std::string before{};
  std::string after{};
  std::string gameBefore{};
  std::string gameAfter{};

  friend bool operator==(const AttributeChange&, const AttributeChange&) = default;
};

// For each row of kAttributeFields, whether it is marked.
using FieldMarks = std::array<bool, kAttributeFields.size()>;

// The lines of a character's own values, from `before` to `after`, for each label of
// kAttributeFields with a row `marked`, in the table's order: both values of the label in one
// line, "a/b", as the window shows them; the nickname's line with `gameBefore` and `gameAfter`,
// its bytes (Big5) before and after. ReportChanges and the comparison of two saves tell their
// lines so.
std::vector<AttributeChange> AttributeLines(const Attributes& before, const Attributes& after,
                                            const FieldMarks& marked, std::string_view gameBefore,
                                            std::string_view gameAfter);

struct ChangeReport {
  std::optional<MoneyChange> money;
  std::vector<SlotChange> slots;            // in slot order
  std::vector<AttributeChange> attributes;  // in the order of kAttributeFields
};

// What ApplyChanges(state, changes) writes, read from the state as it is before the write
// (ApplyChanges then reloads it): the money field's value and the new value when the money is
// written; for each slot to be written the item number it holds and the entry chosen; and for
// each label of kAttributeFields with a field to be written, the values the record holds and
// will hold (the nickname simplified, as read back from the Big5 bytes written; a nickname that
// ReadNicknameText refuses as typed). A number from 1 to the number of entries is entry
// number - 1; others (0, beyond the lists) are no entry. Fields and slots are read as
// FindCharacter reads them. What cannot be read (a money field beyond the save, a money text
// that is no value) reads as 0: ApplyChanges refuses such a write.
ChangeReport ReportChanges(const EditorState& state, const Changes& changes);

// What ApplyPartyChanges(state, changes, places) writes, told as ReportChanges tells it: the
// money, and for each entry of the character list with a slot or field to write, in list order,
// its lines (its report's money empty). `places` are ListedCharacterPlaces of state.saveHex as
// it is now, which the write then takes too: the save is searched once for both. A character
// the save does not hold has no lines.
struct PartyReport {
  struct Character {
    std::size_t character = 0;  // entry of the character list
    ChangeReport report;
  };
  std::optional<MoneyChange> money;
  std::vector<Character> characters;
};
PartyReport ReportPartyChanges(const EditorState& state, const PartyChanges& changes,
                               const CharacterPlaces& places);

}  // namespace gamedata
