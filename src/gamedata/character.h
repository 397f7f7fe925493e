#pragma once

// The save format as far as the editor knows it, and FindCharacter.
//
// Save: the party's money is an unsigned 32-bit little-endian value at byte offset 27. A
// character record is 196 bytes at no fixed offset and begins with the character's name in
// Big5; the fields below are offsets within it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/event_pump.h"
#include "gamedata/editor_state.h"

namespace gamedata {

inline constexpr std::size_t kRecordBytes = 196;
inline constexpr std::size_t kRecordHexLength = 2 * kRecordBytes;
inline constexpr std::size_t kMoneyOffset = 27;
// Record offsets of the seven equipment slots: weapon, clothes, hat, items 1 to 4.
inline constexpr std::array<std::size_t, 7> kSlotOffsets = {126, 136, 146, 156, 166, 176, 186};
inline constexpr std::size_t kSlotBytes = 10;

// The decoded values of one character, and the party's money.
struct CharacterView {
  std::uint32_t money = 0;
  std::string nickname;  // GBK, simplified characters
  unsigned level = 0;
  unsigned experienceFirst = 0;
  unsigned experienceSecond = 0;
  unsigned strengthFirst = 0;
  unsigned strengthSecond = 0;
  unsigned energyFirst = 0;
  unsigned energySecond = 0;
  unsigned attack = 0;
  unsigned defence = 0;
  unsigned hit = 0;
  unsigned agility = 0;
  unsigned critical = 0;
  // Low byte of each slot's item number: weapon, clothes, hat, items 1 to 4. 0 is no item.
  std::array<unsigned, 7> slotItemNumbers{};
};

// Finds the character `name` (GBK, simplified, as the character list shows it) in
// state.saveHex: the first occurrence of its Big5 bytes that begins on a byte boundary.
// On success recordHex becomes the 392 characters from there (fewer when the save ends
// sooner; fields beyond its end read as 0, the nickname as empty, and a multi-byte field cut
// short keeps the bytes it still has, low byte first) and the view is returned. The money is
// read the same way from a save shorter than 31 bytes.
// An empty name, an empty save or no occurrence give nullopt and leave the state unchanged.
std::optional<CharacterView> FindCharacter(EditorState& state, std::string_view name,
                                           const codec::EventPump& pump = {});

}  // namespace gamedata
