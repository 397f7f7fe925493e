#include "gamedata/character_presence.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "codec/chinese_text.h"
#include "codec/hex_text.h"

namespace gamedata {
namespace {

constexpr std::uint8_t kNoDigit = 16;

// The value of an uppercase hex digit; kNoDigit for anything else. The keys are uppercase and a
// match is exact, so a lower-case digit can never begin one.
constexpr std::array<std::uint8_t, 256> kDigitValue = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNoDigit);
  for (int c = '0'; c <= '9'; ++c)
    values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c)
    values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
  return values;
}();

// The first four characters of a text (its first two bytes as HexText) as one number, so that
// most candidates are told apart without a call; 0 when the text is shorter.
std::uint32_t Head(std::string_view text, std::size_t at = 0) {
  std::uint32_t head = 0;
  if (at + sizeof head <= text.size()) std::memcpy(&head, text.data() + at, sizeof head);
  return head;
}

struct Candidate {
  std::uint32_t head;
  std::size_t name;
};

}  // namespace

std::vector<bool> PresentCharacters(std::string_view saveHex, std::span<const std::string> names,
                                    const codec::EventPump& pump) {
  std::vector<bool> present(names.size(), false);
  std::vector<codec::HexText> keys(names.size());
  // The names still to be found, by their first byte: at each byte of the save only the few
  // names that begin with it are compared.
  std::array<std::vector<Candidate>, 256> waitingByFirstByte;
  std::size_t waiting = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string game = codec::ToGameText(names[i]);
    if (game.empty()) continue;
    keys[i] =
        codec::BytesToHexText({reinterpret_cast<const std::uint8_t*>(game.data()), game.size()});
    waitingByFirstByte[static_cast<std::uint8_t>(game[0])].push_back({Head(keys[i]), i});
    ++waiting;
  }

  std::size_t untilPump = pump.Active() ? pump.everyBytes : 0;
  for (std::size_t at = 0; waiting > 0 && at + 1 < saveHex.size(); at += 2) {
    if (untilPump != 0 && --untilPump == 0) {
      pump.process();
      untilPump = pump.everyBytes;
    }
    const std::uint8_t high = kDigitValue[static_cast<unsigned char>(saveHex[at])];
    const std::uint8_t low = kDigitValue[static_cast<unsigned char>(saveHex[at + 1])];
    if (high == kNoDigit || low == kNoDigit) continue;
    std::vector<Candidate>& candidates = waitingByFirstByte[16 * high + low];
    if (candidates.empty()) continue;
    const std::uint32_t head = Head(saveHex, at);
    for (auto it = candidates.begin(); it != candidates.end();) {
      const std::string_view key = keys[it->name];
      if ((key.size() < sizeof head || head == it->head) &&
          saveHex.compare(at, key.size(), key) == 0) {
        present[it->name] = true;
        --waiting;
        it = candidates.erase(it);
      } else {
        ++it;
      }
    }
  }
  return present;
}

}  // namespace gamedata
