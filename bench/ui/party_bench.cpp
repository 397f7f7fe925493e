// The party table on a 1 MiB save of sixteen characters: from the menu command 队伍一览 until the
// table shows, through the real window; the party read in one pass; and a write of all sixteen
// characters' changes against a write of one character's, both on real files.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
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

// A synthetic game of 1 MiB in a temporary folder, removed at the end.
class PartyGame {
 public:
  PartyGame()
      : root_(fs::temp_directory_path() /
              ("party-bench-" + std::to_string(std::random_device{}()))),
        savePath_(benchsupport::WriteSyntheticGame(root_, 1024)) {}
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

void BM_PartyTableAppears(benchmark::State& state) {
  const PartyGame game;
  gamedata::EditorState editor;
  // The save is opened through Open, never the dialog; no question or message comes.
  benchsupport::ScriptedPrompts prompts({});
  ui::MainWindow window(editor, prompts);
  window.Open(QString::fromStdString(game.SavePath().string()));
  QAction* command = window.findChild<QMenu*>(QStringLiteral("菜单"))->actions().at(3);
  if (!command->isEnabled()) state.SkipWithError("the save did not open");
  for (auto _ : state) {
    command->trigger();
    auto* table = window.findChild<ui::PartyDialog*>();
    QCoreApplication::processEvents();
    if (table == nullptr || !table->isVisible()) {
      state.SkipWithError("no table shown");
      break;
    }
    state.PauseTiming();
    table->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PartyTableAppears)->Unit(benchmark::kMillisecond);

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
