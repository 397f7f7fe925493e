#pragma once

// Locating and cutting byte content in HexText, shared by the game-data operations.

#include <cstddef>
#include <string_view>

namespace gamedata {

// Index (from 0) of the first occurrence of `key` in `text` at or after `from` that begins on
// a byte boundary, that is at an even index. npos when there is none or `key` is empty.
inline std::size_t FindOnByteBoundary(std::string_view text, std::string_view key,
                                      std::size_t from = 0) {
  if (key.empty()) return std::string_view::npos;
  for (std::size_t at = text.find(key, from); at != std::string_view::npos;
       at = text.find(key, at + 1)) {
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
