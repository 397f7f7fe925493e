#pragma once

// Which of the characters a save holds, found in one pass over the save instead of one search
// per name.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/event_pump.h"
#include "gamedata/character.h"

namespace gamedata {

// For each of `names` (GBK, simplified, as the character list shows them): true exactly when
// FindCharacter would find that name in `saveHex`, that is when its Big5 bytes occur there on a
// byte boundary outside the nickname of a listed character's record. An empty name, an empty save
// and a save cut short inside the name give false; the same name given twice gets the same answer
// twice. Reads `saveHex` once, whatever the number of names, and stops as soon as all are found.
// Calls `pump` as described in event_pump.h, counting the save's bytes.
std::vector<bool> PresentCharacters(std::string_view saveHex, std::span<const std::string> names,
                                    const codec::EventPump& pump = {});

// For each entry of the character list, in list order, where its record lies in a save's text:
// the position in the text (twice the byte offset), or nullopt when the save does not hold it.
using CharacterPlaces = std::array<std::optional<std::size_t>, kListedCharacters.size()>;

// Where FindListedCharacter would find each entry of the character list in `saveHex`. Reads the
// save once, as PresentCharacters does.
CharacterPlaces ListedCharacterPlaces(std::string_view saveHex, const codec::EventPump& pump = {});

}  // namespace gamedata
