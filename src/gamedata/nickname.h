#pragma once

// A nickname as the user types it, and the bytes the save's nickname field receives.

#include <cstddef>
#include <string>
#include <string_view>

#include "gamedata/character.h"

namespace gamedata {

struct NicknameReading {
  enum class Status {
    kFits,
    kUnmappable,       // a character Big5 cannot hold, named in `character`
    kTooLong,          // more than the field's 8 bytes in Big5; `length` says how many
    kHoldsListedName,  // the bytes hold a name of the character list, entry `listedCharacter`
  };
  Status status = Status::kFits;
  std::string big5;        // kFits: the bytes to write, 0 to 8 of them, without a zero byte
  std::string character;   // kUnmappable: the first such character, GBK, as typed
  std::size_t length = 0;  // kTooLong: the Big5 length in bytes
  std::size_t listedCharacter = 0;  // kHoldsListedName: its index in kListedCharacters
};

// The Big5 bytes for a typed nickname (GBK, simplified or traditional characters; it ends at its
// first zero byte), made from the nickname the save holds now, `gameNickname` (Big5, up to its
// first zero byte; empty for none):
// - the characters of `gameNickname` the user left as they were keep their bytes: a typed
//   character stands for a character of the save when it is that character's simplified or
//   traditional form, and the longest run of such characters in order is kept;
// - any other typed character that Big5 holds as it is (traditional characters, and simplified
//   ones that are characters of their own there, such as 干 or 台) is written as typed;
// - the rest are mapped to traditional characters as names are for the search (with the words
//   they stand in), then converted.
// Refused, in this order: a character that Big5 cannot hold (the first one is named; bytes that
// are no GBK character count as one), a result longer than 8 bytes, a result whose bytes hold
// the name of one of the sixteen listed characters anywhere (the first of the list is named):
// the characters are found in the save by their names. The empty text fits, with no bytes.
NicknameReading ReadNicknameText(std::string_view typed, std::string_view gameNickname);

// The bytes the nickname `changes` sets is written as, over a record whose nickname is
// `gameNickname` (Big5): changes.gameNickname as they are, up to a zero byte, when set (a nickname
// taken from another save), refused as ReadNicknameText refuses a result (kTooLong,
// kHoldsListedName); otherwise ReadNicknameText(*changes.nickname, gameNickname). The empty
// reading when changes sets no nickname.
NicknameReading NicknameToWrite(const AttributeChanges& changes, std::string_view gameNickname);

}  // namespace gamedata
