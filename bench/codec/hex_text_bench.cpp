// Throughput of the byte conversions on 1 MiB of random bytes, with no event pump and with a
// counting pump at the window's stride. Bytes processed are input bytes.
#include <benchmark/benchmark.h>

#include <random>

#include "codec/hex_text.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

const codec::Bytes& RandomBytes() {
  static const codec::Bytes bytes = [] {
    std::mt19937 random(1);
    codec::Bytes b(kMiB);
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    return b;
  }();
  return bytes;
}

const codec::HexText& RandomHex() {
  static const codec::HexText text = codec::BytesToHexText(RandomBytes());
  return text;
}

// The window's pump: a call every few thousand bytes, which here only counts.
codec::EventPump CountingPump(std::size_t& calls) {
  return codec::EventPump{[&calls] { ++calls; }};
}

template <bool kPump>
void BM_BytesToHexText(benchmark::State& state) {
  std::size_t calls = 0;
  const codec::EventPump pump = kPump ? CountingPump(calls) : codec::EventPump{};
  for (auto _ : state) benchmark::DoNotOptimize(codec::BytesToHexText(RandomBytes(), pump));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RandomBytes().size()));
}

template <bool kPump>
void BM_HexPairsToBytes(benchmark::State& state) {
  std::size_t calls = 0;
  const codec::EventPump pump = kPump ? CountingPump(calls) : codec::EventPump{};
  for (auto _ : state) benchmark::DoNotOptimize(codec::HexPairsToBytes(RandomHex(), pump));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RandomHex().size()));
}

// The strict decoder never hands control to the window, so it has no pump variant.
void BM_HexTextToBytes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(codec::HexTextToBytes(RandomHex()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RandomHex().size()));
}

}  // namespace

BENCHMARK(BM_BytesToHexText<false>)->Name("BytesToHexText/NoPump");
BENCHMARK(BM_BytesToHexText<true>)->Name("BytesToHexText/Pump");
BENCHMARK(BM_HexPairsToBytes<false>)->Name("HexPairsToBytes/NoPump");
BENCHMARK(BM_HexPairsToBytes<true>)->Name("HexPairsToBytes/Pump");
BENCHMARK(BM_HexTextToBytes)->Name("HexTextToBytes/NoPump");
