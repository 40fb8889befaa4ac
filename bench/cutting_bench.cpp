// Cutting sets out of a file of many sets and merging them: each cut must cost its own set, so
// cutting every set costs the file, not its square. Usage: cutting_bench FILE [benchmark flags]
// (bench/gen_many_sets.py writes a file of 100,000 one-claim sets).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_setup.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace {

std::string g_path;

const vellumar::x12::SegmentTable& table() {
  return vellumar::bench::loadedTable(g_path);
}

// Every set cut in turn, as `vellumar view` does before it shows each one.
void BM_CutEverySet(benchmark::State& state) {
  const auto& whole = table();
  const std::size_t sets = vellumar::x12::countExactly(whole, "ST");
  std::size_t rows = 0;
  for (auto _ : state) {
    for (std::size_t k = 1; k <= sets; ++k) rows += vellumar::x12::cutSet(whole, k).rowCount();
  }
  benchmark::DoNotOptimize(rows);
  state.counters["sets"] = static_cast<double>(sets);
}

// The last set alone: as cheap as the first.
void BM_CutLastSet(benchmark::State& state) {
  const auto& whole = table();
  const std::size_t sets = vellumar::x12::countExactly(whole, "ST");
  for (auto _ : state) benchmark::DoNotOptimize(vellumar::x12::cutSet(whole, sets).rowCount());
}

void BM_MergeSets(benchmark::State& state) {
  const auto& whole = table();
  for (auto _ : state) benchmark::DoNotOptimize(vellumar::x12::mergeSets(whole).rowCount());
  state.counters["rows"] = static_cast<double>(whole.rowCount());
}

}  // namespace

BENCHMARK(BM_CutEverySet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CutLastSet)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MergeSets)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  const auto file = vellumar::bench::takeFileArgument(argc, argv);
  if (!file) return vellumar::bench::usageError("cutting_bench FILE");
  g_path = *file;
  // Loaded before the timings: a file that cannot be loaded is said at once.
  return vellumar::bench::runBenchmarks(argc, argv, [] { table(); });
}
