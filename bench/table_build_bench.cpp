// Building the segment table from a large file, against a plain memchr count of the terminators
// over the same bytes. Usage: table_build_bench FILE [benchmark flags]
// (write FILE with bench/large_file.sh, or any X12 file).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench_setup.h"
#include "x12/file_loader.h"
#include "x12/file_reader.h"
#include "x12/interchange_header.h"
#include "x12/table_builder.h"

namespace {

std::string g_path;

struct InMemory {
  std::shared_ptr<vellumar::x12::TextStore> original;
  vellumar::x12::Delimiters delimiters;
};

const InMemory& inMemory() {
  static InMemory data = [] {
    InMemory d;
    d.original = vellumar::x12::readWholeFile(g_path);
    d.delimiters = vellumar::x12::detectDelimiters(g_path, 0).delimiters;
    return d;
  }();
  return data;
}

void setBytes(benchmark::State& state, std::uint64_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

// The floor: one memchr pass over the bytes counting terminators.
void BM_MemchrCount(benchmark::State& state) {
  const InMemory& data = inMemory();
  const char* const begin = data.original->data();
  const char* const end = begin + data.original->size();
  for (auto _ : state) {
    std::uint64_t count = 0;
    for (const char* at = begin; at < end; ++count) {
      const void* hit =
          std::memchr(at, data.delimiters.segmentTerminator, static_cast<std::size_t>(end - at));
      if (hit == nullptr) break;
      at = static_cast<const char*>(hit) + 1;
    }
    benchmark::DoNotOptimize(count);
  }
  setBytes(state, data.original->size());
}

// Counting and building from bytes already in memory (the build normalises them in place, so
// each round starts from a fresh copy, made outside the timing).
void BM_CountAndBuild(benchmark::State& state) {
  const InMemory& data = inMemory();
  const std::size_t size = data.original->size();
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_shared<vellumar::x12::TextStore>(size);
    std::memcpy(copy->data(), data.original->data(), size);
    copy->setSize(size);
    state.ResumeTiming();
    const vellumar::x12::RowCount count =
        vellumar::x12::countRows(*copy, 0, data.delimiters.segmentTerminator);
    vellumar::shell::Progress silent;
    auto built = vellumar::x12::buildSegmentTable(copy, 0, count, data.delimiters, silent);
    benchmark::DoNotOptimize(built.table.rowCount());
    state.PauseTiming();
    built = {};
    copy.reset();
    state.ResumeTiming();
  }
  setBytes(state, size);
}

// The two halves of BM_CountAndBuild on their own: the terminator count, then the build.
void BM_CountOnly(benchmark::State& state) {
  const InMemory& data = inMemory();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vellumar::x12::countSegmentTerminators(
        data.original->data(), data.original->size(), data.delimiters.segmentTerminator));
  }
  setBytes(state, data.original->size());
}

// state.range(0): 1 to build on one thread, 0 to let the build split the bytes between two.
void BM_BuildOnly(benchmark::State& state) {
  const std::uint64_t parallelFrom =
      state.range(0) == 1 ? ~std::uint64_t{0} : vellumar::x12::kParallelBuildBytes;
  const InMemory& data = inMemory();
  const std::size_t size = data.original->size();
  const std::uint64_t rows = vellumar::x12::countSegmentTerminators(
      data.original->data(), size, data.delimiters.segmentTerminator);
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_shared<vellumar::x12::TextStore>(size);
    std::memcpy(copy->data(), data.original->data(), size);
    copy->setSize(size);
    state.ResumeTiming();
    vellumar::shell::Progress silent;
    auto built =
        vellumar::x12::buildSegmentTable(copy, 0, rows, data.delimiters, silent, parallelFrom);
    benchmark::DoNotOptimize(built.table.rowCount());
    state.PauseTiming();
    built = {};
    copy.reset();
    state.ResumeTiming();
  }
  setBytes(state, size);
}

// Reading the file into memory, as the load does before it builds.
void BM_ReadFile(benchmark::State& state) {
  std::uint64_t size = 0;
  for (auto _ : state) {
    auto bytes = vellumar::x12::readWholeFile(g_path);
    size = bytes->size();
    benchmark::DoNotOptimize(bytes->data());
  }
  setBytes(state, size);
}

// The whole load as the program does it: checks, map (or with state.range(0) = 1, read), count,
// build, numbering.
void BM_LoadFile(benchmark::State& state) {
  std::uint64_t size = 0;
  vellumar::x12::LoadOptions options;
  options.access =
      state.range(0) == 1 ? vellumar::x12::FileAccess::Read : vellumar::x12::FileAccess::Map;
  for (auto _ : state) {
    auto loaded = vellumar::x12::loadX12File(g_path, options);
    if (loaded.status != vellumar::x12::LoadStatus::Loaded) {
      state.SkipWithError(loaded.message.c_str());
      return;
    }
    size = loaded.table.textStore()->size();
    benchmark::DoNotOptimize(loaded.table.rowCount());
  }
  setBytes(state, size);
}

}  // namespace

BENCHMARK(BM_MemchrCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountAndBuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  const auto file = vellumar::bench::takeFileArgument(argc, argv);
  if (!file) return vellumar::bench::usageError("table_build_bench FILE");
  g_path = *file;
  return vellumar::bench::runBenchmarks(argc, argv);
}
