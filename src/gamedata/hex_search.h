#pragma once

// Locating and cutting byte content in HexText, shared by the game-data operations.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

namespace gamedata {

// Index (from 0) of the first occurrence of `key` in `text` at or after `from` that begins on
// a byte boundary, that is at an even index. npos when there is none or `key` is empty.
inline std::size_t FindOnByteBoundary(std::string_view text, std::string_view key,
                                      std::size_t from = 0) {
  if (key.empty() || from > text.size()) return std::string_view::npos;
  // Hex digits repeat a lot ("5A5A...", "0000..."), which makes a first-character scan crawl;
  // Horspool skips by the key's length instead.
  const std::boyer_moore_horspool_searcher searcher(key.begin(), key.end());
  for (auto at = text.begin() + static_cast<std::ptrdiff_t>(from);;) {
    at = std::search(at, text.end(), searcher);
    if (at == text.end()) return std::string_view::npos;
    const auto index = static_cast<std::size_t>(at - text.begin());
    if (index % 2 == 0) return index;
    ++at;
  }
}

// Up to `count` characters of `text` from index `at`: fewer when the text ends within them,
// none when it ends before `at`.
inline std::string_view Slice(std::string_view text, std::size_t at, std::size_t count) {
  return at >= text.size() ? std::string_view() : text.substr(at, count);
}

}  // namespace gamedata
