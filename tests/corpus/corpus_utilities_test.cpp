// The HL7 reader, the file information scan and the de-identifier over every file of the shared
// sample corpus: public files written by others. Skipped when the corpus is not beside the project.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>

#include "hl7/hl7_file.h"
#include "hl7/hl7_segment_fields.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"
#include "support/test_support.h"
#include "utilities/deidentifier.h"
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
  const std::regex count(R"(\b(ST|CLM|CLP)=(\d+)|\b(\d+) (segments))");
  while (std::getline(in, line)) {
    auto& entry = counts[line.substr(0, line.find('\t'))];
    for (std::sregex_iterator it(line.begin(), line.end(), count), end; it != end; ++it) {
      if ((*it)[1].matched) entry[(*it)[1]] = std::stoi((*it)[2]);
      if ((*it)[4].matched) entry["segments"] = std::stoi((*it)[3]);
    }
  }
  return counts;
}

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
    for (std::size_t k = 1; k <= segments.count(); ++k) {
      const hl7::Hl7Delimiters delimiters = segments.delimiters(k);
      const std::string_view segment = segments.segment(k);
      EXPECT_EQ(segment.find_first_of("\r\n"), std::string_view::npos) << "segment " << k;
      auto lines = hl7::segmentViewLines(segment, delimiters, segments.version(k));
      ASSERT_EQ(lines.size(), hl7::separatorCount(segment, delimiters.field) + 1)
          << "segment " << k;
      const std::string_view identifier = hl7::segmentIdentifier(segment, delimiters.field);
      if (hl7::isKnownSegment(identifier)) {
        EXPECT_TRUE(lines[0].ends_with("Segment Name")) << lines[0];
      }
      if (identifier == "MSH" && lines.size() >= 10) {
        EXPECT_TRUE(lines[9].ends_with("Message Control ID")) << lines[9];
      }
    }
  }
}

// The tree as lines of depth and text, in display order.
void outline(const utilities::InformationTree& tree, utilities::InformationTree::NodeId node,
             std::size_t depth, std::vector<std::string>& lines) {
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
    if (stream.movedCount() == 0) {
      EXPECT_EQ(stream.lines, kept);
    }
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

bool isAsciiAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Compares a copy with its input segment by segment: same lengths, unmasked elements as they
// were, and no letter or digit of the input left in a masked element.
void checkCopy(const std::string& input, const std::string& copy, const x12::Delimiters& d,
               bool strict) {
  std::size_t inAt = 0, outAt = 0;
  bool first = true;
  while (inAt < input.size()) {
    std::size_t inEnd = input.find(d.segmentTerminator, inAt);
    const bool ended = inEnd != std::string::npos;
    if (!ended) inEnd = input.size();
    const std::string_view in(input.data() + inAt, inEnd - inAt);
    if (!ended && in.find_first_not_of(" \r\n") == std::string_view::npos) break;
    ASSERT_LE(outAt + in.size(), copy.size()) << "copy too short at " << inAt;
    const std::string_view out(copy.data() + outAt, in.size());
    std::size_t element = 0, start = 0;
    std::string_view identifier;
    for (std::size_t i = 0; i <= in.size(); ++i) {
      if (i < in.size() && in[i] != d.elementSeparator) continue;
      const std::string_view was = in.substr(start, i - start);
      const std::string_view is = out.substr(start, i - start);
      if (element == 0) identifier = was;
      const bool masked = element > 0 && (!first || strict) &&
                          utilities::isMaskedElement(identifier, static_cast<int>(element), strict);
      if (!masked) {
        ASSERT_EQ(is, was) << "element " << element << " of segment at " << inAt;
      } else {
        for (std::size_t j = 0; j < was.size(); ++j) {
          if (isAsciiAlnum(was[j]) && was[j] != d.subElementSeparator) {
            ASSERT_TRUE(is[j] == 'X' || is[j] == 'x' || is[j] == '0')
                << "element " << element << " of segment at " << inAt << " keeps " << was;
          } else if (!strict || static_cast<unsigned char>(was[j]) < 0x80) {
            ASSERT_EQ(is[j], was[j]) << "element " << element << " of segment at " << inAt;
          }
        }
      }
      start = i + 1;
      ++element;
    }
    outAt += in.size();
    if (ended) {
      ASSERT_LT(outAt, copy.size() + 1);
      ASSERT_EQ(copy[outAt], d.segmentTerminator);
      ++outAt;
    }
    inAt = inEnd + 1;
    first = false;
  }
  EXPECT_EQ(outAt, copy.size());
}

TEST(CorpusUtilities, EveryX12FileDeidentifiesKeepingItsShape) {
  auto files = x12Files();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  for (const auto& file : files) {
    SCOPED_TRACE(fs::relative(file, testing::corpusDir()).string());
    std::ifstream in(file, std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const x12::Delimiters delimiters = x12::detectDelimiters(file.string(), 0).delimiters;
    for (bool strict : {false, true}) {
      SCOPED_TRACE(strict ? "strict" : "designed");
      std::string copy;
      shell::Progress progress;
      utilities::DeidentifyResult result =
          utilities::deidentifyFile(file.string(),
                                    [&copy](std::string_view bytes) {
                                      copy.append(bytes);
                                      return true;
                                    },
                                    progress, {strict, 4096});
      ASSERT_EQ(result.status, utilities::DeidentifyStatus::Written);
      checkCopy(input, copy, delimiters, strict);
    }
  }
}

}  // namespace
}  // namespace vellumar
