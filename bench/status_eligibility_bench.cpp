// The 277 claim status and 270/271 eligibility views on a large file: every listing line, and
// the detail of the first, middle and last item, opened on a context that has already listed
// (as Select does) and on a fresh one (the first detail opened on the table).
// Usage: status_eligibility_bench FILE [benchmark flags]
// (write FILE with bench/gen_status_eligibility.py --type 277|271 --size-mb 100).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_setup.h"
#include "transactions/claim_status_detail.h"
#include "transactions/claim_status_listing.h"
#include "transactions/eligibility_detail.h"
#include "transactions/eligibility_listing.h"
#include "x12/file_loader.h"

namespace {

using namespace vellumar;

std::string g_path;

struct Loaded {
  x12::LoadedFile file;
  std::string setType;
  std::size_t items = 0;
};

const Loaded& loaded() {
  static Loaded data = [] {
    Loaded d;
    d.file = x12::loadX12File(g_path);
    if (d.file.status != x12::LoadStatus::Loaded) {
      std::fprintf(stderr, "%s\n", d.file.message.c_str());
      std::exit(1);
    }
    for (std::size_t row = 1; row <= d.file.table.rowCount(); ++row) {
      if (d.file.table.identifier(row) == "ST") {
        d.setType = std::string(d.file.table.element(row, 1));
        break;
      }
    }
    transactions::HierarchyItems items(d.file.table);
    d.items = items.subscriberLoopCount();
    return d;
  }();
  return data;
}

// 277 (and 276) sets use the claim status views, 270 and 271 the eligibility ones.
bool isClaimStatus() {
  const std::string& type = loaded().setType;
  return type.rfind("270", 0) != 0 && type.rfind("271", 0) != 0;
}

std::size_t listingLines(transactions::HierarchyItems& items) {
  if (isClaimStatus()) {
    return transactions::buildClaimStatusListing(items, transactions::ListingColumns{})
        .lines.size();
  }
  return transactions::buildEligibilityListing(items, loaded().setType).lines.size();
}

std::size_t detailLines(transactions::HierarchyItems& items, std::size_t k) {
  if (isClaimStatus()) {
    return transactions::claimStatusDetail(items, k, transactions::ScreenLayout{}).size();
  }
  return transactions::eligibilityDetail(items, k, loaded().setType).size();
}

std::size_t itemAt(int where) {
  const std::size_t n = std::max<std::size_t>(loaded().items, 1);
  return where == 0 ? 1 : where == 1 ? (n + 1) / 2 : n;
}

// Every listing line, the context built as the listing window opens.
void BM_EveryListingLine(benchmark::State& state) {
  const x12::SegmentTable& table = loaded().file.table;
  for (auto _ : state) {
    transactions::HierarchyItems items(table);
    benchmark::DoNotOptimize(listingLines(items));
  }
  state.counters["items"] = static_cast<double>(loaded().items);
}

// The detail of the first (0), middle (1) or last (2) item, after the listing.
void BM_DetailAfterListing(benchmark::State& state) {
  transactions::HierarchyItems items(loaded().file.table);
  listingLines(items);
  const std::size_t k = itemAt(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(detailLines(items, k));
  state.counters["item"] = static_cast<double>(k);
}

// The same on a fresh context: what the first detail opened on the table pays.
void BM_DetailOnFreshContext(benchmark::State& state) {
  const std::size_t k = itemAt(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    transactions::HierarchyItems items(loaded().file.table);
    benchmark::DoNotOptimize(detailLines(items, k));
  }
  state.counters["item"] = static_cast<double>(k);
}

BENCHMARK(BM_EveryListingLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailAfterListing)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetailOnFreshContext)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto file = vellumar::bench::takeFileArgument(argc, argv);
  if (!file) return vellumar::bench::usageError("status_eligibility_bench FILE");
  g_path = *file;
  return vellumar::bench::runBenchmarks(argc, argv, [] {
    loaded();
    std::printf("%s: set %s, %zu rows, %zu subscriber loops\n", g_path.c_str(),
                loaded().setType.c_str(), loaded().file.table.rowCount(), loaded().items);
  });
}
