// The single-item extract: which rows an item takes with it, the rebuilt trailers, a valid
// envelope in the file's own delimiters, and extracts that open again in this program.
#include "claims837/single_item_extract.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "claims837/claim_detail.h"
#include "claims837/claim_field_context.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::claims837 {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;
using vellumar::testing::TempFile;

// The folder comes from the build as a macro. The closing slash lets a file name be appended
// directly.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/claims837/";

// Keeps empty parts, so "50**12" gives three parts and the elements after a gap hold their
// numbers. A text that ends in the separator gets an empty last part, and an empty text gives one
// empty part, so the result is never empty.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // When no separator is left, end is npos and the length becomes very large; substr limits it
    // to the rest of the text. The loop has to end before start is moved on from npos.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// The segments of an X12 text in the delimiters its ISA declares.
std::vector<std::vector<std::string>> segmentsOf(std::string_view text) {
  std::vector<std::vector<std::string>> segments;
  // An ISA segment has a fixed length of 106 characters, with the element separator at index 3 and
  // the terminator at index 105. Shorter texts cannot be read this way and give no segments.
  if (text.size() < 106) return segments;
  const char element = text[3];
  const char terminator = text[105];
  for (const std::string& segment : split(text, terminator)) {
    // Drops the empty part that split leaves after the last terminator. As only texts with content
    // are kept, each segment has at least its identifier at index 0.
    if (!segment.empty()) segments.push_back(split(segment, element));
  }
  return segments;
}

// The identifier is at index 0, so the index equals the X12 element number: 6 on a GS is GS06. A
// missing element reads as empty and shows up as a mismatch instead of an access past the end.
std::string at(const std::vector<std::string>& segment, std::size_t n) {
  return n < segment.size() ? segment[n] : std::string();
}

// The envelope rules of X12: one interchange whose IEA matches its ISA and counts its groups, each
// group closed by a GE that matches its GS and counts its sets, each set closed by an SE that
// matches its ST and counts its segments. Returns "" when the text keeps them, else the first
// fault.
std::string envelopeFault(std::string_view text) {
  const auto segments = segmentsOf(text);
  // The test for no segments has to come first, because front and back need at least one.
  if (segments.empty() || segments.front()[0] != "ISA") return "does not begin with ISA";
  if (segments.back()[0] != "IEA") return "does not end with IEA";
  int groups = 0;
  int sets = 0;
  std::size_t stIndex = 0;
  std::string gs06, st02;
  bool inGroup = false, inSet = false;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& s = segments[i];
    const std::string& id = s[0];
    if (id == "ISA") {
      if (i != 0) return "a second ISA";
      continue;
    }
    // An IEA that passes this line is the last segment, so the branch for IEA below runs at most
    // once and can compare the final group count.
    if (id == "IEA" && i + 1 != segments.size()) return "an IEA before the end";
    if (id == "GS") {
      if (inGroup) return "GS inside a group";
      inGroup = true;
      ++groups;
      // GE01 counts the sets of its own group, so the counter starts again with each GS.
      sets = 0;
      gs06 = at(s, 6);
    } else if (id == "GE") {
      if (!inGroup || inSet) return "GE out of place";
      if (at(s, 2) != gs06) return "GE02 " + at(s, 2) + " is not GS06 " + gs06;
      if (at(s, 1) != std::to_string(sets))
        return "GE01 " + at(s, 1) + " for " + std::to_string(sets);
      inGroup = false;
    } else if (id == "ST") {
      if (!inGroup || inSet) return "ST out of place";
      inSet = true;
      ++sets;
      stIndex = i;
      st02 = at(s, 2);
    } else if (id == "SE") {
      if (!inSet) return "SE out of place";
      if (at(s, 2) != st02) return "SE02 " + at(s, 2) + " is not ST02 " + st02;
      // SE01 counts the ST and the SE themselves, hence the added 1. In the extract of the second
      // remittance below, ST has index 2 and SE index 11, which makes 10.
      const std::string count = std::to_string(i - stIndex + 1);
      if (at(s, 1) != count) return "SE01 " + at(s, 1) + " for " + count + " segments";
      inSet = false;
    } else if (id == "IEA") {
      // A set or group left open by the text is caught here, since the text is already known to
      // end with an IEA.
      if (inGroup || inSet) return "IEA inside a group";
      if (at(s, 2) != at(segments.front(), 13)) return "IEA02 is not ISA13";
      if (at(s, 1) != std::to_string(groups)) return "IEA01 " + at(s, 1);
    } else if (!inSet) {
      return id + " outside a set";
    }
  }
  return {};
}

