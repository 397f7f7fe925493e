#pragma once

// The whole party at once: every character of the character list as the loaded save holds it,
// read in one pass, and the columns of the party table.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "codec/event_pump.h"
#include "gamedata/character.h"

namespace gamedata {

inline constexpr std::size_t kPartySize = kListedCharacters.size();

// One entry of the character list as the save holds it.
struct PartyMember {
  // Whether the save holds the character: FindListedCharacter finds it.
  bool present = false;
  // The bytes of its record in the save: kRecordBytes, fewer where the save's end cuts it
  // short, 0 when it is not there.
  std::size_t recordBytes = 0;
  // Its values as FindListedCharacter gives them; all 0 and empty when it is not there.
  CharacterView view{};
  // Where its record begins in the save's text (twice the byte offset), when it is there.
  std::size_t recordAt = 0;
};

using Party = std::array<PartyMember, kPartySize>;

// Every entry of the character list in `saveHex`, the HexText of a save, found in one pass as
// ListedCharacterPlaces finds them. Calls `pump` while it reads the save.
Party ReadParty(std::string_view saveHex, const codec::EventPump& pump = {});

// FindListedCharacter for entry `index` without searching the save again: `party` must be the
// ReadParty of state.saveHex as it is now. When the party holds the character, recordHex becomes
// its record and its view is returned; otherwise (or for an index outside the list) nullopt,
// the state unchanged.
std::optional<CharacterView> FindListedCharacter(EditorState& state, const Party& party,
                                                 std::size_t index);

// The columns of the party table, in order: the character's own fields (the rows of
// kAttributeFields, the values before and after a slash in two columns), the equipment (weapon,
// clothes, hat: shown only) and the four item slots.
enum class ColumnKind { kAttribute, kEquipment, kItem };
struct PartyColumn {
  ColumnKind kind = ColumnKind::kAttribute;
  // The row of kAttributeFields; the equipment slot (0 to 2); the item slot (0 to 3).
  std::size_t index = 0;
};
inline constexpr std::size_t kPartyColumnCount = kAttributeFields.size() + kSlotOffsets.size();

// Column `column` of the party table; `column` < kPartyColumnCount.
constexpr PartyColumn PartyColumnAt(std::size_t column) {
  if (column < kAttributeFields.size()) return {ColumnKind::kAttribute, column};
  const std::size_t slot = column - kAttributeFields.size();
  if (slot < kFirstItemSlot) return {ColumnKind::kEquipment, slot};
  return {ColumnKind::kItem, slot - kFirstItemSlot};
}

// Whether the user may change `member`'s cell in `column`: the save holds the character, the
// field or item slot lies wholly inside its record (FieldInRecord, SlotInRecord), and the column
// is not the equipment, which is shown only.
bool Editable(const PartyMember& member, std::size_t column);

// Whether `column` holds 体力 or 气力, before or after the slash: the value before the slash
// can be filled up to the one after it.
bool FillsUp(std::size_t column);

}  // namespace gamedata
