#pragma once

// Shared set-up of the game-data tests: a game in the in-memory file system, opened in an
// EditorState, and short ways to write hex expectations.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "gamedata/editor_state.h"
#include "gamefixture/game_fixture.h"
#include "support/fake_files.h"

namespace gamedata {

inline std::string Hex(std::span<const std::uint8_t> bytes) { return codec::BytesToHexText(bytes); }

inline std::string Hex(std::string_view text) {
  return codec::BytesToHexText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// UTF-8 path text written with "/" as this system writes it: with "\" on Windows.
inline std::string Native(std::string_view text) {
  return codec::PathToUtf8(codec::PathFromUtf8(text));
}

inline constexpr std::string_view kSavePath = "/game/Save/save1.sav";
inline constexpr std::string_view kCataloguePath = "/game/Data/Goods.dab";

// The moment the local clock shows the given date and time (the first of two, when the clocks
// went back).
inline std::chrono::system_clock::time_point LocalTimePoint(int year, int month, int day, int hour,
                                                            int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// A clock for EditorState::clock that always tells `when`.
inline std::function<std::chrono::system_clock::time_point()> FixedClock(
    std::chrono::system_clock::time_point when) {
  return [when] { return when; };
}

// A save with two characters, for the tests that need any ordinary one: 林冲 at byte 301 and
// 武龙 at byte 1001, money 5000.
gamefixture::SaveDescription TwoCharacterSave();

// The full 200-item catalogue of NumberedItems, with header.
gamefixture::Bytes FullCatalogue();

// An EditorState on a FakeFiles holding the game at /game.
struct FakeGame {
  testsupport::FakeFiles files;
  EditorState state;

  FakeGame() { state.files = &files; }
  FakeGame(const FakeGame&) = delete;
  FakeGame& operator=(const FakeGame&) = delete;

  void PutGame(const gamefixture::Bytes& save, const gamefixture::Bytes& catalogue) {
    files.Put(std::filesystem::path(kSavePath), save);
    files.Put(std::filesystem::path(kCataloguePath), catalogue);
  }
  // The save as the file system holds it; empty when there is none.
  gamefixture::Bytes SaveOnDisk() const {
    return files.Content(std::filesystem::path(kSavePath)).value_or(gamefixture::Bytes{});
  }
};

}  // namespace gamedata
