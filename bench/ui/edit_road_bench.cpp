// The whole edit road (OpenSave, FindCharacter, ApplyChanges) on synthetic saves with a full
// catalogue, once with the window's own event pump and once yielding to Qt after every byte,
// and the longest time the window's pump leaves events waiting while a large file converts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "codec/hex_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "synthetic_game.h"
#include "ui/gbk_qt.h"
#include "ui/qt_event_pump.h"
#include "ui/texts.h"

namespace {

namespace fs = std::filesystem;

// A synthetic game in a temporary folder, removed at the end.
class SyntheticGame {
 public:
  explicit SyntheticGame(std::size_t kib)
      : root_(fs::temp_directory_path() /
              ("edit-road-" + std::to_string(kib) + "-" + std::to_string(std::random_device{}()))),
        savePath_(benchsupport::WriteSyntheticGame(root_, kib)) {}
  ~SyntheticGame() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  SyntheticGame(const SyntheticGame&) = delete;
  SyntheticGame& operator=(const SyntheticGame&) = delete;

  const fs::path& SavePath() const { return savePath_; }

  // Backups pile up, one per open and write; they are no part of what is measured next.
  void RemoveBackups() const {
    for (const auto& entry : fs::directory_iterator(savePath_.parent_path())) {
      if (entry.path().extension() == ".bak") fs::remove(entry.path());
    }
  }

 private:
  fs::path root_;
  fs::path savePath_;
};

const SyntheticGame& GameOf(std::size_t kib) {
  static std::map<std::size_t, std::unique_ptr<SyntheticGame>> games;
  auto& game = games[kib];
  if (!game) game = std::make_unique<SyntheticGame>(kib);
  return *game;
}

codec::EventPump LiteralPump() {
  return codec::EventPump{[] { QCoreApplication::processEvents(); }, 1};
}

void EditRoad(benchmark::State& state, const codec::EventPump& pump) {
  const SyntheticGame& game = GameOf(static_cast<std::size_t>(state.range(0)));
  const std::string name = ui::ToGbk(ui::CharacterNames().constLast());
  int money = 0;
  for (auto _ : state) {
    gamedata::EditorState editor;
    const auto opened = gamedata::OpenSave(editor, game.SavePath(), pump);
    const auto found = gamedata::FindCharacter(editor, name, pump);
    const auto written =
        gamedata::ApplyChanges(editor,
                               gamedata::Changes{.itemSelections = {0, 1, -1, -1},
                                                 .moneyText = std::to_string(++money % 1000)},
                               pump);
    if (!opened.Succeeded() || !found || !written.Written()) {
      state.SkipWithError("the edit road failed");
      break;
    }
    state.PauseTiming();
    game.RemoveBackups();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 1024);
}

void BM_EditRoadWindow(benchmark::State& state) { EditRoad(state, ui::MakeQtEventPump()); }
void BM_EditRoadLiteral(benchmark::State& state) { EditRoad(state, LiteralPump()); }

// Converts 64 MiB with the window's pump while a zero-interval timer notes every moment Qt
// processes events; reports the longest stretch between two such moments.
void BM_PumpGap(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  codec::Bytes bytes(size);
  std::mt19937 random(7);
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<std::uint8_t>(random()); });

  double longestMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestNs = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      longestNs = std::max(longestNs, now - lastNs);
      lastNs = now;
    });
    tick.start();
    clock.start();
    benchmark::DoNotOptimize(codec::BytesToHexText(bytes, ui::MakeQtEventPump()));
    longestNs = std::max(longestNs, clock.nsecsElapsed() - lastNs);
    longestMs = std::max(longestMs, static_cast<double>(longestNs) / 1e6);
  }
  state.counters["max_gap_ms"] = longestMs;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

}  // namespace

BENCHMARK(BM_EditRoadWindow)
    ->Name("EditRoad/Window")
    ->Arg(64)
    ->Arg(1024)
    ->Arg(16384)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditRoadLiteral)
    ->Name("EditRoad/Literal")
    ->Arg(64)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PumpGap)->Name("PumpGap/MiB")->Arg(64)->Iterations(3)->Unit(benchmark::kMillisecond);
