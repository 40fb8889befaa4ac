// The 835 views on a large file: every listing line with the totals, and the last remittance's
// detail in both views and its EOB, read on a context opened afresh (as a window opens) and on one
// already warm. Usage: remittance_bench FILE [benchmark flags]   (any 835, however large)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_setup.h"
#include "transactions/remittance_detail.h"
#include "transactions/remittance_fields.h"
#include "transactions/remittance_listing.h"

namespace {

using namespace vellumar;

std::string g_path;

const x12::SegmentTable& table() {
  return bench::loadedTable(g_path);
}

int lastRemittance() {
  static const int last = static_cast<int>(transactions::remittanceCount(table()));
  return last;
}

void BM_ListingLinesAndTotals(benchmark::State& state) {
  std::size_t lines = 0;
  for (auto _ : state) {
    const auto listing = transactions::buildRemittanceListing(table());
    lines = listing.lineCount();
    benchmark::DoNotOptimize(listing.billedTotal);
  }
  state.counters["remittances"] = static_cast<double>(lines);
  state.counters["rows"] = static_cast<double>(table().rowCount());
}

enum class What { Summary, Loops, Eob };

std::vector<std::string> linesOf(transactions::RemittanceContext& context, What what) {
  const int k = lastRemittance();
  switch (what) {
    case What::Summary:
      return transactions::remittanceDetailLines(context, k, transactions::RemittanceView::Summary);
    case What::Loops:
      return transactions::remittanceDetailLines(context, k, transactions::RemittanceView::Loops);
    case What::Eob:
      break;
  }
  return transactions::remittanceEobLines(context, k);
}

// A context opened for the one remittance: the item start index and every transaction-level
// search are paid for here.
void BM_LastRemittanceOpened(benchmark::State& state, What what) {
  for (auto _ : state) {
    transactions::RemittanceContext context(table());
    benchmark::DoNotOptimize(linesOf(context, what));
  }
}

// The same lines again on a context that has already read them once.
void BM_LastRemittanceWarm(benchmark::State& state, What what) {
  transactions::RemittanceContext context(table());
  linesOf(context, what);
  for (auto _ : state) benchmark::DoNotOptimize(linesOf(context, what));
}

// The first detail of the last remittance as the desktop opens it: on the context the listing
// opened and prepared (not timed), the way every Select from the listing finds it.
void BM_LastRemittanceFromListing(benchmark::State& state, What what) {
  for (auto _ : state) {
    state.PauseTiming();
    auto context = std::make_unique<transactions::RemittanceContext>(table());
    transactions::prepareRemittanceViews(*context);
    state.ResumeTiming();
    benchmark::DoNotOptimize(linesOf(*context, what));
    state.PauseTiming();
    context.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_ListingLinesAndTotals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastRemittanceOpened, summary, What::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastRemittanceOpened, loops, What::Loops)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastRemittanceOpened, eob, What::Eob)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastRemittanceFromListing, summary, What::Summary)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LastRemittanceFromListing, loops, What::Loops)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LastRemittanceFromListing, eob, What::Eob)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LastRemittanceWarm, summary, What::Summary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LastRemittanceWarm, loops, What::Loops)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LastRemittanceWarm, eob, What::Eob)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto file = vellumar::bench::takeFileArgument(argc, argv);
  if (!file) return vellumar::bench::usageError("remittance_bench FILE");
  g_path = *file;
  return vellumar::bench::runBenchmarks(argc, argv, [] {
    table();           // loaded once, outside the timings
    lastRemittance();  // counted once too: the count walks the whole table
  });
}
