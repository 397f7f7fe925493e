// Runs the benchmarks, then prints the figures that line benchmarks up against each other:
// the cost of yielding to the window after every byte against the window's own pump, and the
// longest time the window went without processing its events.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#ifdef EDITOR_BENCH_WITH_QT
#include <QApplication>
#endif

namespace {

// Keeps the real time of each run (the median where repetitions give aggregates) and every
// user counter, by name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double realTimeNs = 0;
    std::map<std::string, double> counters;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      Figures& figures = byName_[run.run_name.str()];
      figures.realTimeNs = run.GetAdjustedRealTime() *
                           benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::map<std::string, Figures>& ByName() const { return byName_; }

 private:
  std::map<std::string, Figures> byName_;
};

void PrintComparisons(const RecordingReporter& reporter) {
  const auto& byName = reporter.ByName();
  bool header = false;
  for (const auto& [name, figures] : byName) {
    const std::string prefix = "EditRoad/Literal/";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string size = name.substr(prefix.size());
    const auto window = byName.find("EditRoad/Window/" + size);
    if (window == byName.end() || window->second.realTimeNs <= 0) continue;
    if (!header) {
      std::printf("\nYield after every byte against the window's pump (real time, ratio):\n");
      header = true;
    }
    std::printf("  EditRoad/Literal/%s / EditRoad/Window/%s = %.0f\n", size.c_str(), size.c_str(),
                figures.realTimeNs / window->second.realTimeNs);
  }
  for (const auto& [name, figures] : byName) {
    const auto gap = figures.counters.find("max_gap_ms");
    if (gap == figures.counters.end()) continue;
    std::printf("\nLongest time without event processing, %s: %.1f ms\n", name.c_str(),
                gap->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef EDITOR_BENCH_WITH_QT
  // The window's pump needs a running Qt application; no screen is needed for it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintComparisons(reporter);
  benchmark::Shutdown();
  return 0;
}
