#pragma once

// Shared set-up of the game-data tests: a game in the in-memory file system, opened in an
// EditorState, and short ways to write hex expectations.

#include <cstdint>
#include <filesystem>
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
