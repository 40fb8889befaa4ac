#include "x12/segment_table.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "x12/envelope_index.h"
#include "x12/table_builder.h"
#include "x12/table_cutting.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

std::string twoSets() {
  return isaHeader() + "GS*HC~ST*837*1~BHT*1~SE*2*1~ST*837*2~BHT*2~SE*2*2~GE*2~IEA*1~";
}

// An index that is known stays while the table is not changed: a reader may hold a reference
// to it, and a later one given is dropped instead of freeing the first.
TEST(SegmentTableEnvelopes, AKnownIndexIsKeptWhenAnotherIsGiven) {
  SegmentTable table = tableFrom(twoSets());
  const EnvelopeIndex& held = table.envelopes();
  auto other = std::make_shared<EnvelopeIndex>();
  table.setEnvelopeIndex(other);
  EXPECT_EQ(held.sets, (std::vector<std::size_t>{3, 6}));
  EXPECT_EQ(&table.envelopes(), &held);
  EXPECT_EQ(table.envelopeIndex().get(), &held);
}

// Two readers that work the index out at once get the same one, and what they hold stays valid
// after both are done (a reference into a replaced index shows under AddressSanitizer).
TEST(SegmentTableEnvelopes, TwoReadersAtOnceHoldTheSameIndex) {
  for (int round = 0; round < 200; ++round) {
    SegmentTable table = tableFrom(twoSets());
    table.rows();  // forgets the index the build made, so that both readers work it out
    std::atomic<int> ready{0};
    const EnvelopeIndex* seen[2] = {nullptr, nullptr};
    std::size_t firstSet[2] = {0, 0};
    auto read = [&](int k) {
      ready.fetch_add(1);
      while (ready.load() < 2) {
      }
      const EnvelopeIndex& index = table.envelopes();
      seen[k] = &index;
      std::this_thread::yield();
      firstSet[k] = index.sets.empty() ? 0 : index.sets.front();
    };
    std::thread other(read, 1);
    read(0);
    other.join();
    ASSERT_EQ(seen[0], seen[1]) << "round " << round;
    EXPECT_EQ(firstSet[0], 3u);
    EXPECT_EQ(firstSet[1], 3u);
    EXPECT_EQ(seen[0]->sets, (std::vector<std::size_t>{3, 6}));
  }
}

// Columns 1 to 8 and 10 to 12 of every row: what a table reads as wherever its text lies.
std::vector<std::string> columnsOf(const SegmentTable& table) {
  std::vector<std::string> rows;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    std::string line;
    for (int column = 1; column <= 12; ++column) {
      if (column == static_cast<int>(Column::FilePosition)) continue;
      line += table.columnText(row, static_cast<Column>(column));
      line += '|';
    }
    rows.push_back(line);
  }
  return rows;
}

// Sets with a segment too long for a row's own length field, and an HL per set.
std::string setsWithALongSegment(int sets) {
  std::string bytes = isaHeader() + "GS*HC~";
  for (int k = 1; k <= sets; ++k) {
    const std::string n = std::to_string(k);
    bytes += "ST*837*" + n + "~BHT*" + n + "~HL*" + n + "**22*0~CLM*C" + n + "*1~";
    if (k % 3 == 0) bytes += "NTE*" + std::string(70000 + k, 'A') + "~";
    // Lengths on either side of the longest a row holds itself.
    if (k % 4 == 0) bytes += "NTE*" + std::string(246 + k % 20, 'B') + "~";
    bytes += "SE*4*" + n + "~";
  }
  return bytes + "GE*1~IEA*1~";
}

// The segment texts of `bytes`, terminated by '~', in file order.
std::vector<std::string> segmentTextsOf(const std::string& bytes) {
  std::vector<std::string> texts;
  std::size_t begin = 0;
  for (std::size_t end = bytes.find('~'); end != std::string::npos; end = bytes.find('~', begin)) {
    texts.push_back(bytes.substr(begin, end - begin));
    begin = end + 1;
  }
  return texts;
}

std::vector<std::string> rowTextsOf(const SegmentTable& table) {
  std::vector<std::string> texts;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    texts.emplace_back(table.text(row));
  }
  return texts;
}

