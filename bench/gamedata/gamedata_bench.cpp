// The three game-data operations on a 1 MiB save with a full catalogue, on real files.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "codec/chinese_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamefixture/game_fixture.h"

namespace {

constexpr std::size_t kSaveBytes = 1 << 20;

// A game folder in a fresh temporary folder, removed at the end of the benchmark.
class BenchGame {
 public:
  BenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "editor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    gamefixture::SaveDescription save;
    save.size = kSaveBytes;
    save.fill = 0x5A;
    save.money = 99999;
    gamefixture::CharacterDescription first;
    first.name = "林冲";
    save.characters.emplace_back(4097, first);
    // The last character sits near the end, so a search crosses the whole save.
    gamefixture::CharacterDescription last;
    last.name = "晁盖";
    last.level = 40;
    save.characters.emplace_back(kSaveBytes - 1000, last);
    const auto folder = gamefixture::WriteGameFolder(
        root_, gamefixture::BuildSave(save),
        gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
    if (folder) savePath_ = folder->save;
  }
  ~BenchGame() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  const std::filesystem::path& SavePath() const { return savePath_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path savePath_;
};

const std::string& LastName() {
  static const std::string name =
      codec::ConvertCodePage("晁盖", codec::kCodePageUtf8, codec::kCodePageGbk);
  return name;
}

void BM_OpenSave(benchmark::State& bench) {
  const BenchGame game;
  for (auto _ : bench) {
    gamedata::EditorState state;
    const gamedata::OpenSaveResult result = gamedata::OpenSave(state, game.SavePath());
    if (result.entries.size() != gamedata::kCatalogueEntries) bench.SkipWithError("open failed");
    benchmark::DoNotOptimize(state.saveHex.data());
  }
}
BENCHMARK(BM_OpenSave)->Unit(benchmark::kMillisecond);

void BM_FindCharacter(benchmark::State& bench) {
  const BenchGame game;
  gamedata::EditorState state;
  if (!gamedata::OpenSave(state, game.SavePath()).Succeeded()) bench.SkipWithError("open failed");
  for (auto _ : bench) {
    const auto view = gamedata::FindCharacter(state, LastName());
    if (!view) bench.SkipWithError("not found");
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_FindCharacter)->Unit(benchmark::kMillisecond);

void BM_ApplyChanges(benchmark::State& bench) {
  const BenchGame game;
  gamedata::EditorState state;
  if (!gamedata::OpenSave(state, game.SavePath()).Succeeded()) bench.SkipWithError("open failed");
  int money = 0;
  for (auto _ : bench) {
    // As in the window, each write starts from a pick of the character as the save now holds it.
    bench.PauseTiming();
    if (!gamedata::FindCharacter(state, LastName())) bench.SkipWithError("not found");
    bench.ResumeTiming();
    ++money;
    const gamedata::WriteResult result =
        gamedata::ApplyChanges(state, gamedata::Changes{.itemSelections = {money % 200, -1, 7, -1},
                                                        .moneyText = std::to_string(money)});
    if (!result.Written()) bench.SkipWithError("write failed");
  }
}
BENCHMARK(BM_ApplyChanges)->Unit(benchmark::kMillisecond);

// A 1 MiB file of Big5 text whose only zero byte is its last, chosen as the catalogue: each
// name must stop at the end of its record rather than run on through the whole file.
void BM_DecodeCatalogueWithoutZeroBytes(benchmark::State& bench) {
  const std::string big5 = codec::ToGameText(
      codec::ConvertCodePage("林冲武龙", codec::kCodePageUtf8, codec::kCodePageGbk));
  codec::Bytes catalogue;
  while (catalogue.size() < kSaveBytes) catalogue.insert(catalogue.end(), big5.begin(), big5.end());
  catalogue.resize(kSaveBytes);
  catalogue.back() = 0;
  for (auto _ : bench) {
    const auto entries = gamedata::DecodeCatalogue(codec::BytesToHexText(catalogue));
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_DecodeCatalogueWithoutZeroBytes)->Unit(benchmark::kMillisecond);

}  // namespace
