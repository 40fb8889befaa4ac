#pragma once
// What every file benchmark starts with: the files named before Google Benchmark's own flags
// taken off the command line, a usage line when the file is missing, a file's table loaded once,
// and the run of the benchmarks the remaining flags choose.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "x12/file_loader.h"

namespace vellumar::bench {

// The first argument, unless it is a flag (or there is none), taken off the command line so that
// benchmark::Initialize sees only its own flags.
inline std::optional<std::string> takeFileArgument(int& argc, char**& argv) {
  if (argc < 2 || argv[1][0] == '-') return std::nullopt;
  std::string file = argv[1];
  argv[1] = argv[0];
  ++argv;
  --argc;
  return file;
}

// "usage: " + `usage` + " [benchmark flags]" on stderr; the exit status of a bad call.
inline int usageError(const char* usage) {
  std::fprintf(stderr, "usage: %s [benchmark flags]\n", usage);
  return 2;
}

// The table of the file at `path`, loaded at the first call and kept for the program; a file
// that cannot be loaded ends the program (status 1) with its message.
inline const x12::SegmentTable& loadedTable(const std::string& path) {
  static const x12::LoadedFile loaded = [&] {
    x12::LoadedFile file = x12::loadX12File(path);
    if (file.status != x12::LoadStatus::Loaded) {
      std::fprintf(stderr, "%s\n", file.message.c_str());
      std::exit(1);
    }
    return file;
  }();
  return loaded.table;
}

// Runs the benchmarks the flags choose; `first` (when given) runs after the flags are read and
// before the timings, for work that must not be timed.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& first = {}) {
  benchmark::Initialize(&argc, argv);
  if (first) first();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vellumar::bench
