#pragma once

// Locating and cutting byte content in HexText, shared by the game-data operations.

#include <cstddef>
#include <string_view>

#include "gamedata/system.h"

namespace gamedata {

// Index (from 0) of the first occurrence of `key` in `text` at or after `from` that begins on
// a byte boundary, that is at an even index. npos when there is none or `key` is empty.
inline std::size_t FindOnByteBoundary(std::string_view text, std::string_view key,
                                      std::size_t from = 0) {
  if (key.empty() || from > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + key.size() <= text.size(); ++at) {
    const std::size_t found = FindBytes(text.substr(at), key);
    if (found == std::string_view::npos) return std::string_view::npos;
    at += found;
    if (at % 2 == 0) return at;
  }
  return std::string_view::npos;
}

// Up to `count` characters of `text` from index `at`: fewer when the text ends within them,
// none when it ends before `at`.
inline std::string_view Slice(std::string_view text, std::size_t at, std::size_t count) {
  return at >= text.size() ? std::string_view() : text.substr(at, count);
}

}  // namespace gamedata
