/*
 * Checks that names, numbers and dates in X12 segments are masked while the copy keeps its
 * delimiters, field lengths and line layout. Two tables run short texts through maskSegment() and
 * maskText(); other tests write an input to a temporary file and run deidentifyFile(), whose sink
 * collects the copy or makes the write fail. Several run default and strict mode on one input, or
 * repeat a run with tiny blocks, since the result must not depend on where a block ends. The last
 * ones cover a failed write, a missing input, cancelling and the name of the copy.
 */
#include "utilities/deidentifier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/regular_file.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "utilities/deidentify_stream.h"

namespace vellumar::utilities {
namespace {

using ::testing::ElementsAre;

// The order here is terminator, element separator, sub-element separator, while isaHeader() takes
// the element separator first and the terminator last.
const x12::Delimiters kStandard{'~', '*', ':'};

// One segment with its result in both modes. In strict mode a well-formed date keeps its year and
// becomes 1 January, so 19800615 gives 19800101 and the range 20240105-20250210 gives
// 20240101-20250101; a time becomes zeros. A malformed date such as 2024-0115 is masked digit by
// digit to 0000-0000.
struct SegmentCase {
  // The input ends with its terminator, which maskSegment() leaves out of the result; a line break
  // before the identifier is kept.
  const char* input;
  const char* standard;  // the default copy
  // Bytes outside ASCII stay in the default copy but become X one by one in strict mode, so an
  // accented letter of two bytes gives XX and the length in bytes is unchanged.
  const char* strict;    // the strict copy
};

// The standard list's examples first, then what strict mode adds.
const SegmentCase kSegmentCases[] = {
    {"NM1*IL*1*SMITH*JOHN*A***MI*123456789~", "NM1*IL*1*XXXXX*XXXX*X***MI*000000000",
     "NM1*IL*1*XXXXX*XXXX*X***MI*000000000"},
    {"N3*123 Main St~", "N3*000 Xxxx Xx", "N3*000 Xxxx Xx"},
    {"PER*IC*Jane Doe*TE*1234567890~", "PER*IC*Xxxx Xxx*TE*0000000000",
     "PER*IC*Xxxx Xxx*TE*0000000000"},
    {"REF*EI*12-3456789~", "REF*EI*00-0000000", "REF*EI*00-0000000"},
    {"REF*F8*AB:12:cd~", "REF*F8*XX:00:xx", "REF*F8*XX:00:xx"},
    {"N4*SPRINGFIELD*IL*62701~", "N4*XXXXXXXXXXX*XX*00000", "N4*XXXXXXXXXXX*XX*00000"},
    {"SBR*P*18*GRP 77*Acme Plan~", "SBR*P*18*GRP 77*Xxxx Xxxx", "SBR*P*18*XXX 00*Xxxx Xxxx"},
    {"CLM*PCN-42*150***11:B:1~", "CLM*XXX-00*150***11:B:1", "CLM*XXX-00*150***11:B:1"},
    {"CLP*PCN42*1*100*80**MC*PAYER99~", "CLP*PCN42*1*100*80**XX*PAYER99",
     "CLP*XXX00*1*100*80**XX*XXXXX00"},
    {"\r\nNM1*QC*1*DOE*JANE~", "\r\nNM1*QC*1*XXX*XXXX", "\r\nNM1*QC*1*XXX*XXXX"},
    {"NM1*85*2*CLINIC*****XX*1234567893~", "NM1*85*2*XXXXXX*****XX*0000000000",
     "NM1*85*2*XXXXXX*****XX*0000000000"},
    {"NM1*IL*1*DOE*JOHN*Q*DR*JR*MI*W1~", "NM1*IL*1*XXX*XXXX*X*DR*JR*MI*X0",
     "NM1*IL*1*XXX*XXXX*X*XX*XX*MI*X0"},
    {"PER*IC*JO*TE*5551234*EX*12*FX*5559876~", "PER*IC*XX*TE*0000000*EX*12*FX*5559876",
     "PER*IC*XX*TE*0000000*EX*00*FX*0000000"},
    {"DMG*D8*19800615*F~", "DMG*D8*19800615*F", "DMG*D8*19800101*F"},
    {"DTP*472*D8*20240115~", "DTP*472*D8*20240115", "DTP*472*D8*20240101"},
    {"DTP*434*RD8*20240105-20250210~", "DTP*434*RD8*20240105-20250210",
     "DTP*434*RD8*20240101-20250101"},
    {"DTP*096*TM*1230~", "DTP*096*TM*1230", "DTP*096*TM*0000"},
    {"DTP*435*DT*202401051230~", "DTP*435*DT*202401051230", "DTP*435*DT*202401010000"},
    {"DTP*007*DB*06151980~", "DTP*007*DB*06151980", "DTP*007*DB*01011980"},
    {"DTP*472*D8*2024-0115~", "DTP*472*D8*2024-0115", "DTP*472*D8*0000-0000"},
    {"DTM*405*20240115*1230~", "DTM*405*20240115*1230", "DTM*405*20240101*0000"},
    {"N1*PR*ACME INSURANCE*PI*12345~", "N1*PR*ACME INSURANCE*PI*12345",
     "N1*PR*XXXX XXXXXXXXX*PI*00000"},
    {"N2*SECOND NAME*THIRD~", "N2*SECOND NAME*THIRD", "N2*XXXXXX XXXX*XXXXX"},
    {"GS*HC*SENDER*RECEIVER*20240101*1200*1*X*005010X222A1~",
     "GS*HC*SENDER*RECEIVER*20240101*1200*1*X*005010X222A1",
     "GS*HC*XXXXXX*XXXXXXXX*20240101*0000*1*X*005010X222A1"},
    // Occurrence and occurrence-span dates in a composite (a birth date, for instance).
    {"HI*BH:A1:D8:19261111*BI:70:RD8:20240105-20240110~",
     "HI*BH:A1:D8:19261111*BI:70:RD8:20240105-20240110",
     "HI*BH:A1:D8:19260101*BI:70:RD8:20240101-20240101"},
    {"PWK*OZ*BM***AC*DOC12345~", "PWK*OZ*BM***AC*DOC12345", "PWK*OZ*BM***AC*XXX00000"},
    {"TRN*2*PCN123*1512345678~", "TRN*2*PCN123*1512345678", "TRN*2*XXX000*0000000000"},
    {"PER*IC*JO*TE*5551234*EM*jo@mail.org~", "PER*IC*XX*TE*0000000*EM*jo@mail.org",
     "PER*IC*XX*TE*0000000*EM*xx@xxxx.xxx"},
    {"REF*1L*GROUP9*Plan B*0B:LIC77~", "REF*1L*XXXXX0*Plan B*0B:LIC77",
     "REF*1L*XXXXX0*Xxxx X*0B:XXX00"},
    {"NTE*ADD*CALL JANE AT 5551234~", "NTE*ADD*CALL JANE AT 5551234",
     "NTE*ADD*XXXX XXXX XX 0000000"},
    {"MSG*JANE DOE 19800615~", "MSG*JANE DOE 19800615", "MSG*XXXX XXX 00000000"},
    {"STC*A1:20*20240115**150*0*20240120**20240121*CHK77~",
     "STC*A1:20*20240115**150*0*20240120**20240121*CHK77",
     "STC*A1:20*20240101**150*0*20240101**20240101*XXX00"},
    // A segment no rule knows: copied as it is, in strict mode masked whole.
    {"NM31*IL*1*SMITH~", "NM31*IL*1*SMITH", "NM31*XX*0*XXXXX"},
    {"ZZ9*Jane:B2~", "ZZ9*Jane:B2", "ZZ9*Xxxx:X0"},
    {"NM1*IL*1*M\xc3\x9cLLER~", "NM1*IL*1*X\xc3\x9cXXXX", "NM1*IL*1*XXXXXXX"},
    {"SE*25*0001~", "SE*25*0001", "SE*25*0001"},
    {"NM1~", "NM1", "NM1"},
};

TEST(Deidentifier, MasksTheListedElementsOfASegment) {
  for (const auto& c : kSegmentCases) {
    EXPECT_EQ(maskSegment(c.input, kStandard), c.standard) << c.input;
    EXPECT_EQ(maskSegment(c.input, kStandard, true), c.strict) << c.input << " (strict)";
  }
}

// Upper-case letters become X, lower-case letters x and digits 0, while blanks and punctuation
// stay, so the shape of the text survives. The sub-element separator wins over these rules: with
// '1' as separator, AB1C2 gives XX1X0.
TEST(Deidentifier, MaskKeepsLengthPunctuationAndTheSubElementSeparator) {
  struct Case {
    std::string_view text;
    char subElement;
    std::string_view masked;
  };
  const Case cases[] = {
      {"Main St. #4-B", ':', "Xxxx Xx. #0-X"},
      {"AB1C2", '1', "XX1X0"},  // a digit that is the file's sub-element separator stays
      {"", ':', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(maskText(c.text, c.subElement), c.masked) << c.text;
}

// Runs a whole file through deidentifyFile() and returns what the sink received; the sink returns
// true to let the run go on. The number of bytes in the result must match what was handed over.
// The checks are EXPECT because ASSERT needs a void function, so after a failure the part copied
// so far is still returned.
std::string copyOf(const std::string& content, const DeidentifyOptions& options = {}) {
  testing::TempFile file(content, "claims.837");
  std::string copy;
  shell::Progress progress;
  DeidentifyResult result = deidentifyFile(
      file.path(),
      [&copy](std::string_view bytes) {
        copy.append(bytes);
        return true;
      },
      progress, options);
  EXPECT_EQ(result.status, DeidentifyStatus::Written);
  EXPECT_EQ(result.bytes, copy.size());
  return copy;
}

struct FileCase {
  const char* what;
  std::string body;      // after the ISA
  std::string standard;  // the copy after the ISA
};

// A CR LF after the last terminator is dropped, but one after a segment without a terminator is
// kept with that segment, as in the N3*12 ELM case. An empty body must give back just the ISA.
TEST(Deidentifier, CopiesAFileWithItsIsaUnchangedAndItsLineLayout) {
  const std::string isa = testing::isaHeader();
  const FileCase cases[] = {
      {"segments on lines, final CR LF left out",
       "\r\nGS*HC*SENDER*RECEIVER~\r\nNM1*IL*1*SMITH~\r\nIEA*1*000000001~\r\n",
       "\r\nGS*HC*SENDER*RECEIVER~\r\nNM1*IL*1*XXXXX~\r\nIEA*1*000000001~"},
      {"a last segment without a terminator is masked and written", "NM1*IL*1*SMITH~N3*12 ELM",
       "NM1*IL*1*XXXXX~N3*00 XXX"},
      {"a last segment without a terminator, then a line break", "N3*12 ELM\r\n", "N3*00 XXX\r\n"},
      {"only the ISA", "", ""},
  };
  for (const auto& c : cases) {
    // Tiny blocks put every segment, element and line break across block boundaries.
    for (std::size_t blockSize :
         {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
      EXPECT_EQ(copyOf(isa + c.body, {false, blockSize}), isa + c.standard)
          << c.what << ", blocks of " << blockSize;
    }
  }
}

TEST(Deidentifier, StrictModeMasksTheInterchangeSendersReceiversAndDate) {
  const std::string copy = copyOf(testing::isaHeader() + "NM1*IL*1*SMITH~", {true});
  EXPECT_EQ(copy.size(), 106u + 15u);
  // The header's fields have fixed widths, which is what makes these offsets hold: ISA and the
  // first five elements with their separators take 4 + 3 + 11 + 3 + 11 + 3 = 35 bytes. The padding
  // of the sender is kept, so six X and nine blanks fill its 15 bytes.
  EXPECT_EQ(copy.substr(0, 35), testing::isaHeader().substr(0, 35));
  EXPECT_EQ(copy.substr(35, 15), "XXXXXX         ");  // ISA06
  EXPECT_EQ(copy.substr(54, 15), "XXXXXXXX       ");  // ISA08
  EXPECT_EQ(copy.substr(69, 12), "*260101*0000");     // ISA09 keeps its year, ISA10
  EXPECT_EQ(copy.substr(81), testing::isaHeader().substr(81) + "NM1*IL*1*XXXXX~");
}

TEST(Deidentifier, HonoursTheFilesOwnDelimiters) {
  const std::string isa = testing::isaHeader('|', '^', '\n');
  // The star in 12*34 is plain data here because '|' separates the elements, so it stays as
  // punctuation and splits nothing. The closing line feed is the last segment's terminator and is
  // therefore not dropped as a line break.
  EXPECT_EQ(copyOf(isa + "NM1|IL|1|SMITH^JR|JOHN\nREF|EI|12*34\n"),
            isa + "NM1|IL|1|XXXXX^XX|XXXX\nREF|EI|00*00\n");
}

// A new file renamed over the path once it is open: the delimiters and the bytes both come from
// the file that was opened, so its names are masked by its own delimiters.
TEST(Deidentifier, ReadsTheFileItOpenedWhenItsPathIsRenamedOver) {
  const std::string isa = testing::isaHeader();
  testing::TempFile file(isa + "NM1*IL*1*SMITH~", "claims.837");
  const shell::ReadOnlyFile opened(file.path());
  {
    testing::TempFile replacement(testing::isaHeader('|', '^', '\n') + "NM1|IL|1|JONES\n",
                                  "other.837");
    std::filesystem::rename(replacement.path(), file.path());
  }
  std::string copy;
  shell::Progress progress;
  const DeidentifyResult result = deidentifyFile(
      opened,
      [&copy](std::string_view bytes) {
        copy.append(bytes);
        return true;
      },
      progress);
  EXPECT_EQ(result.status, DeidentifyStatus::Written);
  // SMITH and JONES have the same length and would both mask to XXXXX, so it is the header and the
  // separators that show which file was read.
  EXPECT_EQ(copy, isa + "NM1*IL*1*XXXXX~");
}

TEST(Deidentifier, EachInterchangeIsSplitByItsOwnDelimiters) {
  const std::string first = testing::isaHeader();
  const std::string second = testing::isaHeader('|', '^', '!');
  const std::string input = first + "NM1*IL*1*SMITH~IEA*1*000000001~\r\n" + second +
                            "NM1|IL|1|JONES^JR|ANN!N3|12 ELM!IEA|1|000000001!";
  const std::string masked = first + "NM1*IL*1*XXXXX~IEA*1*000000001~\r\n" + second +
                             "NM1|IL|1|XXXXX^XX|XXX!N3|00 XXX!IEA|1|000000001!";
  // The second header starts at byte 139 (106 + 15 + 16 + 2) and ends before byte 245, so blocks
  // of 100 split both headers, at bytes 100 and 200, while 600 holds all 293 bytes at once. The CR
  // LF between the interchanges stays because it is not at the end of the file.
  for (std::size_t blockSize :
       {std::size_t{1} << 20, std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{600}}) {
    EXPECT_EQ(copyOf(input, {false, blockSize}), masked) << "blocks of " << blockSize;
  }
}

// Wraps text into lines of `width` bytes, as some senders do; line breaks fall anywhere, inside
// identifiers and the interchange header too.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string lines;
  // The last line may be shorter but gets its CR LF too: 25 bytes at width 11 give lines of 11, 11
  // and 3. The width must be above zero, or the loop would not advance.
  for (std::size_t at = 0; at < text.size(); at += width) lines += text.substr(at, width) + "\r\n";
  return lines;
}

TEST(Deidentifier, AFileWrappedIntoLinesIsMaskedByItsSegments) {
  const std::string body =
      "GS*HC*S*R~ST*837*0001~NM1*IL*1*SMITH*JOHN*A***MI*123456789~N3*123 MAIN ST~"
      "N4*SPRINGFIELD*IL*62701~NM1*QC*1*DOE*JANE~REF*EI*12-3456789~PER*IC*JO*TE*5551234~"
      "CLM*PCN-42*150~SE*9*0001~GE*1*1~IEA*1*000000001~";
  // A second interchange with other delimiters, so a line break falls inside its header.
  const std::string input = testing::isaHeader() + body + testing::isaHeader('|', '^', '!') +
                            "NM1|IL|1|ROE|RITA!IEA|1|000000001!";
  for (bool strict : {false, true}) {
    // The copy of the unwrapped input is the reference. Masking keeps the number of bytes, so
    // wrapping this copy at the same width puts each line break where the wrapped input has it.
    const std::string flat = copyOf(input, {strict});
    // Widths that keep the first header's last three bytes on one line, as its readers need.
    for (std::size_t width : {std::size_t{80}, std::size_t{11}, std::size_t{17}}) {
      // Widths 11 and 17 start a line at bytes 99 and 102, which keeps header bytes 103 to 105
      // together. A width of 15 would start one at byte 105 and part the terminator from the two
      // bytes before it.
      for (std::size_t blockSize : {std::size_t{1} << 20, std::size_t{5}}) {
        const std::string copy = copyOf(wrapped(input, width), {strict, blockSize});
        // The copy keeps the line layout, except the line break after the last segment.
        std::string expected = wrapped(flat, width);
        expected.resize(expected.size() - 2);
        EXPECT_TRUE(copy == expected) << "lines of " << width << (strict ? ", strict" : "") << ":\n"
                                      << copy;
      }
    }
  }
}

TEST(Deidentifier, SegmentsNoRuleKnowsAreCountedAndStrictMasksThem) {
  const std::string isa = testing::isaHeader();
  const std::string input = isa + "NM1*IL*1*SMITH~Nd4*SPRINGFIELD~NM31*IL*1*DOE~*IC*JO~Nd4*X~";
  testing::TempFile file(input, "claims.837");
  for (bool strict : {false, true}) {
    std::string copy;
    shell::Progress progress;
    const DeidentifyResult result = deidentifyFile(file.path(),
                                                   [&copy](std::string_view bytes) {
                                                     copy.append(bytes);
                                                     return true;
                                                   },
                                                   progress, {strict});
    // Nd4 occurs twice, NM31 once and an empty identifier once, so four segments are counted but
    // three identifiers are listed, in the order of their first appearance.
    EXPECT_EQ(result.unmatchedSegments, 4u);
    EXPECT_THAT(result.unmatchedIdentifiers, ElementsAre("Nd4", "NM31", ""));
    // Strict mode masks these segments, yet the file does not count as fully read in either mode.
    EXPECT_FALSE(result.fullyRead());
    EXPECT_EQ(copy.substr(isa.size()),
              strict ? "NM1*IL*1*XXXXX~Nd4*XXXXXXXXXXX~NM31*XX*0*XXX~*XX*XX~Nd4*X~"
                     : "NM1*IL*1*XXXXX~Nd4*SPRINGFIELD~NM31*IL*1*DOE~*IC*JO~Nd4*X~");
  }
}

TEST(Deidentifier, AFileThatCannotBeSplitIsSaidSo) {
  struct Case {
    const char* what;
    std::string body;
    std::uint64_t unreadableHeaders, unsplitSegments;
  };
  const Case cases[] = {
      {"no terminator after the header", "GS*HC*S*R NM1*IL*1*SMITH", 0, 1},
      {"a later header with too few separators", "IEA*1*1~ISA*00*BROKEN~NM1*IL*1*SMITH~", 1, 0},
      {"split where the terminators are", "NM1*IL*1*SMITH~IEA*1*1~", 0, 0},
  };
  for (const auto& c : cases) {
    testing::TempFile file(testing::isaHeader() + c.body, "claims.837");
    shell::Progress progress;
    const DeidentifyResult result = deidentifyFile(
        file.path(), [](std::string_view) { return true; }, progress);
    // The status is Written in each row, so the two counters are what tells a caller that a file
    // was not split as expected.
    EXPECT_EQ(result.status, DeidentifyStatus::Written) << c.what;
    EXPECT_EQ(result.unreadableHeaders, c.unreadableHeaders) << c.what;
    EXPECT_EQ(result.unsplitSegments, c.unsplitSegments) << c.what;
  }
}

TEST(Deidentifier, ASegmentTooLongToHoldIsMaskedWholeWhenItMasksAnything) {
  const std::string isa = testing::isaHeader();
  // Two MiB above the limit, with blocks of 1 MiB, makes both long elements outgrow what the
  // stream holds and run on over further blocks.
  const std::string name(DeidentifyStream::kLongestHeldSegment + (std::size_t{2} << 20), 'S');
  const std::string data(DeidentifyStream::kLongestHeldSegment + (std::size_t{2} << 20), 'b');
  const std::string input = isa + "NM1*IL*1*" + name + "*JO~BIN*99*" + data + "~N3*12 ELM~IEA*1*1~";
  for (bool strict : {false, true}) {
    testing::TempFile file(input, "claims.837");
    std::string copy;
    shell::Progress progress;
    const DeidentifyResult result = deidentifyFile(file.path(),
                                                   [&copy](std::string_view bytes) {
                                                     copy.append(bytes);
                                                     return true;
                                                   },
                                                   progress, {strict, std::size_t{1} << 20});
    EXPECT_EQ(result.unsplitSegments, 2u);
    EXPECT_EQ(copy.size(), input.size());
    const std::size_t nameAt = isa.size() + 9;
    // What is held is masked by the rules; past it, the rest of the segment is masked whole.
    EXPECT_EQ(copy.substr(isa.size(), 9), "NM1*IL*1*");
    // The run of X must end exactly at the separator after the name, so the change from held to
    // unheld text may neither drop nor add a byte.
    EXPECT_EQ(copy.find_first_not_of('X', nameAt), nameAt + name.size());
    EXPECT_EQ(copy.substr(nameAt + name.size(), 4), "*XX~");
    // A BIN masks nothing by the standard list, and its data (not its length) in strict mode.
    const std::size_t dataAt = nameAt + name.size() + 4 + 7;
    // After the name come the 4 bytes of *XX~ and the 7 of BIN*99*, so the data starts 11 bytes
    // past its end.
    EXPECT_EQ(copy.substr(dataAt - 7, 7), "BIN*99*");
    EXPECT_EQ(copy.find_first_not_of(strict ? 'x' : 'b', dataAt), dataAt + data.size());
    // After the long segments the rules apply segment by segment again: N3 is masked as usual and
    // IEA stays.
    EXPECT_EQ(copy.substr(dataAt + data.size()), "~N3*00 XXX~IEA*1*1~");
  }
}

TEST(Deidentifier, AFailedWriteIsReportedNotSuccess) {
  testing::TempFile file(testing::isaHeader() + "NM1*IL*1*SMITH~", "claims.837");
  shell::CapturingTraceSink trace;
  shell::Progress progress;
  DeidentifyResult result = deidentifyFile(
      file.path(), [](std::string_view) { return false; }, progress);
  EXPECT_EQ(result.status, DeidentifyStatus::WriteFailed);
  // back() needs at least one line, so an empty trace has to stop the test here.
  ASSERT_FALSE(trace.lines().empty());
  EXPECT_EQ(trace.lines().back().rfind("Cfile <ERROR> FC-Open Read #", 0), 0u);
}

TEST(Deidentifier, AMissingInputWritesNothing) {
  shell::CapturingTraceSink trace;
  ui::RecordingMeter meter;
  shell::Progress progress(&meter);
  bool written = false;
  DeidentifyResult result = deidentifyFile(
      "/nonexistent/claims.837",
      [&written](std::string_view) {
        written = true;
        return true;
      },
      progress);
  EXPECT_EQ(result.status, DeidentifyStatus::MissingInput);
  EXPECT_FALSE(written);
  // The meter was given its title and caption although the input could not be opened, and it must
  // not be left open afterwards.
  EXPECT_EQ(meter.title, "Parsing File /nonexistent/claims.837");
  EXPECT_EQ(meter.caption, "Please Wait..");
  EXPECT_FALSE(meter.isOpen);
  EXPECT_THAT(trace.lines(), ElementsAre("Cfile <ERROR> FC-Open Read # 2"));
}

TEST(Deidentifier, CanBeCancelled) {
  std::string content = testing::isaHeader();
  while (content.size() < 4096) content += "NM1*IL*1*SMITH~";
  // The loop above stops at exactly 4096 bytes, 106 + 266 * 15, which makes four blocks of 1024,
  // so the run has more than one block in which to notice the cancel.
  testing::TempFile file(content, "claims.837");
  ui::RecordingMeter meter;
  meter.cancelAfter = 0;
  shell::Progress progress(&meter);
  DeidentifyResult result =
      deidentifyFile(file.path(), [](std::string_view) { return true; }, progress, {false, 1024});
  EXPECT_EQ(result.status, DeidentifyStatus::Cancelled);
}

TEST(Deidentifier, TheCopyIsNamedBesideTheInput) {
  // DI_ goes before the file name and the directory stays as it is; a bare name gets no directory
  // added.
  EXPECT_EQ(deidentifiedPath("/data/in/claims.837"), "/data/in/DI_claims.837");
  EXPECT_EQ(deidentifiedPath("claims"), "DI_claims");
  EXPECT_EQ(replaceQuestion("/data/in/DI_claims.837"), "Replace /data/in/DI_claims.837?");
}

}  // namespace
}  // namespace vellumar::utilities
