// The HL7 reader and the file information scan over every file of the shared
// sample corpus: public files written by others. Skipped when the corpus is not beside the project.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>

#include "hl7/hl7_deidentifier.h"
#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_file.h"
#include "hl7/hl7_segment_fields.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"
#include "support/test_support.h"
#include "utilities/file_information.h"
#include "utilities/tree_stream.h"
#include "x12/interchange_header.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

// A count the corpus notes give for a file ("CLM=2", "9 segments"), -1 when they give none.
std::map<std::string, std::map<std::string, int>> noteCounts() {
  std::map<std::string, std::map<std::string, int>> counts;
  std::ifstream in(testing::corpusDir() / "PROVENANCE.tsv");
  std::string line;
  // Groups 1 and 2 hold a name and its number, as in "CLM=2"; groups 3 and 4 hold a number and the
  // word after it, as in "9 segments". A match fills just one of the two pairs, which is why the
  // loop asks which group matched.
  const std::regex count(R"(\b(ST|CLM|CLP)=(\d+)|\b(\d+) (segments))");
  while (std::getline(in, line)) {
    // The key is the text before the first tab, or the whole line when it has none, and has to
    // equal the file's path relative to the corpus folder for a lookup to hit. If the notes cannot
    // be opened the loop never runs and the map stays empty, so no count is compared.
    auto& entry = counts[line.substr(0, line.find('\t'))];
    // A line can hold several counts, so every match is taken. A name that occurs twice keeps its
    // last number: "CLM=2 ... CLM=5" leaves 5.
    for (std::sregex_iterator it(line.begin(), line.end(), count), end; it != end; ++it) {
      if ((*it)[1].matched) entry[(*it)[1]] = std::stoi((*it)[2]);
      if ((*it)[4].matched) entry["segments"] = std::stoi((*it)[3]);
    }
  }
  return counts;
}

// Looks up with find because the map is const and a lookup must not add entries. The -1 keeps "no
// note" apart from a noted zero, so callers compare only when the result is 0 or more.
int noted(const std::map<std::string, std::map<std::string, int>>& counts, const std::string& file,
          const std::string& what) {
  auto entry = counts.find(file);
  if (entry == counts.end()) return -1;
  auto found = entry->second.find(what);
  return found == entry->second.end() ? -1 : found->second;
}

std::vector<fs::path> x12Files() {
  std::vector<fs::path> files;
  for (const auto& file : testing::corpusFiles()) {
    // rfind with position 0 tests for a prefix only. The slash belongs to it, so just the hl7
    // folder itself is left out.
    if (fs::relative(file, testing::corpusDir()).string().rfind("hl7/", 0) != 0) {
      files.push_back(file);
    }
  }
  return files;
}

TEST(CorpusUtilities, EveryHl7FileSplitsAndNamesItsSegments) {
  auto files = testing::corpusFiles("hl7");
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  const auto counts = noteCounts();
  for (const auto& file : files) {
    const std::string relative = fs::relative(file, testing::corpusDir()).string();
    SCOPED_TRACE(relative);
    shell::Progress progress;
    hl7::Hl7ReadResult read = hl7::readHl7File(file.string(), progress);
    // A fatal check, because the segments read below mean nothing without it; it ends the test at
    // the first file that fails.
    ASSERT_EQ(read.status, hl7::Hl7ReadStatus::Read);
    const hl7::Hl7Segments& segments = read.segments;
    // Every file opens, those with a byte-order mark or an empty line before the MSH included,
    // and splits into the segments noted.
    EXPECT_TRUE(hl7::beginsLikeHl7(file.string()));
    const int expected = noted(counts, relative, "segments");
    if (expected >= 0) {
      EXPECT_EQ(static_cast<int>(segments.count()), expected);
    }
    EXPECT_GE(segments.messageCount(), 1u);
    // Segments are numbered from 1, so the loop includes count(). Delimiters and version are asked
    // for by segment, since each MSH in a file declares its own.
    for (std::size_t k = 1; k <= segments.count(); ++k) {
      const hl7::Hl7Delimiters delimiters = segments.delimiters(k);
      const std::string_view segment = segments.segment(k);
      EXPECT_EQ(segment.find_first_of("\r\n"), std::string_view::npos) << "segment " << k;
      auto lines = hl7::segmentViewLines(segment, delimiters, segments.version(k));
      // n separators cut a segment into n + 1 pieces, the identifier being the first:
      // "PID|1||12345" has three separators and must give four lines, the empty field included.
      // The check is fatal because lines[0] is read next.
      ASSERT_EQ(lines.size(), hl7::separatorCount(segment, delimiters.field) + 1)
          << "segment " << k;
      const std::string_view identifier = hl7::segmentIdentifier(segment, delimiters.field);
      if (hl7::isKnownSegment(identifier)) {
        EXPECT_TRUE(lines[0].ends_with("Segment Name")) << lines[0];
      }
      // MSH-1 is the field separator itself, so splitting at separators puts MSH-2 at index 1 and
      // MSH-10, the control ID, at index 9. A shorter MSH has no such line and is passed over.
      if (identifier == "MSH" && lines.size() >= 10) {
        EXPECT_TRUE(lines[9].ends_with("Message Control ID")) << lines[9];
      }
    }
  }
}

