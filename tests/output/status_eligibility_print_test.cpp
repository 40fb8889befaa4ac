// The printed forms of the claim status and eligibility views: each job's title, framing and
// lines, as the listing printer lays them out.
#include "output/status_eligibility_print.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vellumar::output {
namespace {

// The forms share one signature, so a function pointer lets a single loop test them all. The title
// is expected in three places: as the job's title, as a text on the page and in the end line.
struct FormCase {
  ListingPrintJob (*make)(std::vector<std::string>);
  const char* title;
};

const FormCase kForms[] = {
    {claimStatusListingPrintJob, "X12 277 Batch Listing"},
    {claimStatusDetailPrintJob, "X12 277 Response Data"},
    {eligibilityDetailPrintJob, "Eligibility"},
};

bool hasText(const PrintedPage& page, std::string_view text) {
  return std::any_of(page.texts.begin(), page.texts.end(),
                     [text](const PlacedText& placed) { return placed.text == text; });
}

TEST(StatusEligibilityPrint, FramedPortraitJobsUnderTheirTitles) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.title);
    // The empty middle line is deliberate. It counts towards the three lines to print and comes
    // out in the listing text as a bare CRLF, so blank lines must not be dropped.
    const ListingPrintJob job = c.make({"1     DOE JOHN", "", "Response"});
    EXPECT_EQ(job.title, c.title);
    EXPECT_TRUE(job.framed);
    EXPECT_EQ(job.orientation, ui::Orientation::Portrait);
    EXPECT_EQ(linesToPrint(job), 3u);
    const PageLayout layout = layoutListing(job, "12:00", "01/15/24");
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_TRUE(hasText(layout.pages[0], c.title));
    EXPECT_TRUE(hasText(layout.pages[0], "1     DOE JOHN"));
    EXPECT_TRUE(hasText(layout.pages[0], std::string("End of ") + c.title + "."));
    EXPECT_EQ(listingText(job), "1     DOE JOHN\r\n\r\nResponse\r\n");
  }
}

TEST(StatusEligibilityPrint, ANoResponseListingStillPrints) {
  // The notice is an ordinary line of the listing, and that one line is enough for the job not to
  // count as empty.
  const ListingPrintJob job = claimStatusListingPrintJob({"No Response Detected"});
  EXPECT_FALSE(isEmptyListing(job));
}

}  // namespace
}  // namespace vellumar::output
