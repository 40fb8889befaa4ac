// The walk through the implementation guides: every row of a file given its place, on every
// usable thread (as explain and the windows do) and on one. Usage: guide_walk_bench FILE
// [benchmark flags]; compare with `vellumar view FILE --merge` (bench/RESULTS.md).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_setup.h"
#include "guides/guide_places.h"
#include "guides/table_walk.h"

namespace {

std::string g_path;

const vellumar::x12::SegmentTable& table() {
  return vellumar::bench::loadedTable(g_path);
}

void BM_WalkInParts(benchmark::State& state) {
  const auto& whole = table();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vellumar::guides::GuidePlaces::of(whole).rowCount());
  }
  state.counters["rows"] = static_cast<double>(whole.rowCount());
}

void BM_WalkOnOneThread(benchmark::State& state) {
  const auto& whole = table();
  std::size_t placed = 0;
  for (auto _ : state) {
    vellumar::guides::TableWalker walker(whole, 1);
    for (std::size_t row = 1; row <= whole.rowCount(); ++row)
      placed += walker.next().place.placed();
  }
  benchmark::DoNotOptimize(placed);
  state.counters["rows"] = static_cast<double>(whole.rowCount());
}

}  // namespace

BENCHMARK(BM_WalkInParts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  const auto file = vellumar::bench::takeFileArgument(argc, argv);
  if (!file) return vellumar::bench::usageError("guide_walk_bench FILE");
  g_path = *file;
  return vellumar::bench::runBenchmarks(argc, argv);
}
