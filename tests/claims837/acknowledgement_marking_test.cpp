// Loading 997/999 acknowledgements against an 837: the notes they set on the 837's rows, the set
// response summary, the error code texts, and every acknowledgement of the corpus.
#include "claims837/acknowledgement_marking.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "claims837/claim_groups.h"
#include "claims837/claim_listing.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "x12/acknowledgement_codes.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"

namespace vellumar::claims837 {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;
using vellumar::testing::TempFile;
using vellumar::testing::withDelimiters;

// Batch 1234; row 17 (set position 15) is a DTP of claim group 3.
const std::string k837 =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1234*X*005010X222A1~ST*837*0001~HL*1**20*1~NM1*85*2*CLINIC~"
    "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN*Q~CLM*A1*100~CLM*A2*25.5~"
    "HL*3*1*22*0~NM1*IL*1*ROE*RICHARD~CLM*B1*50.25~"
    "HL*4*1*22*0~NM1*IL*1*SMITH*ANN~CLM*C1*80~DTP*472*D8*20241301~"
    "SE*16*0001~GE*1*1234~IEA*1*000000001~";

// Wraps a body of AK or IK segments in a complete interchange. Only ST01 changes with `type`, and
// the IK3 and IK5 cases below go in under the default ST*997, so their marking rests on the
// segment IDs and not on ST01. The SE count stays 9 whatever the body holds.
std::string acknowledgement(const std::string& body, const std::string& type = "997") {
  return isaHeader() + "GS*FA*R*S*20240102*0800*9*X*004010~ST*" + type + "*0001~" + body +
         "SE*9*0001~GE*1*9~IEA*1*000000001~";
}

// Notes expected on one row of the 837. Rows count from 1 over the whole table, with the ISA as
// row 1, while AK3 and IK3 give positions counted from the ST. An empty text means that the row
// has no note of that kind.
struct Note {
  std::size_t row;
  std::string segment;
  std::string element;
};

// One acknowledgement body with two separate expectations: `matched` is what markAcknowledgement
// returns, `summary` what acknowledgementSummary returns. They are worked out apart and can
// disagree, as in the cases that are not matched and still have a summary.
struct MarkingCase {
  const char* name;
  std::string body;
  std::vector<Note> notes;  // every row not listed keeps no note
  bool matched;
  std::string summary;
};

// A position becomes a row by adding the row of the ST less one. In k837 the ST is row 3, so
// AK3*DTP*15 is row 3 + 15 - 1 = 17, AK3*CLM*14 is row 16 and AK3*NM1*6 is row 8. The set ends
// with the SE at position 16 (row 18), so position 17 would be the GE, which is outside it. AK304
// picks the segment text and AK403 the element text, and a CTX adds its own text behind the
// segment note.
const MarkingCase kMarkingCases[] = {
    {"997 rejecting a date",
     "AK1*HC*1234~AK2*837*0001~AK3*DTP*15**8~AK4*2**8~AK5*R*5~AK9*R*1*1*0~",
     {{17, "Segment has data element errors", "Invalid date"}},
     true,
     "One or more segments in error"},
    {"997 accepting", "AK1*HC*1234~AK2*837*0001~AK5*A~AK9*A*1*1*1~", {}, true, ""},
    {"element error only, exclusion condition",
     "AK1*HC*1234~AK2*837*0001~AK3*CLM*14~AK4*1**10~AK5*R*5~",
     {{16, "", "Exclusion condition violated"}},
     true,
     "One or more segments in error"},
    {"the last AK4 of a segment wins; codes without a text change nothing",
     "AK1*HC*1234~AK2*837*0001~AK3*NM1*6**3~AK4*3**1~AK4*4**7~AK4*4**99~AK3*NM1*10**42~"
     "AK5*R*23~",
     {{8, "Mandatory segment missing", "Invalid code value"}},
     true,
     "Set control function unique error "},
    {"999 with IK3, CTX and IK4; its IK5 is read as a 997's AK5",
     "AK1*HC*1234*005010X222A1~AK2*837*0001*005010X222A1~IK3*DTP*15*2300*8~CTX*CLM01:C1~"
     "IK4*2*373*8*20241301~IK5*R*5~AK9*R*1*1*0~",
     {{17, "Segment has data element errors CLM01 C1", "Invalid date"}},
     true,
     "One or more segments in error"},
    {"999 accepting",
     "AK1*HC*1234*005010X222A1~AK2*837*0001*005010X222A1~IK5*A~AK9*A*1*1*1~",
     {},
     true,
     ""},
    {"999 with a segment count error",
     "AK1*HC*1234*005010X222A1~AK2*837*0001*005010X222A1~IK5*R*4~AK9*R*1*1*0~",
     {},
     true,
     "Segment count is off"},
    {"999 for another batch",
     "AK1*HC*77*005010X222A1~AK2*837*0001*005010X222A1~IK5*R*5~AK9*R*1*1*0~",
     {},
     false,
     ""},
    {"an AK2 naming the implementation guide turns the summary's match off",
     "AK1*HC*1234~AK2*837*0001*005010X222A1~AK3*DTP*15**8~AK5*R*5~",
     {{17, "Segment has data element errors", ""}},
     true,
     ""},
    // The summary's AK2 test reads AK203, absent from a 4010 AK2: every batch begins with "".
    {"another batch",
     "AK1*HC*999~AK2*837*0002~AK3*DTP*15**8~AK4*2**8~AK5*R*5~",
     {},
     false,
     "One or more segments in error"},
    {"another batch, AK2 with an implementation guide",
     "AK1*HC*999~AK2*837*0002*005010X222A1~AK3*DTP*15**8~AK5*R*5~",
     {},
     false,
     ""},
    // An AK2 names a set by its ST02, never a batch; set 12 is not in the 837 either.
    {"AK2 alone never matches the batch",
     "AK1*HC*999~AK2*837*12~AK3*DTP*15**8~AK5*R*5~",
     {},
     false,
     "One or more segments in error"},
    {"an AK2 for a set the batch does not hold marks nothing",
     "AK1*HC*1234~AK2*837*0002~AK3*DTP*15**8~AK4*2**8~AK5*R*5~",
     {},
     true,
     "One or more segments in error"},
    {"control numbers with leading zeros",
     "AK1*HC*0001234~AK2*837*1~AK3*DTP*15**8~AK5*R*5~",
     {{17, "Segment has data element errors", ""}},
     true,
     "One or more segments in error"},
    {"a position past the set's SE is ignored",
     "AK1*HC*1234~AK2*837*0001~AK3*GE*17**8~",
     {},
     true,
     ""},
    {"positions outside the set are ignored",
     "AK1*HC*1234~AK2*837*0001~AK3*NM1*999**8~AK4*2**8~AK3*NM1*X**8~AK4*2**8~AK3*NM1*0**8~"
     "CTX*X:Y~AK5*R*5~",
     {},
     true,
     "One or more segments in error"},
    // The batch was answered and marked, even though the acknowledgement goes on to another.
    {"a later AK1 for another batch stops the marking",
     "AK1*HC*1234~AK2*837*0001~AK3*DTP*15**8~AK1*HC*77~AK3*CLM*14**8~AK5*R*5~",
     {{17, "Segment has data element errors", ""}},
     true,
     ""},
    {"an AK5 without AK502 keeps the summary",
     "AK1*HC*1234~AK2*837*0001~AK5*R*4~AK5*R~",
     {},
     true,
     "Segment count is off"},
};

TEST(AcknowledgementMarking, MarksRowsAndSummarises) {
  for (const MarkingCase& c : kMarkingCases) {
    SCOPED_TRACE(c.name);
    // Marking writes its notes into the table, so each case starts from a freshly built one. A
    // shared table would carry the notes of one case into the next.
    x12::SegmentTable claims = tableFrom(k837);
    // The expected rows of all cases depend on the layout of k837. If a segment is added to or
    // removed from it, this stops the test at once instead of letting each case fail with a
    // puzzling row.
    ASSERT_EQ(claims.identifier(17), "DTP");
    const x12::SegmentTable ack = tableFrom(acknowledgement(c.body));
    EXPECT_EQ(markAcknowledgement(ack, claims, groupControlNumber(claims)), c.matched);
    // Walks every row and not just the listed ones, so a note set on a wrong row fails as surely
    // as a missing one. Rows without an entry in `notes` are compared with two empty strings.
    for (std::size_t row = 1; row <= claims.rowCount(); ++row) {
      std::string segment, element;
      for (const Note& note : c.notes) {
        if (note.row == row) {
          segment = note.segment;
          element = note.element;
        }
      }
      EXPECT_EQ(claims.segmentErrorNote(row), segment) << "row " << row;
      EXPECT_EQ(claims.elementErrorNote(row), element) << "row " << row;
    }
    // The summary takes only the batch number from the 837, not its rows or notes, so it makes no
    // difference that the table has been marked by now.
    EXPECT_EQ(acknowledgementSummary(ack, groupControlNumber(claims)), c.summary);
  }
}

TEST(AcknowledgementMarking, GroupControlNumberOfTheLastGs) {
  EXPECT_EQ(groupControlNumber(tableFrom(k837)), "1234");
  // With two functional groups in one interchange the later GS06 is returned, here 22 and not 11.
  EXPECT_EQ(
      groupControlNumber(tableFrom(isaHeader() + "GS*HC*S*R*1*2*11*X*1~ST*837*1~SE*1*1~GE*1*11~"
                                                 "GS*HC*S*R*1*2*22*X*1~ST*837*2~SE*1*2~GE*1*22~"
                                                 "IEA*2*000000001~")),
      "22");
  // Without a GS there is no batch number, and the result is an empty string.
  EXPECT_EQ(groupControlNumber(tableFrom(isaHeader() + "ST*837*1~SE*1*1~IEA*1*000000001~")), "");
}

TEST(AcknowledgementMarking, FileOfTheRow17ExampleMarksTheTableAndTheErrorLines) {
  const TempFile file(
      acknowledgement("AK1*HC*1234~AK2*837*0001~AK3*DTP*15**8~AK4*2**8~AK5*R*5~AK9*R*1*1*0~"));
  x12::SegmentTable claims = tableFrom(k837);
  // The sink is not handed to the load, yet it receives the trace lines, so it has to exist before
  // the call whose lines are to be seen.
  shell::CapturingTraceSink trace;
  const AcknowledgementLoad loaded = loadAcknowledgement(file.path(), claims);
  EXPECT_TRUE(loaded.read);
  EXPECT_TRUE(loaded.matched);
  EXPECT_EQ(loaded.summary, "One or more segments in error");
  // A matched acknowledgement writes nothing to the trace. Only the failures tested further down
  // leave a line there.
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(claims.segmentErrorNote(17), "Segment has data element errors");
  EXPECT_EQ(claims.elementErrorNote(17), "Invalid date");

  ClaimFieldContext context(claims);
  shell::LineStore lines;
  replaceWithErrorLines(lines, context);
  // One line for each claim group, not for each claim: the first group holds both A1 and A2 and
  // still has a single line. The HL of the billing provider, level 20, gets none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ends_with("No Errors Noted "));
  EXPECT_TRUE(lines[1].ends_with("No Errors Noted "));
  // Row 17 carries a segment note and an element note, which gives the combined wording without
  // the texts of the notes. With an element note alone the line names the error, as the next test
  // shows.
  EXPECT_TRUE(lines[2].ends_with("Segment/Element Error "));
}

TEST(AcknowledgementMarking, AnElementErrorOnGroup3ShowsOnItsErrorLine) {
  // The AK3 has no AK304, so the row gets no segment note, but the AK3 still sets the row to which
  // the following AK4 applies.
  const TempFile file(acknowledgement("AK1*HC*1234~AK2*837*0001~AK3*DTP*15~AK4*2**8~AK5*R*5~"));
  x12::SegmentTable claims = tableFrom(k837);
  EXPECT_TRUE(markAcknowledgementFile(file.path(), claims));
  ClaimFieldContext context(claims);
  EXPECT_TRUE(errorLine(context, 3).ends_with("Element Error Invalid date"));
  EXPECT_TRUE(errorLine(context, 1).ends_with("No Errors Noted "));
}

// Both the marking and the summary read the acknowledgement with its own delimiters, whatever
// the 837 uses.
TEST(AcknowledgementMarking, ReadsTheAcknowledgementWithItsOwnDelimiters) {
  // The CTX stands between AK3 and AK4. Its text is added to the segment note with the component
  // separator turned into a space, so CLM01:C1 becomes " CLM01 C1", and the AK4 after it still
  // reaches the same row.
  const std::string body = "AK1*HC*1234~AK2*837*0001~AK3*DTP*15**8~CTX*CLM01:C1~AK4*2**8~AK5*R*5~";
  const std::string ack = withDelimiters(acknowledgement(body), '\n', '|');
  const TempFile file(ack);
  x12::SegmentTable claims = tableFrom(k837);
  // Makes sure that the two files really differ. If the 837 were split by '|' as well, the test
  // could pass with the acknowledgement read by the delimiters of the 837.
  ASSERT_EQ(claims.delimiters().elementSeparator, '*');

  EXPECT_EQ(acknowledgementSummaryFile(file.path(), claims), "One or more segments in error");
  EXPECT_TRUE(markAcknowledgementFile(file.path(), claims));
  EXPECT_EQ(claims.segmentErrorNote(17), "Segment has data element errors CLM01 C1");
  EXPECT_EQ(claims.elementErrorNote(17), "Invalid date");
}

TEST(AcknowledgementMarking, TracesWhenTheBatchIsNotAnswered) {
  struct Case {
    const char* name;
    std::string path;
    std::string line;
  };
  // The AK2 names an implementation guide on purpose. With a plain 4010 AK2 the summary is given
  // even for another batch, as kMarkingCases shows, and the check below for an empty
  // acknowledgementSummaryFile would not hold.
  const TempFile otherBatch(
      acknowledgement("AK1*HC*555~AK2*837*0002*005010X222A1~AK3*DTP*15**8~AK5*R*5~"));
  // Readable text that is no X12 interchange. It is tried after the loop through
  // markAcknowledgementFile, which returns false and leaves the same trace line as a missing file.
  const TempFile notX12("hello", "not_x12.txt");
  const Case cases[] = {
      {"no file chosen", "", "The 997/999 for batch ? was not found in this file."},
      {"missing file", "/nonexistent/ack.997",
       "The 997/999 for batch ? was not found in this file."},
      {"another batch", otherBatch.path(),
       "The 997/999 for batch 1234 was not found in this file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x12::SegmentTable claims = tableFrom(k837);
    shell::CapturingTraceSink trace;
    const AcknowledgementLoad loaded = loadAcknowledgement(c.path, claims);
    EXPECT_FALSE(loaded.matched);
    EXPECT_EQ(loaded.summary, "");
    ASSERT_FALSE(trace.lines().empty());
    // The last line is the one compared, so other lines may come before it. The batch shows as "?"
    // when the acknowledgement could not be read, and as the batch number of the 837, 1234, when
    // it was read but answers something else.
    EXPECT_EQ(trace.lines().back(), c.line);
    EXPECT_EQ(claims.segmentErrorNote(17), "");
    EXPECT_EQ(acknowledgementSummaryFile(c.path, claims), "");
  }
  x12::SegmentTable claims = tableFrom(k837);
  shell::CapturingTraceSink trace;
  EXPECT_FALSE(markAcknowledgementFile(notX12.path(), claims));
  EXPECT_EQ(trace.lines().back(), "The 997/999 for batch ? was not found in this file.");
}

// Two sets of one batch; the claim of set 0002 is on row 18, the same segment of set 0001 on 9.
const std::string kTwoSets =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1234*X*005010X222A1~"
    "ST*837*0001~BHT*0019*00*1~HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*0~NM1*IL*1*DOE*JOHN~"
    "CLM*A1*100~DTP*472*D8*20240101~SE*9*0001~"
    "ST*837*0002~BHT*0019*00*2~HL*1**20*1~NM1*85*2*CLINIC~HL*2*1*22*0~NM1*IL*1*ROE*RICHARD~"
    "CLM*B1*50~DTP*472*D8*20241301~SE*9*0002~"
    "GE*2*1234~IEA*1*000000001~";

// The row of `table` whose text begins with `start`, 0 when none does.
std::size_t rowStarting(const x12::SegmentTable& table, std::string_view start) {
  // Rows are numbered from 1, which leaves 0 free to mean that no row was found. Callers have to
  // test for 0 before they use the result as a row.
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.text(row).starts_with(start)) return row;
  }
  return 0;
}

