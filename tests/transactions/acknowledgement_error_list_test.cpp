// The error list: the response line first, then each segment in error and its elements in error.
#include "transactions/acknowledgement_error_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using testing::isaHeader;
using testing::tableFrom;

using Lines = std::vector<std::string>;

// The argument is one or more complete segments from ST to SE, each with its "~", since the GE
// text follows directly. The header uses its default delimiters, which are the ones tableFrom
// assumes, so changing them on one side alone would break the parsing.
std::string acknowledgement(const std::string& set) {
  return isaHeader() + "GS*FA*RECEIVER*SENDER*20261213*1200*17*X*004010~" + set +
         "GE*1*17~IEA*1*000000001~";
}

// One segment with one element in error: the commonest rejection.
const Lines kNm1Error = {
    "1) In Segment 8, Loop 2010, the NM1",      "   Segment has data element errors.",
    "   - Within this segment, element 3",      "     which is element 67 of the transaction,",
    "     has Mandatory data element missing.", "",
};

// Puts a blank line after each response and then appends the error lines unchanged. One response
// with the six lines of kNm1Error makes eight lines.
Lines withResponses(const Lines& responses, const Lines& errors) {
  Lines lines;
  for (const std::string& response : responses) {
    lines.push_back(response);
    lines.emplace_back();
  }
  lines.insert(lines.end(), errors.begin(), errors.end());
  return lines;
}

// Pairs an acknowledgement with the three results expected from it. For example AK3*NM1*8*2010*8
// gives segment 8, loop 2010 and the text for code 8, and AK4*3*67*1 gives element 3, reference 67
// and the text for code 1. The IK3 and IK4 segments of a 999 must read the same.
struct ListCase {
  const char* name;
  std::string x12;
  // Full acceptance is expected as a single empty line, not as an empty list.
  Lines lines;
  // The same list without the responses and their blank lines. Where the set has neither AK5 nor
  // AK9, no response is listed and both lists are equal.
  Lines errorLines;
  // Goes by AK3 or IK3 segments, however many element errors hang below them: two AK4 with one AK3
  // count as 1.
  std::size_t errorCount;
};

