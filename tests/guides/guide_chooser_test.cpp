/*
 * Checks which implementation guide is picked for an envelope key, and which guide reads the
 * envelope itself. A table of keys and expected answers drives the first test, so a new rule is
 * covered by adding a row. The second test asks by version alone and needs no key.
 */
#include "guides/guide_chooser.h"

#include <gtest/gtest.h>

namespace vellumar::guides {
namespace {

struct ChoiceCase {
  GuideKey key;
  std::string_view abbreviation;  // "" for none
  bool nearest;
  // Compared only when not empty, so a row with "" here says nothing about the note it gets.
  std::string_view note;
};

// The two 278 rows differ in the last key field alone: "13" gives 278b and "11" gives 278a. The
// nearest guide follows the GS08 asked for: 005010X222 lands on 837P, 005010X224A2 on 837Q3.
const ChoiceCase kCases[] = {
    {{"00501", "HC", "005010X222A1", "837", ""}, "837P", false, ""},
    {{"00501", "HC", "005010X223A2", "837", ""}, "837Q3", false, ""},
    {{"00501", "HP", "005010X221A1", "835", ""}, "835W1", false, ""},
    {{"00501", "HN", "005010X212", "277", ""}, "277", false, ""},
    {{"00401", "HC", "004010X098A1", "837", ""}, "837P", false, ""},
    {{"00401", "HI", "004010X094A1", "278", "13"}, "278b", false, ""},
    {{"00401", "HI", "004010X094A1", "278", "11"}, "278a", false, ""},
    {{"00401", "FA", "004010X098A1", "997", ""}, "997", false, ""},
    // No guide of that GS08: the nearest of the set and version, said so.
    {{"00501", "HC", "005010X222", "837", ""},
     "837P",
     true,
     "No implementation guide for ISA12 00501, GS01 HC, GS08 005010X222; the nearest of set 837, "
     "version 005010 is used: 005010X222A1"},
    {{"00501", "HC", "005010X224A2", "837", ""}, "837Q3", true, ""},
    // Another version, or another set: none.
    {{"00501", "HS", "005010X279A1", "270", ""},
     "",
     false,
     "No implementation guide for ISA12 00501, GS01 HS, GS08 005010X279A1 (set 270): segment "
     "identifiers only"},
    {{"00501", "HC", "005010X222A1", "835", ""}, "", false, ""},
    {{"", "", "", "", ""}, "", false, ""},
};

TEST(GuideChooserTest, ChoosesByVersionFunctionAndRelease) {
  for (const ChoiceCase& c : kCases) {
    SCOPED_TRACE(std::string(c.key.release) + " " + std::string(c.key.setId));
    const GuideChoice choice = chooseGuide(c.key);
    EXPECT_EQ(choice.guide.has_value(), !c.abbreviation.empty());
    EXPECT_EQ(choice.abbreviation, c.abbreviation);
    EXPECT_EQ(choice.nearest, c.nearest);
    if (!c.note.empty()) {
      EXPECT_EQ(choice.note, c.note);
    }
    // Even a nearest guide must be of the set asked for; a choice without a guide has nothing to
    // check here.
    if (choice.guide) {
      EXPECT_EQ(choice.guide->setId(), c.key.setId);
    }
  }
}

TEST(GuideChooserTest, EnvelopeGuideOfEachVersion) {
  // Stops the test before the next line dereferences an empty optional.
  ASSERT_TRUE(envelopeGuide("00501").has_value());
  EXPECT_EQ(envelopeGuide("00501")->fileName(), "x12.control.00501.xml");
  EXPECT_EQ(envelopeGuide("00401")->fileName(), "x12.control.00401.xml");
  // An unknown version reads with the latest envelope the guides know.
  EXPECT_EQ(envelopeGuide("99999")->fileName(), "x12.control.00501.xml");
}

}  // namespace
}  // namespace vellumar::guides
