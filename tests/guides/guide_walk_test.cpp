/*
 * Walks segment tables through a guide and checks where each row lands, what an observer hears and
 * whether a walk can be split. The walker remembers its position between rows, so rows are fed in
 * file order and the expected results depend on the rows before them. The first test compares
 * places row by row, the second collects the observer's calls in order, and the third joins the
 * results of several part walks and compares them with one walk from row 1.
 */
#include "guides/guide_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guides/guide_chooser.h"
#include "guides/table_walk.h"
#include "support/test_support.h"

namespace vellumar::guides {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// A small 5010 837P: one billing provider, one subscriber with a claim of two lines, segments
// out of the guide's order and one the guide does not know.
std::string claimFile() {
  // The expected table of the first test mirrors these segments one for one, with ISA as row 1. A
  // segment added or moved here needs the same change there.
  return isaHeader() +
         "GS*HC*S*R*20240101*1200*1*X*005010X222A1~"
         "ST*837*0001*005010X222A1~"
         "BHT*0019*00*1*20240101*1200*CH~"
         "NM1*41*2*SUBMITTER*****46*S1~"
         "PER*IC*DESK*TE*5555550100~"
         "NM1*40*2*RECEIVER*****46*R1~"
         "HL*1**20*1~"
         "NM1*85*2*CLINIC*****XX*1234567893~"
         "N3*1 MAIN ST~"
         "N4*CITY*IL*62701~"
         "REF*EI*123456789~"
         "HL*2*1*22*0~"
         "SBR*P*18*******CI~"
         "NM1*IL*1*DOE*JANE****MI*M1~"
         "NM1*PR*2*PAYER*****PI*P1~"
         "CLM*C1*100***11:B:1*Y*A*Y*Y~"
         "DTP*435*D8*20240101~"
         "DTP*431*D8*20231231~"
         "ZZZ*1~"
         "HI*ABK:J069~"
         "LX*1~"
         "SV1*HC:99213*60*UN*1***1~"
         "DTP*472*D8*20240101~"
         "LX*2~"
         "SV1*HC:90686*40*UN*1***1~"
         "DTP*472*D8*20240101~"
         "SE*25*0001~"
         "GE*1*1~"
         "IEA*1*000000001~";
}

struct Expected {
  std::string_view id;
  std::string_view loop;  // "" where the guide has no loop
  std::string_view name;  // "" for a segment not placed
  // Occurrence counts within one iteration of the loop: the SV1 of the second service line has
  // occurrence 1 and iteration 2. Both numbers are 0 for a segment that is not placed.
  std::uint32_t occurrence;
  std::uint32_t iteration;
  bool opens;
  bool outOfOrder;
};

TEST(GuideWalkTest, PlacesEverySegmentOfAClaimFile) {
  const x12::SegmentTable table = tableFrom(claimFile());
  // The two DTP rows of loop 2300 each have occurrence 1 because their qualifiers, 435 and 431,
  // lead to different definitions in the guide.
  const Expected expected[] = {
      {"ISA", "ISA_LOOP", "Interchange Control Header", 1, 1, true, false},
      {"GS", "GS_LOOP", "Functional Group Header", 1, 1, true, false},
      {"ST", "ST_LOOP", "Transaction Set Header", 1, 1, true, false},
      {"BHT", "HEADER", "Beginning of Hierarchical Transaction", 1, 1, false, false},
      {"NM1", "1000A", "Submitter Name", 1, 1, true, false},
      {"PER", "1000A", "Submitter EDI Contact Information", 1, 1, false, false},
      {"NM1", "1000B", "Receiver Name", 1, 1, true, false},
      {"HL", "2000A", "Billing Provider Hierarchical Level", 1, 1, true, false},
      {"NM1", "2010AA", "Billing Provider Name", 1, 1, true, false},
      {"N3", "2010AA", "Billing Provider Address", 1, 1, false, false},
      {"N4", "2010AA", "Billing Provider City, State, ZIP Code", 1, 1, false, false},
      {"REF", "2010AA", "Billing Provider Tax Identification", 1, 1, false, false},
      {"HL", "2000B", "Subscriber Hierarchical Level", 1, 1, true, false},
      {"SBR", "2000B", "Subscriber Information", 1, 1, false, false},
      {"NM1", "2010BA", "Subscriber Name", 1, 1, true, false},
      {"NM1", "2010BB", "Payer Name", 1, 1, true, false},
      {"CLM", "2300", "Claim Information", 1, 1, true, false},
      {"DTP", "2300", "Date - Admission", 1, 1, false, false},
      // Onset (431) stands before admission (435) in the guide: a namesake out of order.
      {"DTP", "2300", "Date - Onset of Current Illness or Symptom", 1, 1, false, true},
      // Unknown to the guide: not placed, in the loop open when it came.
      {"ZZZ", "2300", "", 0, 0, false, false},
      {"HI", "2300", "Health Care Diagnosis Code", 1, 1, false, false},
      {"LX", "2400", "Service Line Number", 1, 1, true, false},
      {"SV1", "2400", "Professional Service", 1, 1, false, false},
      {"DTP", "2400", "Date - Service Date", 1, 1, false, false},
      {"LX", "2400", "Service Line Number", 1, 2, true, false},
      {"SV1", "2400", "Professional Service", 1, 2, false, false},
      {"DTP", "2400", "Date - Service Date", 1, 2, false, false},
      {"SE", "ST_LOOP", "Transaction Set Trailer", 1, 1, false, false},
      {"GE", "GS_LOOP", "Functional Group Trailer", 1, 1, false, false},
      {"IEA", "ISA_LOOP", "Interchange Control Trailer", 1, 1, false, false},
  };
  // Must hold before the loop below, which indexes the array by row.
  ASSERT_EQ(table.rowCount(), std::size(expected));
  // Row 3 is the ST, after ISA and GS; the key is made for the set that starts there.
  const GuideChoice choice = chooseGuide(guideKeyForSet(table, 3));
  ASSERT_TRUE(choice.guide.has_value());
  EXPECT_FALSE(choice.nearest);
  EXPECT_EQ(choice.abbreviation, "837P");
  GuideWalker walker(*choice.guide);
  // Rows count from 1 and the array from 0, hence row - 1. The walker must see the rows in order,
  // since a place depends on the loops already open.
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const Expected& want = expected[row - 1];
    SCOPED_TRACE("row " + std::to_string(row) + " " + std::string(want.id));
    ASSERT_EQ(table.identifier(row), want.id);
    const SegmentPlace place = walker.placeRow(table, row);
    // Holds for ZZZ too: a segment the guide does not know still gets the loop that was open.
    ASSERT_NE(place.loop, kNoNode);
    EXPECT_EQ(Node(place.loop).loop().id(), want.loop);
    // Asks placed() first, because a row that is not placed has no segment definition to take a
    // name from.
    EXPECT_EQ(place.placed() ? Node(place.segment).segment().name() : "", want.name);
    EXPECT_EQ(place.occurrence, want.occurrence);
    EXPECT_EQ(place.loopIteration, want.iteration);
    EXPECT_EQ(place.opensLoop, want.opens);
    EXPECT_EQ(place.outOfOrder, want.outOfOrder);
  }
}