TEST(CorpusUtilities, EveryHl7FileDeidentifiesInPlaceOfEachByte) {
  auto files = testing::corpusFiles("hl7");
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::string copy;
    shell::Progress progress;
    const hl7::Hl7DeidentifyResult result = hl7::deidentifyHl7File(
        file.string(),
        [&copy](std::string_view bytes) {
          copy += bytes;
          return true;
        },
        progress, false);
    ASSERT_EQ(result.status, hl7::Hl7DeidentifyStatus::Written);
    // Masking replaces bytes one for one, so the copy must be exactly as long as the file. Its
    // delimiters then still stand where they were, and the copy can be split again below.
    ASSERT_EQ(copy.size(), fs::file_size(file));
    // Every patient name left is masks: no letter but X and x, no digit but 0, nothing outside
    // ASCII (one file names its patient in Chinese).
    const hl7::Hl7Segments segments = hl7::splitHl7(copy);
    for (std::size_t k = 1; k <= segments.count(); ++k) {
      const hl7::Hl7Delimiters delimiters = segments.delimiters(k);
      const std::string_view segment = segments.segment(k);
      // Field 0 is the segment's identifier, and field 5 of a PID is the patient name.
      if (hl7::segmentField(segment, 0, delimiters) != "PID") continue;
      for (const char c : hl7::segmentField(segment, 5, delimiters)) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes of 0x80
        // and up, so the byte is made unsigned first.
        const auto byte = static_cast<unsigned char>(c);
        // Delimiters inside the name pass because they are not alphanumeric: "XXX^XXXX" is
        // accepted, while "DOE^JOHN" fails at its D.
        EXPECT_TRUE(byte < 0x80 && (!std::isalnum(byte) || c == 'X' || c == 'x' || c == '0'))
            << segment;
      }
    }
  }
}

// The tree as lines of depth and text, in display order.
void outline(const utilities::InformationTree& tree, utilities::InformationTree::NodeId node,
             std::size_t depth, std::vector<std::string>& lines) {
  // The node goes in before its children, so a parent's line stands directly above its subtree.
  // The depth in each line makes two trees with the same texts but different nesting compare as
  // different.
  lines.push_back(std::to_string(depth) + " " + tree.text(node));
  for (std::size_t k = 0; k < tree.childCount(node); ++k) {
    outline(tree, tree.childAt(node, k), depth + 1, lines);
  }
}

std::vector<std::string> outlineOf(const utilities::InformationTree& tree) {
  std::vector<std::string> lines;
  outline(tree, utilities::InformationTree::kRoot, 0, lines);
  return lines;
}

// The streamed tree in the same lines, in arrival order.
class StreamedOutline final : public utilities::TreeStream {
 public:
  std::vector<std::string> lines;

 private:
  void node(const utilities::StreamedNode& node) override {
    // Prefix and text arrive apart here but are one string in the kept tree, so they are joined to
    // make the lines comparable.
    lines.push_back(std::to_string(node.depth) + " " + std::string(node.prefix) +
                    std::string(node.text));
  }
};

TEST(CorpusUtilities, EveryX12FileScansForInformation) {
  auto files = x12Files();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  const auto counts = noteCounts();
  for (const auto& file : files) {
    const std::string relative = fs::relative(file, testing::corpusDir()).string();
    SCOPED_TRACE(relative);
    utilities::ControlReport report;
    shell::Progress progress;
    utilities::FileInformation info =
        utilities::scanFileInformation(file.string(), report, progress);
    ASSERT_EQ(info.status, utilities::ScanStatus::Scanned);
    EXPECT_EQ(info.tree.text(utilities::InformationTree::kRoot), file.string());
    // Streamed, the same nodes arrive; in the tree's display order unless some came late.
    StreamedOutline stream;
    utilities::ControlReport streamReport;
    utilities::scanFileInformation(file.string(), streamReport, progress, stream);
    const std::vector<std::string> kept = outlineOf(info.tree);
    EXPECT_EQ(stream.lines.size(), kept.size());
    // The number of lines must agree in any case. The order is compared only when no node was
    // moved, since a late node arrives after lines that the tree shows below it.
    if (stream.movedCount() == 0) {
      EXPECT_EQ(stream.lines, kept);
    }
    // Files that do not start with an ISA are still scanned and streamed above; only the
    // comparison with the noted counts is left out for them.
    if (!x12::startsWithIsa(file.string())) continue;
    for (const auto& [what, value] :
         {std::pair{"CLM", info.claimCount}, std::pair{"CLP", info.remittanceCount}}) {
      const int expected = noted(counts, relative, what);
      if (expected >= 0) {
        EXPECT_EQ(static_cast<int>(value), expected) << what;
      }
    }
  }
}

}  // namespace
}  // namespace vellumar
