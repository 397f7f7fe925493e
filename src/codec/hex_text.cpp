#include "codec/hex_text.h"

#include <algorithm>
#include <array>

namespace codec {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::int8_t kNotDigit = -1;

// Digit value of every byte, or kNotDigit. The digit tests look at single bytes only.
constexpr std::array<std::int8_t, 256> kNibble = [] {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotDigit);
  for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) table[c] = static_cast<std::int8_t>(c - 'a' + 10);
  return table;
}();

// The two digits of every byte, so encoding is one table copy per byte.
constexpr std::array<std::array<char, 2>, 256> kPairs = [] {
  std::array<std::array<char, 2>, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = {kDigits[b >> 4], kDigits[b & 0xF]};
  return table;
}();

int Nibble(char c) { return kNibble[static_cast<std::uint8_t>(c)]; }

// Runs `convert(begin, end)` over [0, count) block by block, calling the pump after each of
// its strides. Without a pump the blocks are large and nothing is called, so the hot loops stay
// free of any per-byte check. Results are grown block by block too: a large result is then
// never zero-filled in one long stretch that would keep the window waiting.
template <typename Convert>
void InStrides(std::size_t count, const EventPump& pump, Convert convert) {
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  const bool pumping = pump.Active();
  const std::size_t stride = pumping ? pump.everyBytes : kBlock;
  for (std::size_t begin = 0; begin < count; begin += stride) {
    const std::size_t end = begin + std::min(stride, count - begin);
    convert(begin, end);
    if (pumping) pump.process();
  }
}

// One pair read the lenient way: the digits it holds, read as a number, low 8 bits.
std::uint8_t LenientPair(char high, char low) {
  const int h = Nibble(high);
  const int l = Nibble(low);
  if ((h | l) >= 0) return static_cast<std::uint8_t>((h << 4) | l);
  if (l >= 0) return static_cast<std::uint8_t>(l);
  if (h >= 0) return static_cast<std::uint8_t>(h);
  return 0;
}

// Decodes an even-length run of digits into `bytes`. Returns how many bytes were decoded before
// the first pair that holds a character that is not a digit.
std::size_t DecodeDigits(std::string_view digits, Bytes& bytes) {
  bytes.resize(digits.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int h = Nibble(digits[2 * i]);
    const int l = Nibble(digits[2 * i + 1]);
    if ((h | l) < 0) return i;
    bytes[i] = static_cast<std::uint8_t>((h << 4) | l);
  }
  return bytes.size();
}

constexpr char kSpace = 0x20;
constexpr char kFullWidthSpaceByte = static_cast<char>(0xA1);

}  // namespace

HexText BytesToHexText(std::span<const std::uint8_t> bytes, const EventPump& pump) {
  HexText text;
  text.reserve(bytes.size() * 2);
  InStrides(bytes.size(), pump, [&](std::size_t begin, std::size_t end) {
    text.resize(2 * end);
    char* out = text.data();
    for (std::size_t i = begin; i < end; ++i) {
      const auto& pair = kPairs[bytes[i]];
      out[2 * i] = pair[0];
      out[2 * i + 1] = pair[1];
    }
  });
  return text;
}

void WriteHexText(std::span<const std::uint8_t> bytes, std::span<char> out) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kPairs[bytes[i]][0];
    out[2 * i + 1] = kPairs[bytes[i]][1];
  }
}

Bytes HexTextToBytes(std::string_view text) {
  Bytes bytes;
  if (text.size() % 2 == 0) {
    // Text without spaces, the usual case, decodes in one pass.
    const std::size_t done = DecodeDigits(text, bytes);
    if (done == bytes.size()) return bytes;
    const std::string_view pair = text.substr(2 * done, 2);
    const char bad = Nibble(pair[0]) < 0 ? pair[0] : pair[1];
    if (bad != kSpace && bad != kFullWidthSpaceByte) return {};
  }

  // Removing the spaces first, then completing an odd count at the front, pairs the digits as
  // the text shows them once the spaces are gone.
  std::string digits;
  digits.reserve(text.size() + 1);
  digits.push_back('0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kSpace) continue;
    if (c == kFullWidthSpaceByte && i + 1 < text.size() && text[i + 1] == kFullWidthSpaceByte) {
      ++i;
      continue;
    }
    if (Nibble(c) < 0) return {};
    digits.push_back(c);
  }
  const std::string_view all(digits);
  DecodeDigits(all.size() % 2 == 0 ? all : all.substr(1), bytes);
  return bytes;
}

Bytes HexPairsToBytes(std::string_view text, const EventPump& pump) {
  Bytes bytes;
  bytes.reserve((text.size() + 1) / 2);
  const std::size_t whole = text.size() / 2;
  InStrides((text.size() + 1) / 2, pump, [&](std::size_t begin, std::size_t end) {
    bytes.resize(end);
    const std::size_t pairsEnd = std::min(end, whole);
    for (std::size_t i = begin; i < pairsEnd; ++i) {
      bytes[i] = LenientPair(text[2 * i], text[2 * i + 1]);
    }
    if (end > whole) {
      const int last = Nibble(text.back());
      bytes[whole] = static_cast<std::uint8_t>(last < 0 ? 0 : last);
    }
  });
  return bytes;
}

std::uint64_t HexTextToInteger(std::string_view text) {
  std::uint64_t value = 0;
  int places = 0;
  for (auto it = text.rbegin(); it != text.rend() && places < 16; ++it) {
    const int digit = Nibble(*it);
    if (digit < 0) continue;
    value |= static_cast<std::uint64_t>(digit) << (4 * places);
    ++places;
  }
  return value;
}

std::string Hex8(std::uint32_t value) {
  std::string text(8, '0');
  for (int place = 7; place >= 0; --place) {
    text[place] = kDigits[value & 0xF];
    value >>= 4;
  }
  return text;
}

std::string IntegerToHexText(std::int64_t value, bool keepZeros) {
  const auto bits = static_cast<std::uint64_t>(value);
  const auto high = static_cast<std::uint32_t>(bits >> 32);
  std::string text = Hex8(static_cast<std::uint32_t>(bits));
  if (high != 0) text.insert(0, Hex8(high));
  if (!keepZeros) text.erase(0, text.find_first_not_of('0'));
  return text;
}

std::string SwapHexByteOrder(std::string_view field) {
  if (field.size() == 8) {
    std::string swapped;
    swapped.reserve(8);
    for (int pair = 3; pair >= 0; --pair) swapped.append(field.substr(2 * pair, 2));
    return swapped;
  }
  std::string swapped(field.substr(field.size() < 2 ? 0 : field.size() - 2));
  swapped.append(field.substr(0, 2));
  return swapped;
}

}  // namespace codec
