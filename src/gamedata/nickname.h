#pragma once

// A nickname as the user types it, and the bytes the save's nickname field receives.

#include <cstddef>
#include <string>
#include <string_view>

namespace gamedata {

struct NicknameReading {
  enum class Status {
    kFits,
    kUnmappable,  // a character Big5 cannot hold, named in `character`
    kTooLong,     // more than the field's 8 bytes in Big5; `length` says how many
  };
  Status status = Status::kFits;
  std::string big5;        // kFits: the bytes to write, 0 to 8 of them, without a zero byte
  std::string character;   // kUnmappable: the first such character, GBK, as typed
  std::size_t length = 0;  // kTooLong: the Big5 length in bytes
};

// Converts a typed nickname (GBK, simplified or traditional characters; it ends at its first
// zero byte) as character names are converted for the search: to traditional characters, then
// to Big5. Refused: a character that Big5 cannot hold (the first one is named; bytes that are no
// GBK character count as one), or else a result longer than 8 bytes. The empty text fits, with
// no bytes.
NicknameReading ReadNicknameText(std::string_view typed);

}  // namespace gamedata
