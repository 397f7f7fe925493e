#pragma once

// Locating and cutting byte content in HexText, shared by the game-data operations.

#include <string.h>

#include <cstddef>
#include <string_view>

namespace gamedata {

// Index (from 0) of the first occurrence of `key` in `text` at or after `from` that begins on
// a byte boundary, that is at an even index. npos when there is none or `key` is empty.
inline std::size_t FindOnByteBoundary(std::string_view text, std::string_view key,
                                      std::size_t from = 0) {
  if (key.empty() || from > text.size()) return std::string_view::npos;
  // Hex digits repeat a lot ("5A5A...", "0000..."), which makes a first-character scan or a
  // skip table crawl; the C library's memmem stays linear whatever the text and the key.
  for (std::size_t at = from; at + key.size() <= text.size(); ++at) {
    const void* found = ::memmem(text.data() + at, text.size() - at, key.data(), key.size());
    if (found == nullptr) return std::string_view::npos;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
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