// Gives the bare order of segments, so a test can check the structure or count a kind of segment
// without comparing its data.
std::vector<std::string> ids(std::string_view text) {
  std::vector<std::string> result;
  for (const auto& segment : segmentsOf(text)) result.push_back(segment[0]);
  return result;
}

// Builds the start index with set numbering, the same kind the corpus test uses, and passes it on.
// The index belongs to this table and must not be used with another.
std::string extractOf(const x12::SegmentTable& table, int item) {
  return singleItemExtract(table, x12::itemStartIndex(table, x12::ItemNumbering::Set), item);
}

// --- An 835 with three remittances --------------------------------------------------------------

const std::string k835 =
    isaHeader('*', ':', '~', "000000835") +
    "GS*HP*PAYER*PROV*20240101*1200*835*X*005010X221A1~ST*835*3501~BPR*I*150*C*ACH~"
    "TRN*1*EFT1*1~N1*PR*PAYER CO~N1*PE*CLINIC*XX*123~LX*1~"
    "CLP*C1*1*100*50**12*P1~SVC*HC:99213*100*50~"
    "CLP*C2*1*60*40**12*P2~SVC*HC:99212*60*40~DTM*472*20240101~"
    "CLP*C3*1*80*60**12*P3~SVC*HC:99211*80*60~PLB*123*20241231*WO:X1*-10~"
    "SE*15*3501~GE*1*835~IEA*1*000000835~";

// Takes the rows up to the LX, then those from the second CLP to just before the third. The header
// is copied unchanged, so BPR still says 150, while SE01 is counted again and drops from 15 to 10.
TEST(SingleItemExtract, TakesTheHeaderAndOneRemittance) {
  const x12::SegmentTable table = tableFrom(k835);
  const std::string text = extractOf(table, 2);
  EXPECT_EQ(text,
            isaHeader('*', ':', '~', "000000835") +
                "GS*HP*PAYER*PROV*20240101*1200*835*X*005010X221A1~ST*835*3501~BPR*I*150*C*ACH~"
                "TRN*1*EFT1*1~N1*PR*PAYER CO~N1*PE*CLINIC*XX*123~LX*1~"
                "CLP*C2*1*60*40**12*P2~SVC*HC:99212*60*40~DTM*472*20240101~"
                "SE*10*3501~GE*1*835~IEA*1*000000835~");
  EXPECT_EQ(envelopeFault(text), "");
}

// The PLB follows the last CLP with no new item in between, so it goes with item 3. The file's own
// trailers also come after that CLP; were they copied beside the rebuilt ones, GE and IEA would be
// counted twice.
TEST(SingleItemExtract, TheLastRemittanceKeepsTheProviderAdjustments) {
  const x12::SegmentTable table = tableFrom(k835);
  const std::string text = extractOf(table, 3);
  EXPECT_NE(text.find("CLP*C3*1*80*60**12*P3~SVC*HC:99211*80*60~PLB*123*20241231*WO:X1*-10~SE*"),
            std::string::npos);
  EXPECT_EQ(envelopeFault(text), "");
  const auto segmentIds = ids(text);
  EXPECT_EQ(std::count(segmentIds.begin(), segmentIds.end(), "GE"), 1);
  EXPECT_EQ(std::count(segmentIds.begin(), segmentIds.end(), "IEA"), 1);
}