// Hears what a validator would: required nodes passed over and loop ends.
class Recorder : public WalkObserver {
 public:
  // Records the place as loop/node, for example "2010AA/N3". A missing loop is written by its own
  // id after its parent's, as in "2000A/2000B", and a node outside any loop has nothing before the
  // slash.
  void missingRequired(NodeId node, NodeId loop) override {
    const Node missing(node);
    missingNodes.push_back(
        std::string(loop == kNoNode ? "" : Node(loop).loop().id()) + "/" +
        std::string(missing.isLoop() ? missing.loop().id() : missing.segment().id()));
  }
  // Records the loop and its iteration, for example "2010AA#1".
  void loopEnded(NodeId loop, std::uint32_t iteration) override {
    ended.push_back(std::string(Node(loop).loop().id()) + "#" + std::to_string(iteration));
  }
  // Both lists keep the order of the calls, and the test compares that order as well.
  std::vector<std::string> missingNodes;
  std::vector<std::string> ended;
};

TEST(GuideWalkTest, TellsAnObserverOfMissingRequiredNodesAndLoopEnds) {
  // The billing provider's N3, N4 and tax REF are required; the subscriber loop is too.
  const x12::SegmentTable table = tableFrom(isaHeader() +
                                            "GS*HC*S*R*20240101*1200*1*X*005010X222A1~"
                                            "ST*837*0001*005010X222A1~"
                                            "BHT*0019*00*1*20240101*1200*CH~"
                                            "NM1*41*2*SUBMITTER*****46*S1~"
                                            "PER*IC*DESK*TE*5555550100~"
                                            "NM1*40*2*RECEIVER*****46*R1~"
                                            "HL*1**20*1~"
                                            "NM1*85*2*CLINIC*****XX*1234567893~"
                                            "SE*9*0001~");
  // Declared before the walker, which holds a pointer to it, so it is destroyed after the walker.
  Recorder recorder;
  GuideWalker walker(*chooseGuide(guideKeyForSet(table, 3)).guide, &recorder);
  // The walk starts at the ST in row 3 and skips ISA and GS. This call puts the walker inside an
  // open group, which is why GS_LOOP and ISA_LOOP appear among the ended loops although their
  // headers were not fed.
  walker.resumeAtGroup();
  for (std::size_t row = 3; row <= table.rowCount(); ++row) {
    ASSERT_TRUE(walker.placeRow(table, row).placed()) << row;
  }
  // No row follows the SE, so the missing GE and IEA can be told only once the walk is declared
  // over. Loops end from the inside out: 2010AA, 2000A, DETAIL, and at last ISA_LOOP.
  walker.finish();
  // The walk ends without GE and IEA too.
  const std::vector<std::string> missing = {"2010AA/N3",   "2010AA/N4",  "2010AA/REF",
                                            "2000A/2000B", "GS_LOOP/GE", "ISA_LOOP/IEA"};
  EXPECT_EQ(recorder.missingNodes, missing);
  const std::vector<std::string> ended = {"1000A#1",   "1000B#1",   "HEADER#1",
                                          "2010AA#1",  "2000A#1",   "DETAIL#1",
                                          "ST_LOOP#1", "GS_LOOP#1", "ISA_LOOP#1"};
  EXPECT_EQ(recorder.ended, ended);
}