// Counts rows, not notes: a row with both a segment and an element note counts once.
std::size_t notedRows(const x12::SegmentTable& table) {
  std::size_t noted = 0;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (!table.segmentErrorNote(row).empty() || !table.elementErrorNote(row).empty()) ++noted;
  }
  return noted;
}

// Each AK2 goes to the set whose ST02 it names, and its positions count from that set's ST, in
// the whole table, in the sets merged and in the set cut out on its own.
TEST(AcknowledgementMarking, EachSetIsMarkedByItsOwnControlNumber) {
  // Set 0001 is accepted and set 0002 rejected. The ST of set 0002 is on row 12 of the whole
  // table, so its position 7 is row 12 + 7 - 1 = 18, the CLM, and position 8 is row 19, the DTP.
  // Counted from the first ST they would fall on rows 9 and 10, the same kinds of segment in the
  // wrong set.
  const TempFile file(acknowledgement(
      "AK1*HC*1234~AK2*837*0001~AK5*A~AK2*837*0002~AK3*CLM*7**8~AK4*2**5~AK3*DTP*8**8~"
      "AK4*3**8~AK5*R*5~AK9*R*2*2*1~"));
  const x12::SegmentTable whole = tableFrom(kTwoSets);
  ASSERT_EQ(whole.text(18), "CLM*B1*50");
  struct Case {
    const char* name;
    x12::SegmentTable claims;
  };
  // Each entry has its own table, because the load marks it. `whole` itself stays unmarked and
  // serves all three as the reference.
  Case cases[] = {
      {"whole", whole},
      {"merged", x12::mergeSets(whole)},
      {"second set cut out", x12::cutSet(whole, 2)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell::CapturingTraceSink trace;
    // The third argument is the table before merging or cutting. It is the same for all three
    // cases, while the table that receives the notes changes.
    const AcknowledgementLoad loaded = loadAcknowledgement(file.path(), c.claims, whole);
    EXPECT_EQ(loaded.status, AcknowledgementStatus::Marked);
    EXPECT_TRUE(loaded.matched);
    EXPECT_EQ(loaded.message, "");
    // Holds for the cut table too, although set 0001 is not in it: an AK2 for a set that was left
    // out by cutting is not reported as not found.
    EXPECT_TRUE(loaded.setsNotFound.empty());
    EXPECT_EQ(loaded.summary, "One or more segments in error");
    EXPECT_TRUE(trace.lines().empty());
    // The rows are looked up by their text, since merging and cutting can move a segment to
    // another row. Only in the whole table is the claim known to be on row 18.
    const std::size_t claim = rowStarting(c.claims, "CLM*B1");
    const std::size_t date = rowStarting(c.claims, "DTP*472*D8*20241301");
    ASSERT_NE(claim, 0u);
    EXPECT_EQ(c.claims.segmentErrorNote(claim), "Segment has data element errors");
    EXPECT_EQ(c.claims.elementErrorNote(claim), "Data element too long");
    EXPECT_EQ(c.claims.elementErrorNote(date), "Invalid date");
    // Exactly the CLM and the DTP of set 0002 are noted. In the whole table the same two segments
    // of set 0001 would raise the count if they were marked by mistake.
    EXPECT_EQ(notedRows(c.claims), 2u);
  }

  // The merged listing's error lines: the first set's claim is clean, the second's rejected.
  x12::SegmentTable claims = x12::mergeSets(whole);
  ASSERT_TRUE(loadAcknowledgement(file.path(), claims, whole).matched);
  ClaimFieldContext context(claims);
  shell::LineStore lines;
  replaceWithErrorLines(lines, context);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("No Errors Noted ")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("Segment/Element Error ")) << lines[1];
}

