// The 837 views on a large file: loading the table, building every listing line and the summary,
// the detail of single claim groups in each view (the first one opened on the table included) and
// single field reads. Usage: claims_bench FILE   (a file from bench/large_file.sh, or any 837)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "claims837/claim_detail.h"
#include "claims837/claim_field_context.h"
#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
#include "claims837/claim_listing.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vellumar;
  if (argc != 2) {
    std::fprintf(stderr, "usage: claims_bench FILE\n");
    return 2;
  }
  auto start = Clock::now();
  x12::LoadedFile loaded = x12::loadX12File(argv[1]);
  if (loaded.status != x12::LoadStatus::Loaded) {
    std::fprintf(stderr, "%s\n", loaded.message.c_str());
    return 1;
  }
  const double loadMs = millisecondsSince(start);
  const x12::SegmentTable& table = loaded.table;

  // The listing opens with one context for the table, as the window does.
  start = Clock::now();
  claims837::ClaimFieldContext context(table);
  const auto listing = claims837::buildClaimListing(context, claims837::ListingColumns{});
  const double listingMs = millisecondsSince(start);

  const int groups = claims837::claimGroupCount(table);
  std::printf("rows %zu, claim groups %d, items in the first set %d\n", table.rowCount(), groups,
              context.groupCount());
  std::printf("load the table            %9.1f ms\n", loadMs);
  std::printf("every listing line + sum  %9.1f ms   (%s)\n", listingMs, listing.summary.c_str());

  // A file of several sets is listed, once the person declines to pick one, as its sets merged:
  // then every claim group has its own item, and each line reads its own group.
  {
    const x12::SegmentTable merged = x12::mergeSets(table);
    start = Clock::now();
    claims837::ClaimFieldContext mergedContext(merged);
    const auto mergedListing = claims837::buildClaimListing(mergedContext, {});
    std::printf("the same, sets merged     %9.1f ms   (%s)\n", millisecondsSince(start),
                mergedListing.summary.c_str());
  }

  // The first detail opened on the table pays for anything built lazily; then the others.
  const std::vector<int> sample = {std::max(1, groups / 2), 1, groups};
  double worstDetail = 0;
  for (int group : sample) {
    for (auto view : {claims837::DetailView::Narrative, claims837::DetailView::Loops,
                      claims837::DetailView::Form}) {
      start = Clock::now();
      const auto lines = claims837::claimDetailLines(context, group, view);
      const double ms = millisecondsSince(start);
      worstDetail = std::max(worstDetail, ms);
      std::printf("detail group %8d view %d %7.2f ms  (%zu lines)\n", group, static_cast<int>(view),
                  ms, lines.size());
    }
  }
  std::printf("slowest detail            %9.2f ms\n", worstDetail);

  // Field reads stay bounded by the claim group, wherever the group is.
  for (const char* name : {"SUBLNAME", "CLAIMAMT", "PROC1", "SUBMITTERNAME"}) {
    start = Clock::now();
    const int reads = 1000;
    std::size_t length = 0;
    for (int i = 0; i < reads; ++i) {
      const int group = groups - (i % std::max(1, std::min(groups, 50)));
      length += claims837::claimFieldGroup(name) > 200
                    ? claims837::claimField(context, 1, group, name).size()
                    : claims837::transactionField(context, group, name).size();
    }
    std::printf("field %-14s %9.4f ms a read (%zu)\n", name, millisecondsSince(start) / reads,
                length);
  }
  return 0;
}
