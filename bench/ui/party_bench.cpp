// The party table on saves of sixteen characters: from the menu command 队伍一览 until the table
// shows, and a write of all sixteen characters' levels through the table's 修改, through the real
// window on 1 MiB and 100 MiB; the party read in one pass; and a write of all sixteen characters'
// changes against a write of one character's, both on real files.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QVariant>
#include <filesystem>
#include <memory>
#include <random>

#include "codec/hex_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamedata/party.h"
#include "scripted_prompts.h"
#include "synthetic_game.h"
#include "ui/main_window.h"
#include "ui/party_dialog.h"

namespace {

namespace fs = std::filesystem;

// A synthetic game with a save of `kib` KiB in a temporary folder, removed at the end.
class PartyGame {
 public:
  explicit PartyGame(std::size_t kib = 1024)
      : root_(fs::temp_directory_path() /
              ("party-bench-" + std::to_string(std::random_device{}()))),
        savePath_(benchsupport::WriteSyntheticGame(root_, kib)) {}
  ~PartyGame() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  PartyGame(const PartyGame&) = delete;
  PartyGame& operator=(const PartyGame&) = delete;

  const fs::path& SavePath() const { return savePath_; }

 private:
  fs::path root_;
  fs::path savePath_;
};

// The real window with the save of `game` open; the save is opened through Open, never the
// dialog, and every message is printed.
class PartyWindow {
 public:
  explicit PartyWindow(const PartyGame& game) : prompts_({}), window_(editor_, prompts_) {
    window_.Open(QString::fromStdString(game.SavePath().string()));
  }

  // 队伍一览, or null when the save did not open.
  QAction* PartyCommand() {
    QAction* command = window_.findChild<QMenu*>(QStringLiteral("菜单"))->actions().at(3);
    return command->isEnabled() ? command : nullptr;
  }

  // The table after 队伍一览, or null when none shows.
  ui::PartyDialog* OpenTable() {
    PartyCommand()->trigger();
    auto* table = window_.findChild<ui::PartyDialog*>();
    QCoreApplication::processEvents();
    return table != nullptr && table->isVisible() ? table : nullptr;
  }

  void CloseTable(ui::PartyDialog& table) {
    table.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  gamedata::EditorState editor_;
  benchsupport::ScriptedPrompts prompts_;
  ui::MainWindow window_;
};

void BM_PartyTableAppears(benchmark::State& state) {
  const PartyGame game(static_cast<std::size_t>(state.range(0)));
  PartyWindow window(game);
  if (window.PartyCommand() == nullptr) state.SkipWithError("the save did not open");
  for (auto _ : state) {
    ui::PartyDialog* table = window.OpenTable();
    if (table == nullptr) {
      state.SkipWithError("no table shown");
      break;
    }
    state.PauseTiming();
    window.CloseTable(*table);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PartyTableAppears)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("KiB")
    ->Arg(1024)
    ->Arg(100 * 1024);

// The level of every character, a new one each round, into the table; timed is the table's 修改:
// the report, the write and everything the window shows after it.
void BM_PartyTableWritesSixteen(benchmark::State& state) {
  const PartyGame game(static_cast<std::size_t>(state.range(0)));
  PartyWindow window(game);
  ui::PartyDialog* table = window.PartyCommand() != nullptr ? window.OpenTable() : nullptr;
  if (table == nullptr) {
    state.SkipWithError("no table shown");
    return;
  }
  auto* modify = table->findChild<QPushButton*>(QStringLiteral("按钮_修改"));
  constexpr int kLevelColumn = 1;
  unsigned round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int row = 0; row < static_cast<int>(gamedata::kPartySize); ++row) {
      table->Take(row, kLevelColumn, QVariant(1 + round % 200), false);
    }
    state.ResumeTiming();
    modify->click();
    if (!table->Choices().Empty()) {
      state.SkipWithError("the write left choices unwritten");
      break;
    }
  }
}
BENCHMARK(BM_PartyTableWritesSixteen)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("KiB")
    ->Arg(1024)
    ->Arg(100 * 1024);

void BM_ReadParty(benchmark::State& state) {
  const codec::HexText saveHex = codec::BytesToHexText(benchsupport::SyntheticSave(1024));
  for (auto _ : state) {
    const gamedata::Party party = gamedata::ReadParty(saveHex);
    if (!party.back().present) state.SkipWithError("not all sixteen found");
    benchmark::DoNotOptimize(party);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_ReadParty)->Unit(benchmark::kMillisecond);

// Writes of changes to the save's characters: `characters` of them, each its level and an item.
void PartyWrite(benchmark::State& state, std::size_t characters) {
  const PartyGame game;
  gamedata::EditorState editor;
  if (!gamedata::OpenSave(editor, game.SavePath()).Succeeded()) state.SkipWithError("no open");
  unsigned round = 0;
  for (auto _ : state) {
    ++round;
    gamedata::PartyChanges changes;
    for (std::size_t character = 0; character < characters; ++character) {
      changes.characters[character].attributes.level = round % 256;
      changes.characters[character].itemSelections[0] = static_cast<int>(round % 200);
    }
    if (!gamedata::ApplyPartyChanges(editor, changes).Written()) {
      state.SkipWithError("write failed");
      break;
    }
  }
}

void BM_PartyWriteOneCharacter(benchmark::State& state) { PartyWrite(state, 1); }
void BM_PartyWriteSixteenCharacters(benchmark::State& state) {
  PartyWrite(state, gamedata::kPartySize);
}
BENCHMARK(BM_PartyWriteOneCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartyWriteSixteenCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