// Must stay below kNm1Error, because objects in one source file are initialised in the order they
// are defined and these cases copy its lines. The rows also fix some finer rules. AK9 takes the
// place of AK5 as the response, which is worded for the transaction set only when AK9 is absent.
// An absent loop leaves a gap before the comma, an absent code reads "Error Code Not Set.", and
// item numbers run on across AK2 loops and across sets.
const ListCase kCases[] = {
    {"AcceptsEverything",
     acknowledgement("ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*A~AK9*A*1*1*1~SE*6*0001~"),
     {""},
     {},
     0},
    // The last AK4, followed by AK5 and AK9, is listed like the others.
    {"SegmentAndElement",
     acknowledgement("ST*997*0001~AK1*HC*17~AK2*837*0001~AK3*NM1*8*2010*8~AK4*3*67*1~AK5*R*5~"
                     "AK9*R*1*1*0~SE*8*0001~"),
     withResponses({"Rejected Advised (Functional Group Response)"}, kNm1Error), kNm1Error, 1},
    {"ImplementationAcknowledgement",
     acknowledgement("ST*999*0001~AK1*HC*17~AK2*837*0001~IK3*NM1*8*2010*8~CTX*CLM01:A1~"
                     "IK4*3*67*1~IK5*R*5~AK9*R*1*1*0~SE*9*0001~"),
     withResponses({"Rejected Advised (Functional Group Response)"}, kNm1Error), kNm1Error, 1},
    {"SegmentsWithoutElements",
     acknowledgement("ST*997*0001~AK1*HC*17~AK2*837*0001~AK3*BHT*1**3~AK3*HL*1~AK5*R*4*5~"
                     "SE*7*0001~"),
     withResponses({"Rejected Advised (Transaction Set Response)"},
                   {"1) In Segment 1, Loop , the BHT", "   Mandatory segment missing.",
                    "2) In Segment 1, Loop , the HL", "   Error Code Not Set."}),
     {"1) In Segment 1, Loop , the BHT", "   Mandatory segment missing.",
      "2) In Segment 1, Loop , the HL", "   Error Code Not Set."},
     2},
    // An element error ahead of any segment error still reads as one; the count is of segments.
    {"ElementWithoutItsSegment",
     acknowledgement("ST*997*0001~AK1*HC*17~AK2*837*0001~AK4*1*66*4~AK3*NM1*9**8~AK4*9*67*10~"
                     "SE*7*0001~"),
     {"   - Within this segment, element 1", "     which is element 66 of the transaction,",
      "     has Data element too short.", "", "1) In Segment 9, Loop , the NM1",
      "   Segment has data element errors.", "   - Within this segment, element 9",
      "     which is element 67 of the transaction,", "     has Exclusion condition violated.", ""},
     {"   - Within this segment, element 1", "     which is element 66 of the transaction,",
      "     has Data element too short.", "", "1) In Segment 9, Loop , the NM1",
      "   Segment has data element errors.", "   - Within this segment, element 9",
      "     which is element 67 of the transaction,", "     has Exclusion condition violated.", ""},
     1},
    // A second AK2 loop in the set belongs to the item before it, which then closes with the
    // AK2 rather than with a response.
    {"TwoLoopsInOneSet",
     acknowledgement("ST*997*0001~AK1*HC*17~AK2*837*0001~AK3*NM1*8*2010*8~AK5*R*5~"
                     "AK2*837*0002~AK3*CLM*20**2~AK5*R*5~AK9*R*2*2*0~SE*10*0001~"),
     withResponses({"Rejected Advised (Functional Group Response)"},
                   {"1) In Segment 8, Loop 2010, the NM1", "   Segment has data element errors.",
                    "2) In Segment 20, Loop , the CLM", "   Unexpected segment."}),
     {"1) In Segment 8, Loop 2010, the NM1", "   Segment has data element errors.",
      "2) In Segment 20, Loop , the CLM", "   Unexpected segment."},
     2},
    // Two sets in one table: each set's last item closes with its response.
    {"TwoSets",
     acknowledgement("ST*997*0001~AK1*HC*17~AK2*837*0001~AK3*NM1*8*2010*8~AK5*R*5~SE*5*0001~"
                     "ST*997*0002~AK1*HC*17~AK2*837*0002~AK3*CLM*20**2~AK5*R*5~AK9*R*2*2*0~"
                     "SE*7*0002~"),
     withResponses({"Rejected Advised (Functional Group Response)",
                    "Rejected Advised (Functional Group Response)"},
                   {"1) In Segment 8, Loop 2010, the NM1", "   Segment has data element errors.",
                    "2) In Segment 20, Loop , the CLM", "   Unexpected segment."}),
     {"1) In Segment 8, Loop 2010, the NM1", "   Segment has data element errors.",
      "2) In Segment 20, Loop , the CLM", "   Unexpected segment."},
     2},
};

TEST(AcknowledgementErrorList, LinesAndCount) {
  for (const ListCase& c : kCases) {
    // The expectations below carry no message of their own, so this is what names the failing
    // case.
    SCOPED_TRACE(c.name);
    const x12::SegmentTable table = tableFrom(c.x12);
    // The header is read from the same table that is searched for errors, so the response and the
    // items belong to one acknowledgement.
    const AcknowledgementErrorList list = buildErrorList(table, readAcknowledgementHeader(table));
    // These are expectations, not assertions, so a wrong line list does not hide a wrong count.
    EXPECT_EQ(list.lines, c.lines);
    EXPECT_EQ(list.errorLines, c.errorLines);
    EXPECT_EQ(list.errorCount, c.errorCount);
  }
}

}  // namespace
}  // namespace vellumar::transactions
