#include "gamedata/character_presence.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "codec/chinese_text.h"
#include "codec/hex_text.h"
#include "gamedata/character.h"

namespace gamedata {
namespace {

// Two characters of a text as one number, as they lie in memory.
std::uint16_t Pair(const char* at) {
  std::uint16_t pair = 0;
  std::memcpy(&pair, at, sizeof pair);
  return pair;
}

// The first four characters of a text (its first two bytes as HexText) as one number, so that
// most candidates are told apart without a call; 0 when the text is shorter.
std::uint32_t Head(std::string_view text, std::size_t at = 0) {
  std::uint32_t head = 0;
  if (at + sizeof head <= text.size()) std::memcpy(&head, text.data() + at, sizeof head);
  return head;
}

struct Candidate {
  std::uint32_t head;  // Head of the key; 0 for a key shorter than four characters
  std::size_t name;
};

// Where each of `names`, already in the game's bytes, begins in `saveHex` as PresentCharacters
// finds it: a position of the text, nullopt when it is not there.
std::vector<std::optional<std::size_t>> GameNamePlaces(std::string_view saveHex,
                                                       std::span<const std::string_view> names,
                                                       const codec::EventPump& pump) {
  std::vector<std::optional<std::size_t>> places(names.size());
  std::vector<codec::HexText> keys(names.size());
  // The names still to be found, grouped by their first byte, and for each pair of characters
  // the group (counted from 1) whose first byte they spell: at each byte of the save one look-up
  // says whether any name may begin there, and only those are compared. A match is exact, so
  // only the uppercase digits the keys are made of can begin one.
  std::vector<std::vector<Candidate>> groups;
  std::vector<std::uint16_t> groupOfPair(std::size_t{1} << 16, 0);
  std::size_t waiting = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view game = names[i];
    if (game.empty()) continue;
    keys[i] =
        codec::BytesToHexText({reinterpret_cast<const std::uint8_t*>(game.data()), game.size()});
    std::uint16_t& group = groupOfPair[Pair(keys[i].data())];
    if (group == 0) {
      groups.emplace_back();
      group = static_cast<std::uint16_t>(groups.size());
    }
    groups[group - 1].push_back({Head(keys[i]), i});
    ++waiting;
  }

  std::size_t untilPump = pump.Active() ? pump.everyBytes : 0;
  for (std::size_t at = 0; waiting > 0 && at + 1 < saveHex.size(); at += 2) {
    if (untilPump != 0 && --untilPump == 0) {
      pump.process();
      untilPump = pump.everyBytes;
    }
    const std::uint16_t group = groupOfPair[Pair(saveHex.data() + at)];
    if (group == 0) continue;
    std::vector<Candidate>& candidates = groups[group - 1];
    const std::uint32_t head = Head(saveHex, at);
    for (auto it = candidates.begin(); it != candidates.end();) {
      if ((it->head == head || it->head == 0) &&
          saveHex.compare(at, keys[it->name].size(), keys[it->name]) == 0 &&
          !InListedNickname(saveHex, at)) {
        places[it->name] = at;
        --waiting;
        it = candidates.erase(it);
      } else {
        ++it;
      }
    }
  }
  return places;
}

std::vector<bool> Found(const std::vector<std::optional<std::size_t>>& places) {
  std::vector<bool> found(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) found[i] = places[i].has_value();
  return found;
}

}  // namespace

std::vector<bool> PresentCharacters(std::string_view saveHex, std::span<const std::string> names,
                                    const codec::EventPump& pump) {
  std::vector<std::string> gameNames;
  gameNames.reserve(names.size());
  for (const std::string& name : names) gameNames.push_back(codec::ToGameText(name));
  const std::vector<std::string_view> views(gameNames.begin(), gameNames.end());
  return Found(GameNamePlaces(saveHex, views, pump));
}

CharacterPlaces ListedCharacterPlaces(std::string_view saveHex, const codec::EventPump& pump) {
  const std::vector<std::optional<std::size_t>> found =
      GameNamePlaces(saveHex, kListedCharacters, pump);
  CharacterPlaces places{};
  std::copy(found.begin(), found.end(), places.begin());
  return places;
}

}  // namespace gamedata