// Item 0 stands for the whole table, and the result equals the source text character for
// character, with the rebuilt SE count again 15.
TEST(SingleItemExtract, ItemZeroKeepsEveryRow) {
  const x12::SegmentTable table = tableFrom(k835);
  const std::string text = extractOf(table, 0);
  EXPECT_EQ(text, k835);
}

// A number beyond the last item is not refused. The result is a complete envelope around the
// header alone, which here means an SE count of 7, from the ST to the SE.
TEST(SingleItemExtract, AnItemNoRowCarriesGivesTheHeaderWithTrailers) {
  const x12::SegmentTable table = tableFrom(k835);
  const std::string text = extractOf(table, 9);
  EXPECT_EQ(ids(text), (std::vector<std::string>{"ISA", "GS", "ST", "BPR", "TRN", "N1", "N1", "LX",
                                                 "SE", "GE", "IEA"}));
  EXPECT_EQ(envelopeFault(text), "");
}

// With no rows there is no header to keep, and no trailers are written on their own.
TEST(SingleItemExtract, AnEmptyTableGivesNothing) {
  EXPECT_EQ(singleItemExtract(x12::SegmentTable(), {1}, 1), "");
}

TEST(SingleItemExtract, WritesInTheFilesOwnDelimiters) {
  // The first 106 characters of k835 are its own ISA, which is replaced by one that declares the
  // new delimiters. The helpers differ in order: isaHeader takes element, component and
  // terminator, but tableFrom takes the terminator first.
  const std::string x12 = isaHeader('|', ':', '\n', "000000835") +
                          vellumar::testing::withDelimiters(k835.substr(106), '\n', '|');
  const std::string text = extractOf(tableFrom(x12, '\n', '|', ':'), 1);
  // The checks below read index 105 directly, so a short text has to stop the test here.
  ASSERT_GT(text.size(), 106u);
  EXPECT_EQ(text.substr(0, 4), "ISA|");
  EXPECT_EQ(text[105], '\n');
  EXPECT_NE(text.find("\nCLP|C1|1|100|50||12|P1\nSVC|HC:99213|100|50\nSE|9|3501\nGE|1|835\n"
                      "IEA|1|000000835\n"),
            std::string::npos);
  EXPECT_EQ(envelopeFault(text), "");
}

// --- 837 claim groups ---------------------------------------------------------------------------

// Two billing providers with two subscribers each: the groups start at the subscribers, so the
// second provider's loop carries the number of the group before it.
const std::string kTwoProviders =
    isaHeader('*', ':', '~', "000000777") +
    "GS*HC*S*R*20240101*1200*77*X*005010X222A1~ST*837*0077*005010X222A1~"
    "BHT*0019*00*B77*20240101*1200*CH~NM1*41*2*SUBMITTER~NM1*40*2*RECEIVER~"
    "HL*1**20*1~NM1*85*2*FIRST CLINIC*****XX*111~N3*1 A ST~N4*AURORA*IL*60501~"
    "HL*2*1*22*0~SBR*P*18~NM1*IL*1*ONE*AL~NM1*PR*2*PAYER~CLM*A1*10~LX*1~SV1*HC:99211*10~"
    "HL*3*1*22*0~SBR*P*18~NM1*IL*1*TWO*BO~NM1*PR*2*PAYER~CLM*A2*20~LX*1~SV1*HC:99212*20~"
    "HL*4**20*1~NM1*85*2*SECOND CLINIC*****XX*222~N3*2 B ST~N4*JOLIET*IL*60431~"
    "HL*5*4*22*0~SBR*P*18~NM1*IL*1*THREE*CY~NM1*PR*2*PAYER~CLM*A3*30~LX*1~SV1*HC:99213*30~"
    "HL*6*4*22*0~SBR*P*18~NM1*IL*1*FOUR*DI~NM1*PR*2*PAYER~CLM*A4*40~LX*1~SV1*HC:99214*40~"
    "SE*39*0077~GE*1*77~IEA*1*000000777~";

