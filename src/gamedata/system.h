#pragma once

// What the game data asks of the operating system besides file access. system_posix.cpp is
// the implementation for Linux, system_win32.cpp the one for Windows.

#include <cstddef>
#include <ctime>
#include <string_view>

namespace gamedata {

// `when` as a local calendar date and time.
std::tm LocalTime(std::time_t when);

// The index of the first occurrence of `needle` in `haystack`, or npos. Linear in the sizes
// of both, whatever they hold: hex digits repeat a lot ("5A5A...", "0000..."), which makes a
// first-character scan or a skip table crawl. `needle` is not empty.
std::size_t FindBytes(std::string_view haystack, std::string_view needle);

}  // namespace gamedata