// A table whose texts lie beyond the first 4 GiB of its buffer (the bytes before are never
// touched), built in one and in two halves: its rows, cuts and merges read exactly as those of
// the same bytes at the buffer's start, long segments included.
TEST(SegmentTableTexts, TextsBeyondFourGibAndLongSegmentsReadAsAnywhereElse) {
  const std::string bytes = setsWithALongSegment(40);
  const SegmentTable plain = tableFrom(bytes);
  ASSERT_EQ(rowTextsOf(plain), segmentTextsOf(bytes));
  // Some rows below the 4 GiB line and the others above it.
  const std::uint64_t start = (std::uint64_t{1} << 32) - bytes.size() / 2;
  const std::uint64_t size = start + bytes.size();
  const std::pair<std::uint64_t, unsigned> builds[] = {{kParallelBuildBytes, 0}, {1, 0}, {1, 5}};
  for (const auto& [parallelFrom, parts] : builds) {
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto store = std::make_shared<TextStore>(static_cast<char*>(mapped), size,
                                             [](char* data, std::size_t n) { ::munmap(data, n); });
    std::memcpy(store->data() + start, bytes.data(), bytes.size());
    const Delimiters d{'~', '*', ':'};
    shell::Progress silent;
    SegmentTable far =
        buildSegmentTable(store, start, plain.rowCount(), d, silent, parallelFrom, parts).table;
    ASSERT_EQ(far.rowCount(), plain.rowCount());
    EXPECT_EQ(columnsOf(far), columnsOf(plain));
    EXPECT_EQ(rowTextsOf(far), segmentTextsOf(bytes));
    EXPECT_GT(far.textOffset(far.rowCount() - 1), std::uint64_t{1} << 32);
    EXPECT_EQ(far.filePosition(5), plain.filePosition(5) + start);

    EXPECT_EQ(columnsOf(cutSet(far, 7)), columnsOf(cutSet(plain, 7)));
    EXPECT_EQ(columnsOf(cutSet(far, 30)), columnsOf(cutSet(plain, 30)));
    EXPECT_EQ(columnsOf(mergeSets(far)), columnsOf(mergeSets(plain)));
    for (const unsigned parts : {1U, 3U}) {
      SegmentTable farMerged = far;
      SegmentTable plainMerged = plain;
      mergeSetsInPlace(farMerged, parts);
      mergeSetsInPlace(plainMerged, parts);
      EXPECT_EQ(columnsOf(farMerged), columnsOf(plainMerged)) << parts << " parts";
    }
  }
}

// Every row with a file position: its text and its position.
std::map<std::string, std::uint64_t> positionsByText(const SegmentTable& table) {
  std::map<std::string, std::uint64_t> positions;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.filePosition(row) != 0)
      positions[std::string(table.text(row))] = table.filePosition(row);
  }
  return positions;
}

// A file position too far from its row's text for a position's short form reads back as set and
// moves with its row through cuts and merges, in one part and in three.
TEST(SegmentTableTexts, AFarFilePositionMovesWithItsRow) {
  SegmentTable table = tableFrom(setsWithALongSegment(40));
  const std::uint64_t far = (std::uint64_t{1} << 40) + 7;
  const std::string farText = "HL*1**22*0";  // in the first set, which the merges keep
  std::size_t hl = 0;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.text(row) == farText) hl = row;
  }
  ASSERT_NE(hl, 0u);
  table.setFilePosition(hl, far);
  EXPECT_EQ(table.filePosition(hl), far);
  const auto expected = positionsByText(table);
  const auto carried = [&](const SegmentTable& cut, const std::string& what) {
    const auto positions = positionsByText(cut);
    ASSERT_TRUE(positions.count(farText)) << what;
    EXPECT_EQ(positions.at(farText), far) << what;
    for (const auto& [text, position] : positions) {
      EXPECT_EQ(position, expected.at(text)) << what << ": " << text;
    }
  };
  carried(cutInterchange(table, 1), "cut");
  carried(mergeSets(table), "merge");
  for (const unsigned parts : {1U, 3U}) {
    SegmentTable merged = table;
    mergeSetsInPlace(merged, parts);
    carried(merged, std::to_string(parts) + " parts");
  }
  table.setFilePosition(hl, 12);
  EXPECT_EQ(table.filePosition(hl), 12u);
}

}  // namespace
}  // namespace vellumar::x12