// Each extract must hold its subscriber and the provider it belongs to. For item 3 the provider
// rows from HL*4 on carry group number 2, so copying by number alone would leave them out. For
// item 2 the same rows must be dropped, although they carry its number.
TEST(SingleItemExtract, AClaimGroupTakesTheBillingProviderAboveIt) {
  const x12::SegmentTable table = tableFrom(kTwoProviders);
  struct Case {
    int item;
    const char* provider;
    const char* otherProvider;
    const char* claim;
  };
  const Case cases[] = {
      {1, "NM1*85*2*FIRST CLINIC", "SECOND CLINIC", "CLM*A1*10~"},
      {2, "NM1*85*2*FIRST CLINIC", "SECOND CLINIC", "CLM*A2*20~"},
      {3, "NM1*85*2*SECOND CLINIC", "FIRST CLINIC", "CLM*A3*30~"},
      {4, "NM1*85*2*SECOND CLINIC", "FIRST CLINIC", "CLM*A4*40~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string text = extractOf(table, c.item);
    EXPECT_EQ(envelopeFault(text), "");
    EXPECT_NE(text.find(c.provider), std::string::npos);
    EXPECT_EQ(text.find(c.otherProvider), std::string::npos);
    EXPECT_NE(text.find(c.claim), std::string::npos);
    const auto segmentIds = ids(text);
    EXPECT_EQ(std::count(segmentIds.begin(), segmentIds.end(), "CLM"), 1);
    // One HL is the provider and one the subscriber. A third would mean that a neighbouring level
    // had come along.
    EXPECT_EQ(std::count(segmentIds.begin(), segmentIds.end(), "HL"), 2);
    // The header must end after the receiver, with the chosen provider's HL next. For items 3 and
    // 4 this shows that the first provider is not taken as part of the header.
    EXPECT_NE(text.find("NM1*41*2*SUBMITTER~NM1*40*2*RECEIVER~HL*"), std::string::npos);
  }
}

// The shared checks of an extract that goes through a file: it opens, keeps its envelope and holds
// exactly the one claim group.
void expectReopens(const std::string& text, const std::string& where) {
  // The trace adds the caller's label to any failure in this helper, which serves many items and
  // files.
  SCOPED_TRACE(where);
  EXPECT_EQ(envelopeFault(text), "");
  TempFile file(text, "extract.837");
  x12::LoadedFile reloaded = x12::loadX12File(file.path());
  // The assertion leaves only this helper, and the calling test continues. The message from the
  // loader is printed with the failure.
  ASSERT_EQ(reloaded.status, x12::LoadStatus::Loaded) << reloaded.message;
  EXPECT_EQ(reloaded.table.rowCount(), segmentsOf(text).size());
  // The count for "HL" is that of claim groups, not of HL rows: extracts with a provider and a
  // subscriber level hold two HL segments and still give 1.
  EXPECT_EQ(x12::countSegments(reloaded.table, "HL"), 1u);
}

// Extracts group 1 of each kind of claim file, opens the result and compares the detail in three
// views. Equal lines show that the extract took along the rows from outside the group on which the
// detail relies.
TEST(SingleItemExtract, OurClaimGroupsReopenWithTheSameDetail) {
  for (const char* name : {"professional.837", "institutional.837", "dental.837"}) {
    x12::LoadedFile file = x12::loadX12File(kDataDir + name);
    ASSERT_EQ(file.status, x12::LoadStatus::Loaded);
    const std::string text = extractOf(file.table, 1);
    expectReopens(text, name);
    // The file written by expectReopens is local to that helper, so the text is written again for
    // the comparison here.
    TempFile written(text, "again.837");
    x12::LoadedFile reloaded = x12::loadX12File(written.path());
    ClaimFieldContext original(file.table);
    ClaimFieldContext extracted(reloaded.table);
    for (DetailView view : {DetailView::Narrative, DetailView::Loops, DetailView::Form}) {
      // The chosen group is the only one in the new file, so it is number 1 there. It is also
      // number 1 in the source, and the same number serves both sides.
      EXPECT_EQ(claimDetailLines(extracted, 1, view), claimDetailLines(original, 1, view)) << name;
    }
  }
}

TEST(SingleItemExtract, EveryGroupOfSeveralReopensAsOneGroup) {
  const x12::SegmentTable table = tableFrom(kTwoProviders);
  for (int item = 1; item <= 4; ++item) {
    expectReopens(extractOf(table, item), "item " + std::to_string(item));
  }
}

// Starts with a file that already holds "old". Without permission to replace, the call has to
// return an error text and leave the content alone; with it, the error is empty and the file holds
// the extract.
TEST(SingleItemExtract, ExistingFileIsReplacedOnlyWhenAsked) {
  const std::string text = extractOf(tableFrom(kTwoProviders), 2);
  struct Case {
    const char* name;
    shell::ReplaceExisting replace;
    bool written;
  };
  const Case cases[] = {
      {"kept", shell::ReplaceExisting::No, false},
      {"replaced", shell::ReplaceExisting::Yes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile target("old", "target.837");
    const std::string error = writeSingleItemExtract(target.path(), text, c.replace);
    EXPECT_EQ(error.empty(), c.written) << error;
    // Opened in binary mode so that line ends are compared exactly as written.
    std::ifstream in(target.path(), std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), c.written ? text : "old");
  }
}

TEST(SingleItemExtract, IsWrittenWhole) {
  const std::string text = extractOf(tableFrom(kTwoProviders), 2);
  TempFile target("old content that is longer than nothing", "target.837");
  // Called without a replace argument, the function answers with true or false instead of an error
  // text, and it overwrites the file that is already there.
  ASSERT_TRUE(writeSingleItemExtract(target.path(), text));
  std::ifstream in(target.path(), std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), text);

  // The sink is set up after the successful write, so the single line expected below comes from
  // the failed one.
  shell::CapturingTraceSink trace;
  EXPECT_FALSE(writeSingleItemExtract("/nonexistent-folder/x.837", text));
  ASSERT_EQ(trace.lines().size(), 1u);
  // Only the start of the line is compared; what follows the # is left open.
  EXPECT_TRUE(trace.lines()[0].starts_with("/nonexistent-folder/x.837 <ERROR> FC-Create Write #"));
}

// Repeats the reopening check for each claim group in each 837 set of the corpus, whatever number
// of groups a set has.
TEST(SingleItemExtractCorpus, EveryClaimGroupReopensWithAValidEnvelope) {
  const std::size_t sets = vellumar::testing::forEachCorpusSet(
      {"837P", "837I", "837D"},
      [](const std::filesystem::path& path, std::size_t s, const x12::SegmentTable& set) {
        // The index is built once for a set and used for all its groups, because it depends on the
        // table and not on the item.
        const auto index = x12::itemStartIndex(set, x12::ItemNumbering::Set);
        const auto groups = x12::countSegments(set, "HL");
        for (std::size_t group = 1; group <= groups; ++group) {
          const std::string text = singleItemExtract(set, index, static_cast<int>(group));
          expectReopens(text, path.filename().string() + " set " + std::to_string(s) + " group " +
                                  std::to_string(group));
        }
      });
  // Without corpus files the callback never runs, and the test would pass without having checked
  // anything. Skipping makes that visible in the results.
  if (sets == 0) GTEST_SKIP() << "no 837 corpus";
}

}  // namespace
}  // namespace vellumar::claims837
