#pragma once

// Conversions between bytes and HexText: uppercase hexadecimal text, two characters per byte,
// high nibble first, no separators. Byte b of the data stands at characters 2b+1 and 2b+2
// (counting from 1). None of these operations fails: bad input is answered in the result.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/event_pump.h"

namespace codec {

using Bytes = std::vector<std::uint8_t>;
using HexText = std::string;

// Every byte as two uppercase hex digits. No bytes give the empty text.
// Calls `pump` as described in event_pump.h; `bytes` must stay alive and unchanged meanwhile.
HexText BytesToHexText(std::span<const std::uint8_t> bytes, const EventPump& pump = {});

// The text BytesToHexText gives for `bytes`, written over the first 2 * bytes.size() characters
// of `out`, which must hold that many; allocates nothing.
void WriteHexText(std::span<const std::uint8_t> bytes, std::span<char> out);

// Strict decoder, all or nothing. a-z count as A-Z; ASCII spaces (0x20) and GBK full-width
// spaces (A1 A1) are removed wherever they stand; an odd digit count is completed with a
// leading "0" ("AB7" gives 0A B7). Any other character that is not 0-9/A-F (tabs, line
// breaks, "G") makes the whole result empty. Empty or all-space text gives no bytes.
Bytes HexTextToBytes(std::string_view text);

// Lenient decoder, never fails: one byte per two characters, the last byte from a single
// character when the length is odd ("AB7" gives AB 07). Each pair is read like
// HexTextToInteger: characters that are not digits are skipped, so "ZZ" gives 00 and "1Z"
// and "Z1" give 01. Calls `pump` as described in event_pump.h.
Bytes HexPairsToBytes(std::string_view text, const EventPump& pump = {});

// The value of the last (rightmost) 16 hex digits of `text`, a-f accepted. Characters that
// are not digits are skipped and take no place ("12 34" gives 0x1234). No digits give 0.
std::uint64_t HexTextToInteger(std::string_view text);

// Hex8 of the low 32 bits, preceded by Hex8 of the high 32 bits when those are not all zero.
// With keepZeros false every leading "0" is dropped, so 0 gives the empty text. A negative
// 32-bit value widened with its sign gives 16 digits starting with FFFFFFFF.
std::string IntegerToHexText(std::int64_t value, bool keepZeros);

// Exactly 8 uppercase hex digits, leading zeros kept: 255 gives "000000FF".
std::string Hex8(std::uint32_t value);

// Reverses the byte order of a little-endian field. Exactly 8 characters: the four pairs in
// reverse order (AABBCCDD gives DDCCBBAA). Any other length: the last 2 characters followed by
// the first 2 (AABB gives BBAA, AB gives ABAB, AABBCC gives CCAA, empty gives empty).
std::string SwapHexByteOrder(std::string_view field);

}  // namespace codec
