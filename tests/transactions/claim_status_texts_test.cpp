// The 277 status texts: categories and status codes compared exactly, with their own blanks, and
// the entity list looked up within its own entries.
#include "transactions/claim_status_texts.h"

#include <gtest/gtest.h>

#include "x12/code_list_dictionary.h"

namespace vellumar::transactions {
namespace {

struct TextCase {
  const char* code;
  const char* text;
};

const TextCase kCategories[] = {
    {"A1", "Acknowledgement Receipt"},
    {"F2", "Finalized Denied"},
    {"F3", "Finalized Revised"},
    {"F3F", "Finalized Forward"},
    {"E1", "Response Not Possible"},
    // Not a prefix match, and codes of the wider X12 list the view does not know.
    {"F", "F Industry Code Not Found"},
    {"A0", "A0 Industry Code Not Found"},
    {"", " Industry Code Not Found"},
};

TEST(ClaimStatusTexts, Categories) {
  for (const TextCase& c : kCategories) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(statusCategoryText(c.code), c.text);
  }
}

const TextCase kStatusCodes[] = {
    {"1", "For more detail information, see Remittance Advice"},
    {"12", "One or more originally submitted procedure codes have been combined."},
    {"83", "No coverage for newborns. "},
    {"88", " Entity not eligible for benefits for submitted dates of service. "},
    {"487", " Claim not found; claim should have been submitted to/through another entity. "},
    {"0", "0 F2 Industry Status Code Not Found"},
    {"704", "704 F2 Industry Status Code Not Found"},
};

TEST(ClaimStatusTexts, StatusCodesKeepTheirBlanks) {
  for (const TextCase& c : kStatusCodes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(statusCodeText(c.code), c.text);
  }
}

TEST(ClaimStatusTexts, EntitiesOfThe277Dictionary) {
  EXPECT_EQ(entityDescription("IL"), "Insured or Subscriber");
  EXPECT_EQ(entityDescription("QC"), "Patient");
  EXPECT_EQ(entityDescription("I"), "");
  EXPECT_EQ(entityDescription(""), "");
  // The list's last entry is found and nothing past it is read.
  const auto list = x12::codeList(x12::kDictionary277, 14, 1, 3);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(entityDescription(list.back().code), list.back().description);
  EXPECT_EQ(list.size(), 218u);
}

}  // namespace
}  // namespace vellumar::transactions