TEST(GuideWalkTest, TableWalkInPartsGivesWhatOneWalkGives) {
  // Five sets of seven segments, with ISA, GS, GE and IEA around them, make 39 rows.
  std::string file = isaHeader() + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~";
  for (int set = 0; set < 5; ++set) {
    file += "ST*837*000" + std::to_string(set) +
            "*005010X222A1~BHT*0019*00*1*20240101*1200*CH~HL*1**20*1~"
            "NM1*85*2*CLINIC*****XX*1234567893~HL*2*1*22*0~NM1*IL*1*DOE~SE*6*0001~";
  }
  file += "GE*5*1~IEA*1*000000001~";
  const x12::SegmentTable table = tableFrom(file);
  std::vector<NodeId> whole;
  TableWalker one(table, 1);
  for (std::size_t row = 1; row <= table.rowCount(); ++row)
    whole.push_back(one.next().place.segment);
  // Gives the first row of each part; three parts are asked for and the five sets are enough to
  // fill them.
  const std::vector<std::size_t> starts = walkPartStarts(table, 3);
  ASSERT_EQ(starts.size(), 3u);
  std::vector<NodeId> parts;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    TableWalker part(table, starts[i]);
    // One past the part's last row: the next part's start or, for the last part, rowCount() + 1,
    // here 40.
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : table.rowCount() + 1;
    for (std::size_t row = starts[i]; row < end; ++row) parts.push_back(part.next().place.segment);
  }
  // Equal only if the parts cover the table without gap or overlap and a walker started in the
  // middle places its rows as the single walk does.
  EXPECT_EQ(parts, whole);
  // Keeps the comparison from passing on two lists of unplaced rows.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), kNoNode), 0);
}

}  // namespace
}  // namespace vellumar::guides