// Every acknowledgement that cannot be applied says why and leaves the 837 as it was.
TEST(AcknowledgementMarking, AcknowledgementsThatCannotBeAppliedSayWhy) {
  // One acknowledgement that cannot be applied, with the status, the fragments its message must
  // contain and the last trace line. The message is for the user and gives the reason, while the
  // trace line has the same fixed wording for every reason.
  struct Case {
    const char* name;
    std::string content;  // written to a file unless the path is empty
    AcknowledgementStatus status;
    std::vector<std::string> messageParts;
    std::string traceLine;
  };
  // Would note row 17 and give a summary if it were applied to k837, so the checks for no notes
  // and no summary below mean something.
  const std::string rejection = "AK2*837*0001~AK3*DTP*15**8~AK4*2**8~AK5*R*5~";
  // The UTF-16 content is given with its length of 10, because a plain literal would end at the
  // first zero byte. The byte-order mark case must get as far as the AK1 and end as OtherBatch,
  // not Unreadable. Batch 12 is the start of 1234 and is still another batch, so the numbers are
  // compared in full here.
  const Case cases[] = {
      {"no file chosen",
       "",
       AcknowledgementStatus::NoFile,
       {"no acknowledgement file"},
       "The 997/999 for batch ? was not found in this file."},
      {"empty file",
       std::string("\0", 0),
       AcknowledgementStatus::Unreadable,
       {"is empty"},
       "The 997/999 for batch ? was not found in this file."},
      {"UTF-16",
       std::string("\xFF\xFEI\0S\0A\0*\0", 10),
       AcknowledgementStatus::Unreadable,
       {"UTF-16"},
       "The 997/999 for batch ? was not found in this file."},
      {"not X12",
       "Dear Sir, please find our acknowledgement enclosed.",
       AcknowledgementStatus::Unreadable,
       {": does not begin with an ISA interchange header"},
       "The 997/999 for batch ? was not found in this file."},
      {"a byte-order mark, then another batch",
       "\xEF\xBB\xBF" + acknowledgement("AK1*HC*999~" + rejection),
       AcknowledgementStatus::OtherBatch,
       {"answers batch 999, not this file's batch 1234"},
       "The 997/999 for batch 1234 was not found in this file."},
      {"an 837 chosen by mistake",
       k837,
       AcknowledgementStatus::NotAcknowledgement,
       {"is not a 997 or 999 acknowledgement", "its sets are 837"},
       "The 997/999 for batch 1234 was not found in this file."},
      {"another batch",
       acknowledgement("AK1*HC*999~" + rejection),
       AcknowledgementStatus::OtherBatch,
       {"answers batch 999, not this file's batch 1234"},
       "The 997/999 for batch 1234 was not found in this file."},
      {"a batch the 837's batch number begins with",
       acknowledgement("AK1*HC*12~" + rejection),
       AcknowledgementStatus::OtherBatch,
       {"answers batch 12, not this file's batch 1234"},
       "The 997/999 for batch 1234 was not found in this file."},
      {"no AK1",
       acknowledgement(rejection),
       AcknowledgementStatus::OtherBatch,
       {"answers no batch (it has no AK1)"},
       "The 997/999 for batch 1234 was not found in this file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The status decides whether a path is passed, not the content: the empty file has empty
    // content as well and must still be opened.
    const bool chosen = c.status != AcknowledgementStatus::NoFile;
    // A file is written in every case. For "no file chosen" it is simply not used, because the
    // path passed on is empty.
    const TempFile file(c.content, "answer.997");
    const std::string path = chosen ? file.path() : "";
    x12::SegmentTable claims = tableFrom(k837);
    shell::CapturingTraceSink trace;
    const AcknowledgementLoad loaded = loadAcknowledgement(path, claims);
    EXPECT_EQ(loaded.status, c.status);
    EXPECT_FALSE(loaded.matched);
    // The load drops the summary when the batch is not matched. For the "another batch" case
    // acknowledgementSummary alone would return "One or more segments in error", since its AK2 has
    // no AK203.
    EXPECT_EQ(loaded.summary, "");
    for (const std::string& part : c.messageParts) {
      EXPECT_NE(loaded.message.find(part), std::string::npos) << loaded.message;
    }
    if (chosen) {
      // rfind with start 0 finds the text only at the very beginning, so the message has to open
      // with the path. When no file was chosen there is no path to name.
      EXPECT_EQ(loaded.message.rfind(path + ": ", 0), 0u) << loaded.message;
    }
    // The message has to stay on one line, whatever the reason.
    EXPECT_EQ(loaded.message.find('\n'), std::string::npos);
    EXPECT_EQ(notedRows(claims), 0u);
    ASSERT_FALSE(trace.lines().empty());
    EXPECT_EQ(trace.lines().back(), c.traceLine);
  }
}

// Codes are compared as text, not as numbers: "08" is not "8" and "1 " is not "1". An unknown or
// empty code gives an empty text, which is why such a code leaves a note as it was.
TEST(AcknowledgementTexts, TablesMatchCodesExactly) {
  EXPECT_EQ(x12::segmentErrorText("1"), "Unrecognized segment ID");
  EXPECT_EQ(x12::segmentErrorText("8"), "Segment has data element errors");
  EXPECT_EQ(x12::segmentErrorText("9"), "");
  EXPECT_EQ(x12::segmentErrorText("08"), "");
  EXPECT_EQ(x12::elementErrorText("2"), "Conditional required data element missing");
  EXPECT_EQ(x12::elementErrorText("10"), "Exclusion condition violated");
  EXPECT_EQ(x12::elementErrorText("1 "), "");
  EXPECT_EQ(x12::setErrorText("8"), "Authentification key unknown");
  EXPECT_EQ(x12::setErrorText("10"), "Reqested service unavailable");
  EXPECT_EQ(x12::setErrorText("11"), "Unknown recipiant");
  EXPECT_EQ(x12::setErrorText("13"), "aithentification failed");
  EXPECT_EQ(x12::setErrorText("14"), "");
  // The trailing space belongs to the text and reaches the set response summary unchanged, as the
  // AK5*R*23 case above expects.
  EXPECT_EQ(x12::setErrorText("23"), "Set control function unique error ");
  EXPECT_EQ(x12::setErrorText("27"), "S4S segment missing");
  EXPECT_EQ(x12::setErrorText(""), "");
}

// Each acknowledgement of the corpus against the 837 it answers.
TEST(AcknowledgementCorpus, AcknowledgementsAgainstTheirClaims) {
  const auto dir = vellumar::testing::corpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus";
  struct Case {
    std::string claims;
    std::string acknowledgement;
    bool matched;
    std::string summary;
    std::vector<Note> notes;
  };
  const Case cases[] = {
      {"837P/pyx12__simple_837p.txt", "997/pyx12__simple_837p.997.base", true, "", {}},
      {"837P/pyx12__bad_elements.txt",
       "997/pyx12__bad_elements.997.base",
       true,
       "Segment count is off",
       {{5, "Segment has data element errors", "Invalid code value"},
        {7, "Segment has data element errors", "Invalid code value"},
        {9, "Segment has data element errors", "Invalid code value"},
        {17, "Segment has data element errors", "Invalid code value"},
        {20, "Segment has data element errors", "Invalid code value"},
        {25, "Segment has data element errors", "Invalid code value"}}},
      // The 999 answers batch 28, which none of the corpus's 837I files is.
      {"837I/imsweb-x12__x223-test.txt", "999/imsweb-x12__x12_999_rejected.txt", false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acknowledgement);
    x12::LoadedFile loaded = x12::loadX12File((dir / c.claims).string());
    ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded);
    // A reference, so the notes go into the table held by `loaded` and are read back from there.
    x12::SegmentTable& claims = loaded.table;
    shell::CapturingTraceSink trace;
    const AcknowledgementLoad ack = loadAcknowledgement((dir / c.acknowledgement).string(), claims);
    EXPECT_TRUE(ack.read);
    EXPECT_EQ(ack.matched, c.matched);
    EXPECT_EQ(ack.summary, c.summary);
    // A trace line is expected exactly when the batch is not matched, so one comparison covers
    // both outcomes.
    EXPECT_EQ(trace.lines().empty(), c.matched);
    std::size_t noted = 0;
    for (std::size_t row = 1; row <= claims.rowCount(); ++row) {
      if (!claims.segmentErrorNote(row).empty() || !claims.elementErrorNote(row).empty()) ++noted;
    }
    // Together with the loop below this pins the set of noted rows: the loop proves that the
    // listed rows have their notes, the count that no other row has any.
    EXPECT_EQ(noted, c.notes.size());
    for (const Note& note : c.notes) {
      EXPECT_EQ(claims.segmentErrorNote(note.row), note.segment) << "row " << note.row;
      EXPECT_EQ(claims.elementErrorNote(note.row), note.element) << "row " << note.row;
    }
  }
  // The rejected 999 marks nothing in any 837I, and its IK5 never becomes a summary.
  for (const auto& path : vellumar::testing::corpusFiles("837I")) {
    x12::LoadedFile loaded = x12::loadX12File(path.string());
    // Files that the loader does not accept are passed over, since there would be no table to
    // mark.
    if (loaded.status != x12::LoadStatus::Loaded) continue;
    shell::CapturingTraceSink trace;
    const AcknowledgementLoad ack =
        loadAcknowledgement((dir / "999/imsweb-x12__x12_999_rejected.txt").string(), loaded.table);
    EXPECT_FALSE(ack.matched) << path;
    EXPECT_EQ(ack.summary, "") << path;
  }
}

