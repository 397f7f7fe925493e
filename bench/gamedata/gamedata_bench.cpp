// The three game-data operations on a 1 MiB save with a full catalogue, on real files; the open
// also with the largest catalogue the editor takes; the listing of a save's backups; the list of
// a folder's saves and the comparison of two saves.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "codec/chinese_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamedata/save_comparison.h"
#include "gamedata/save_list.h"
#include "gamefixture/game_fixture.h"

namespace {

constexpr std::size_t kSaveBytes = 1 << 20;

// A game folder in a fresh temporary folder, removed at the end of the benchmark. A catalogue
// size larger than its 200 records makes the file that long with zero bytes that take no disk
// space.
class BenchGame {
 public:
  explicit BenchGame(std::uint64_t catalogueBytes = 0) {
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
    if (!folder) return;
    std::error_code error;
    if (catalogueBytes > 0) std::filesystem::resize_file(folder->catalogue, catalogueBytes, error);
    if (!error) savePath_ = folder->save;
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

// A save of `size` bytes and `count` backups of it named as the editor names them, in a fresh
// temporary folder. Each file is made at its size without writing it, so on most file systems
// a large one takes no disk space (a sparse file).
class BackupFolder {
 public:
  BackupFolder(int count, std::uint64_t size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "editor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    savePath_ = root_ / "save1.sav";
    Make(savePath_, size);
    const auto start = std::chrono::system_clock::now() - std::chrono::hours(24 * 365);
    for (int i = 0; i < count; ++i) {
      Make(gamedata::BackupPathFor(savePath_, start + std::chrono::minutes(i), 0), size);
    }
  }
  ~BackupFolder() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  BackupFolder(const BackupFolder&) = delete;
  BackupFolder& operator=(const BackupFolder&) = delete;

  const std::filesystem::path& SavePath() const { return savePath_; }

 private:
  static void Make(const std::filesystem::path& path, std::uint64_t size) {
    std::ofstream{path};
    std::filesystem::resize_file(path, size);
  }

  std::filesystem::path root_;
  std::filesystem::path savePath_;
};

// What 恢复备份 lists before its dialog opens: bench.range(0) backups of bench.range(1) bytes.
void BM_ListBackups(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const auto size = static_cast<std::uint64_t>(bench.range(1));
  const BackupFolder folder(count, size);
  for (auto _ : bench) {
    const auto backups = gamedata::ListBackups(gamedata::SystemFiles(), folder.SavePath(), size);
    if (backups.size() != static_cast<std::size_t>(count)) bench.SkipWithError("not all listed");
    benchmark::DoNotOptimize(backups.data());
  }
}
BENCHMARK(BM_ListBackups)
    ->ArgNames({"backups", "bytes"})
    ->Args({500, 2048})
    ->Args({8, static_cast<std::int64_t>(gamedata::kMaxFileBytes)})
    ->Unit(benchmark::kMillisecond);

// A save of `size` bytes holding 林冲 near its start and 晁盖 near its end, so a party read crosses
// all of it; `turn` sets the money and a level, so no two saves are alike.
codec::Bytes SpreadSave(std::size_t size, int turn) {
  gamefixture::SaveDescription save;
  save.size = size;
  save.fill = 0x5A;
  save.money = static_cast<std::uint32_t>(1000 + turn);
  gamefixture::CharacterDescription first;
  first.name = "林冲";
  first.level = static_cast<std::uint8_t>(turn % 99 + 1);
  save.characters.emplace_back(101, first);
  gamefixture::CharacterDescription last;
  last.name = "晁盖";
  last.level = 40;
  save.characters.emplace_back(size - 400, last);
  return gamefixture::BuildSave(save);
}

// `count` saves of `size` bytes named save1.sav, save2.sav... in a fresh temporary folder.
class SaveFolder {
 public:
  SaveFolder(int count, std::size_t size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "editor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    for (int i = 1; i <= count; ++i) {
      const codec::Bytes bytes = SpreadSave(size, i);
      std::ofstream(root_ / ("save" + std::to_string(i) + ".sav"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
  }
  ~SaveFolder() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  std::filesystem::path SavePath(int number) const {
    return root_ / ("save" + std::to_string(number) + ".sav");
  }

 private:
  std::filesystem::path root_;
};

// 存档一览 as it first appears: bench.range(0) saves of bench.range(1) bytes, each read once.
void BM_ListSaves(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const SaveFolder folder(count, static_cast<std::size_t>(bench.range(1)));
  for (auto _ : bench) {
    const gamedata::SaveList list =
        gamedata::ListSaves(gamedata::SystemFiles(), folder.SavePath(1));
    if (list.rows.size() != static_cast<std::size_t>(count) ||
        list.rows.back().summary.characters != 2) {
      bench.SkipWithError("not all read");
    }
    benchmark::DoNotOptimize(list.rows.data());
  }
}
BENCHMARK(BM_ListSaves)
    ->ArgNames({"saves", "bytes"})
    ->Args({20, 1 << 20})
    ->Args({1000, 2048})
    ->Unit(benchmark::kMillisecond);

// The list following the folder when nothing changed: the folder is listed, no save is read.
void BM_ListSavesAgain(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const SaveFolder folder(count, static_cast<std::size_t>(bench.range(1)));
  const gamedata::SaveList first = gamedata::ListSaves(gamedata::SystemFiles(), folder.SavePath(1));
  for (auto _ : bench) {
    const gamedata::SaveList list =
        gamedata::ListSaves(gamedata::SystemFiles(), folder.SavePath(1), first);
    if (list.rows.size() != static_cast<std::size_t>(count)) bench.SkipWithError("not listed");
    benchmark::DoNotOptimize(list.rows.data());
  }
}
BENCHMARK(BM_ListSavesAgain)
    ->ArgNames({"saves", "bytes"})
    ->Args({1000, 2048})
    ->Unit(benchmark::kMillisecond);

// 比较 of a save that is not in the list (a backup): the open save's text is in memory, the other
// is read from its file, and the two parties are compared.
void BM_CompareSaves(benchmark::State& bench) {
  const SaveFolder folder(2, kSaveBytes);
  const std::string openHex = codec::BytesToHexText(SpreadSave(kSaveBytes, 1));
  for (auto _ : bench) {
    const gamedata::SaveContent other =
        gamedata::ReadSaveFile(gamedata::SystemFiles(), folder.SavePath(2));
    const gamedata::SaveComparison comparison = gamedata::CompareParties(
        gamedata::ReadParty(openHex), gamedata::SaveMoney(openHex), other.party, other.money);
    if (!comparison.money || comparison.characters.size() != 1) {
      bench.SkipWithError("not compared");
    }
    benchmark::DoNotOptimize(comparison.characters.data());
  }
}
BENCHMARK(BM_CompareSaves)->Unit(benchmark::kMillisecond);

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

// The same open with the largest catalogue the editor takes: its 200 records, then zero bytes
// up to 256 MiB. Only the records are read.
void BM_OpenSaveLongCatalogue(benchmark::State& bench) {
  const BenchGame game(gamedata::kMaxFileBytes);
  for (auto _ : bench) {
    gamedata::EditorState state;
    const gamedata::OpenSaveResult result = gamedata::OpenSave(state, game.SavePath());
    if (result.entries.size() != gamedata::kCatalogueEntries) bench.SkipWithError("open failed");
    benchmark::DoNotOptimize(state.saveHex.data());
  }
}
BENCHMARK(BM_OpenSaveLongCatalogue)->Unit(benchmark::kMillisecond);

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
