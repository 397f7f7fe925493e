// Runs the benchmarks, then prints the figures that line benchmarks up against each other:
// the cost of yielding to the window after every byte against the window's own pump, and the
// longest time the window went without processing its events.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef EDITOR_BENCH_WITH_QT
#include <QApplication>
#endif

namespace {

// Shows the runs through the reporter that Google Benchmark's own flags choose
// (--benchmark_format and the colour and table options) and keeps, by name, the real time of
// each run (the median where repetitions give aggregates) and every user counter.
class RecordingReporter : public benchmark::BenchmarkReporter {
 public:
  struct Figures {
    double realTimeNs = 0;
    std::map<std::string, double> counters;
  };

  RecordingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

  bool ReportContext(const Context& context) override {
    // The library sets the streams on this reporter only.
    display_->SetOutputStream(&GetOutputStream());
    display_->SetErrorStream(&GetErrorStream());
    return display_->ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      Figures& figures = byName_[run.run_name.str()];
      figures.realTimeNs = run.GetAdjustedRealTime() *
                           benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
    }
    display_->ReportRuns(runs);
  }

  void Finalize() override { display_->Finalize(); }

  // The comparisons follow the console table; any other format keeps standard output to
  // itself, so they go to standard error there.
  std::FILE* ComparisonStream() const {
    return dynamic_cast<const benchmark::ConsoleReporter*>(display_.get()) != nullptr ? stdout
                                                                                      : stderr;
  }

  const std::map<std::string, Figures>& ByName() const { return byName_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::map<std::string, Figures> byName_;
};

void PrintComparisons(const RecordingReporter& reporter) {
  const auto& byName = reporter.ByName();
  std::FILE* out = reporter.ComparisonStream();
  bool header = false;
  for (const auto& [name, figures] : byName) {
    const std::string prefix = "EditRoad/Literal/";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string size = name.substr(prefix.size());
    const auto window = byName.find("EditRoad/Window/" + size);
    if (window == byName.end() || window->second.realTimeNs <= 0) continue;
    if (!header) {
      std::fprintf(out, "\nYield after every byte against the window's pump (real time, ratio):\n");
      header = true;
    }
    std::fprintf(out, "  EditRoad/Literal/%s / EditRoad/Window/%s = %.0f\n", size.c_str(),
                 size.c_str(), figures.realTimeNs / window->second.realTimeNs);
  }
  const auto one = byName.find("BM_PartyWriteOneCharacter");
  const auto sixteen = byName.find("BM_PartyWriteSixteenCharacters");
  if (one != byName.end() && sixteen != byName.end() && one->second.realTimeNs > 0) {
    std::fprintf(out,
                 "\nSixteen characters' changes against one character's (real time, ratio): %.2f\n",
                 sixteen->second.realTimeNs / one->second.realTimeNs);
  }
  for (const auto& [name, figures] : byName) {
    const auto gap = figures.counters.find("max_gap_ms");
    if (gap == figures.counters.end()) continue;
    std::fprintf(out, "\nLongest time without event processing, %s: %.1f ms\n", name.c_str(),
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