// Pairs every acknowledgement with every 837, nearly always for different batches. It asks for no
// particular notes, only that each file is read and that the listing keeps its length.
TEST(AcknowledgementCorpus, EveryAcknowledgementLoadsAgainstEvery837) {
  if (vellumar::testing::corpusDir().empty()) GTEST_SKIP() << "no corpus";
  std::vector<std::filesystem::path> acknowledgements = vellumar::testing::corpusFiles("997");
  for (const auto& path : vellumar::testing::corpusFiles("999")) acknowledgements.push_back(path);
  for (const char* folder : {"837P", "837I", "837D"}) {
    for (const auto& claimsPath : vellumar::testing::corpusFiles(folder)) {
      x12::LoadedFile loaded = x12::loadX12File(claimsPath.string());
      if (loaded.status != x12::LoadStatus::Loaded) continue;
      for (const auto& ackPath : acknowledgements) {
        // A fresh copy for each acknowledgement, so that notes from one cannot build up under the
        // next, while the 837 is loaded from disk only once.
        x12::SegmentTable claims = loaded.table;
        shell::CapturingTraceSink trace;
        const AcknowledgementLoad ack = loadAcknowledgement(ackPath.string(), claims);
        // `read` says that the file could be read as X12 and stays true when it answers another
        // batch. `matched` is the flag for that.
        EXPECT_TRUE(ack.read) << ackPath;
        ClaimFieldContext context(claims);
        shell::LineStore lines;
        replaceWithErrorLines(lines, context);
        // The listing has one line for each claim group whether or not notes were set, so an
        // acknowledgement may change the wording of lines but not their number.
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(claimGroupCount(claims)));
      }
    }
  }
}

}  // namespace
}  // namespace vellumar::claims837
