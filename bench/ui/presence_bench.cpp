// Which of the window's sixteen characters a 1 MiB save holds, as the window asks after every
// open and write: one pass over the save's HexText, against sixteen FindCharacter searches. The
// characters stand at the save's end, so each scan crosses the whole save. The fill 0xAA is the
// first byte of 武龙's game text, so there a name is compared at every byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/hex_text.h"
#include "gamedata/character.h"
#include "gamedata/character_presence.h"
#include "synthetic_game.h"
#include "ui/gbk_qt.h"
#include "ui/texts.h"

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const QString& name : ui::CharacterNames()) names.push_back(ui::ToGbk(name));
  return names;
}

codec::HexText SaveHex(const benchmark::State& state) {
  return codec::BytesToHexText(
      benchsupport::SyntheticSave(1024, static_cast<std::uint8_t>(state.range(0))));
}

void BM_PresentCharacters(benchmark::State& state) {
  const std::vector<std::string> names = Names();
  const codec::HexText saveHex = SaveHex(state);
  for (auto _ : state) {
    const std::vector<bool> present = gamedata::PresentCharacters(saveHex, names);
    if (std::count(present.begin(), present.end(), true) != 16) {
      state.SkipWithError("not all sixteen found");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}

void BM_SixteenSearches(benchmark::State& state) {
  const std::vector<std::string> names = Names();
  gamedata::EditorState editor;
  editor.saveHex = SaveHex(state);
  for (auto _ : state) {
    int found = 0;
    for (const std::string& name : names) found += gamedata::FindCharacter(editor, name) ? 1 : 0;
    if (found != 16) {
      state.SkipWithError("not all sixteen found");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}

}  // namespace

BENCHMARK(BM_SixteenSearches)
    ->Name("SixteenSearches/1MiB/fill")
    ->Arg(0x5A)
    ->Arg(0xAA)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentCharacters)
    ->Name("PresentCharacters/1MiB/fill")
    ->Arg(0x5A)
    ->Arg(0xAA)
    ->Unit(benchmark::kMillisecond);
