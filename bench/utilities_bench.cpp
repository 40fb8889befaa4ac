// The X12 utilities and the HL7 reader on large files: the file information scan (the tree kept,
// and streamed), the de-identifier (into a sink that drops the bytes, and into a file) on an X12
// file, and reading and splitting an HL7 file. Usage: utilities_bench X12FILE [HL7FILE] [flags]
// (write the X12 file with ../shared/bench/gen_x12.py, the HL7 file with bench/gen_hl7.py).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_setup.h"
#include "hl7/hl7_file.h"
#include "utilities/deidentifier.h"
#include "utilities/file_information.h"
#include "utilities/tree_stream.h"

namespace {

using namespace vellumar;

std::string g_x12Path;
std::string g_hl7Path;

void setBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(path)) *
                          state.iterations());
}

void BM_InformationScan(benchmark::State& state) {
  for (auto _ : state) {
    utilities::ControlReport report;
    shell::Progress progress;
    utilities::FileInformation info = utilities::scanFileInformation(g_x12Path, report, progress);
    benchmark::DoNotOptimize(info.claimCount);
    state.counters["tree_nodes"] = static_cast<double>(info.tree.nodeCount());
  }
  setBytes(state, g_x12Path);
}

// The scan as the command line runs it: the tree streamed, here into a sink that only counts.
class CountingStream final : public utilities::TreeStream {
  void node(const utilities::StreamedNode&) override {}
  void fields(const utilities::StreamedFields&) override {}
};

void BM_InformationStream(benchmark::State& state) {
  for (auto _ : state) {
    utilities::ControlReport report;
    shell::Progress progress;
    CountingStream stream;
    utilities::InformationValues values =
        utilities::scanFileInformation(g_x12Path, report, progress, stream);
    benchmark::DoNotOptimize(values.claimCount);
    state.counters["tree_nodes"] = static_cast<double>(stream.nodeCount());
  }
  setBytes(state, g_x12Path);
}

// state.range(0): 1 for strict mode.
void BM_DeidentifyToNothing(benchmark::State& state) {
  for (auto _ : state) {
    shell::Progress progress;
    auto result =
        utilities::deidentifyFile(g_x12Path, [](std::string_view bytes) { return !bytes.empty(); },
                                  progress, {state.range(0) == 1});
    benchmark::DoNotOptimize(result.bytes);
  }
  setBytes(state, g_x12Path);
}

void BM_DeidentifyToFile(benchmark::State& state) {
  const std::string output =
      (std::filesystem::temp_directory_path() / "vellumar-bench-DI.x12").string();
  for (auto _ : state) {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    shell::Progress progress;
    auto result = utilities::deidentifyFile(
        g_x12Path,
        [&out](std::string_view bytes) {
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          return static_cast<bool>(out);
        },
        progress);
    benchmark::DoNotOptimize(result.bytes);
  }
  std::filesystem::remove(output);
  setBytes(state, g_x12Path);
}

void BM_Hl7Read(benchmark::State& state) {
  if (g_hl7Path.empty()) {
    state.SkipWithError("no HL7 file given");
    return;
  }
  for (auto _ : state) {
    shell::Progress progress;
    hl7::Hl7ReadResult result = hl7::readHl7File(g_hl7Path, progress);
    benchmark::DoNotOptimize(result.segments.count());
    state.counters["segments"] = static_cast<double>(result.segments.count());
  }
  setBytes(state, g_hl7Path);
}

}  // namespace

BENCHMARK(BM_InformationScan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InformationStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeidentifyToNothing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeidentifyToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Hl7Read)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  const auto x12File = vellumar::bench::takeFileArgument(argc, argv);
  if (!x12File) return vellumar::bench::usageError("utilities_bench X12FILE [HL7FILE]");
  g_x12Path = *x12File;
  g_hl7Path = vellumar::bench::takeFileArgument(argc, argv).value_or(std::string());
  return vellumar::bench::runBenchmarks(argc, argv);
}
