/*
 * Checks how single sets and interchanges are cut out of a segment table, how the sets of a file
 * are merged into one, and how a table is searched. Short inputs with known rows come first. Then
 * the indexed cuts and both forms of the merge are compared, cell by cell, with plain row-by-row
 * versions kept in the reference namespace, on made-up files and on a corpus if there is one.
 * Further tests run the long operations under a recording meter: it must not change the result,
 * and a cancel must stop the work without leaving a partial one.
 */
#include "x12/table_cutting.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/elements.h"
#include "x12/envelope_index.h"
#include "x12/file_loader.h"
#include "x12/table_search.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// Gives rows such as "HL:1/1/1", with the item numbers in set, file and interchange after the
// identifier. A row without numbers ends in "//", which is different from "0/0/0".
std::vector<std::string> identifiersAndItems(const SegmentTable& table) {
  std::vector<std::string> rows;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    rows.push_back(std::string(table.identifier(row)) + ":" +
                   table.columnText(row, Column::ItemInSet) + "/" +
                   table.columnText(row, Column::ItemInFile) + "/" +
                   table.columnText(row, Column::ItemInInterchange));
  }
  return rows;
}

std::vector<std::string> texts(const SegmentTable& table) {
  std::vector<std::string> rows;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) rows.emplace_back(table.text(row));
  return rows;
}

const std::string kThreeSets =
    isaHeader() +
    "GS*HC~ST*997*1~AK1*HC~SE*1*1~ST*997*2~AK1*HC~AK3*NM1~SE*1*2~ST*997*3~AK1*HC~SE*1*3~"
    "GE*3*1~IEA*1*1~";

TEST(TableCutting, SetCutTakesTheEnvelope) {
  SegmentTable table = tableFrom(kThreeSets);
  EXPECT_EQ(texts(cutSet(table, 2)),
            (std::vector<std::string>{std::string(table.text(1)), "GS*HC", "ST*997*2", "AK1*HC",
                                      "AK3*NM1", "SE*1*2", "GE*3*1", "IEA*1*1"}));
  // Set 3 is the last one, so its rows run to the end of the table and bring GE and IEA along. For
  // set 2 the two trailers have to be fetched from beyond the next ST.
  EXPECT_EQ(texts(cutSet(table, 3)),
            (std::vector<std::string>{std::string(table.text(1)), "GS*HC", "ST*997*3", "AK1*HC",
                                      "SE*1*3", "GE*3*1", "IEA*1*1"}));
  EXPECT_TRUE(cutSet(table, 4).empty());
}

TEST(TableCutting, SetCutRenumbersItems) {
  // An 837 set cut numbers subscriber HLs from 1 in columns 8, 10 and 11, "0" before the first.
  const std::string x12 = isaHeader() +
                          "GS*HC~ST*837*1~HL*1**20~HL*2*1*22~SE*1*1~"
                          "ST*837*2~HL*1**20~HL*2*1*22~CLM*A~SE*1*2~GE*2*1~IEA*1*1~";
  // HL*1**20 is no subscriber, so it stays at 0, and HL*2*1*22 starts item 1. Set 2 is the last
  // set, so GE and IEA count as its rows and carry the 1 as well, while ISA and GS keep their
  // empty numbers.
  SegmentTable cut = cutSet(tableFrom(x12), 2);
  EXPECT_EQ(identifiersAndItems(cut),
            (std::vector<std::string>{"ISA://", "GS://", "ST:0/0/0", "HL:0/0/0", "HL:1/1/1",
                                      "CLM:1/1/1", "SE:1/1/1", "GE:1/1/1", "IEA:1/1/1"}));
  // A 997 cut copies column 8 into columns 10 and 11.
  SegmentTable ack = cutSet(tableFrom(kThreeSets), 2);
  // Rows 3 to 6 are the set's own ST, AK1, AK3 and SE, between the two header rows and the two
  // trailers.
  for (std::size_t row = 3; row <= 6; ++row) {
    EXPECT_EQ(ack.columnText(row, Column::ItemInFile), ack.columnText(row, Column::ItemInSet));
    EXPECT_EQ(ack.columnText(row, Column::ItemInInterchange),
              ack.columnText(row, Column::ItemInSet));
  }
  EXPECT_EQ(ack.columnText(5, Column::ItemInSet), "1");
}

TEST(TableCutting, InterchangeCut) {
  const std::string one = isaHeader() + "GS*HC~ST*835*1~CLP*A~SE*1*1~GE*1*1~IEA*1*1~";
  SegmentTable table = tableFrom(one + one);
  SegmentTable first = cutInterchange(table, 1);
  ASSERT_EQ(first.rowCount(), 7u);
  EXPECT_EQ(first.identifier(7), "IEA");
  // The last interchange ends with the table's second-last row: its GE.
  SegmentTable last = cutInterchange(table, 2);
  // The table has 14 rows and the second ISA is row 8. The cut stops at row 13, which leaves six
  // rows.
  ASSERT_EQ(last.rowCount(), 6u);
  EXPECT_EQ(last.identifier(6), "GE");
  EXPECT_EQ(findInBlock(last, 1, EnvelopeValue::SetType, "ISA"), "835");
  EXPECT_TRUE(cutInterchange(table, 3).empty());
}

TEST(TableCutting, MergeNumbersItemsAcrossSets) {
  const std::string x12 = isaHeader() +
                          "GS*HP~ST*835*1~BPR*I~CLP*A~CLP*B~SE*1*1~"
                          "ST*835*2~BPR*I~CLP*C~SVC*1~CLP*D~CLP*E~SE*1*2~GE*2*1~IEA*1*1~";
  SegmentTable merged = mergeSets(tableFrom(x12));
  // The first set is kept whole; from the second one its ST and BPR go, because they stand before
  // its first item. CLP C is item 1 of its set and becomes 3 after the two claims before it. The
  // merge rewrites just the number in the set, since the other two already run on across sets. The
  // final IEA carries no number and is dropped, whereas SE and GE stay.
  EXPECT_EQ(identifiersAndItems(merged),
            (std::vector<std::string>{"ISA://", "GS://", "ST://", "BPR://", "CLP:1/1/1",
                                      "CLP:2/2/2", "SE:2/2/2", "CLP:3/3/3", "SVC:3/3/3",
                                      "CLP:4/4/4", "CLP:5/5/5", "SE:5/5/5", "GE:5/5/5"}));
}

std::vector<std::string> everyCell(const SegmentTable& table);

TEST(TableCutting, MergeInPlaceMovesNotesAndPositionsWithTheirRows) {
  const std::string x12 = isaHeader() +
                          "GS*HP~ST*835*1~BPR*I~CLP*A~CLP*B~SE*1*1~"
                          "ST*835*2~BPR*I~CLP*C~SVC*1~CLP*D~CLP*E~SE*1*2~GE*2*1~IEA*1*1~";
  SegmentTable table = tableFrom(x12);
  // Rows 8 and 9 (the second ST and its BPR) go; rows 10 and 11 (CLP C, SVC) move down.
  table.setSegmentErrorNote(9, "dropped");
  table.setSegmentErrorNote(10, "on C");
  table.setElementErrorNote(11, "on SVC");
  // The copying merge has to run first, because the merge in place overwrites the table it reads.
  const SegmentTable merged = mergeSets(table);
  mergeSetsInPlace(table);
  EXPECT_EQ(everyCell(table), everyCell(merged));
  EXPECT_EQ(table.segmentErrorNote(8), "on C");
  EXPECT_EQ(table.elementErrorNote(9), "on SVC");
  EXPECT_NE(table.filePosition(8), 0u);
}

// The cuts and the merge walked row by row from the top, exactly as described; the indexed
// versions must give the same tables.
namespace reference {

// Rows count from 1, so 0 can stand for "not found" and lets the callers test the result directly
// in an if.
std::size_t firstRowFrom(const SegmentTable& table, std::size_t from, std::string_view id) {
  for (std::size_t row = from; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == id) return row;
  }
  return 0;
}

SegmentTable cutInterchange(const SegmentTable& table, std::size_t k) {
  SegmentTable cut = table.emptyCopy();
  std::size_t seen = 0;
  // The last row is left out, whatever it is. Rows ahead of the first ISA have seen == 0 and so
  // form the cut for k = 0. The prefix test makes ISAX start an interchange too.
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (beginsWith(table.identifier(row), "ISA")) ++seen;
    if (seen == k) cut.appendRowFrom(table, row);
  }
  return cut;
}

SegmentTable cutSet(const SegmentTable& table, std::size_t k) {
  SegmentTable cut = table.emptyCopy();
  std::size_t chosen = 0, next = 0, seen = 0;
  // One pass finds the k-th ST and the one after it, then stops. For k = 0 the first ST already
  // counts as the next one, so chosen stays 0 and the cut is empty.
  for (std::size_t row = 1; row <= table.rowCount() && next == 0; ++row) {
    if (table.identifier(row) != "ST") continue;
    ++seen;
    if (seen == k) chosen = row;
    if (seen == k + 1) next = row;
  }
  if (chosen == 0) return cut;
  // ISA and GS are the first ones in the whole table, not the nearest above the set. With two
  // groups, a set of the second group therefore gets the GS of the first.
  if (std::size_t isa = firstRowFrom(table, 1, "ISA")) cut.appendRowFrom(table, isa);
  if (std::size_t gs = firstRowFrom(table, 1, "GS")) cut.appendRowFrom(table, gs);
  const std::string_view type = table.element(chosen, 1);
  std::uint32_t item = 0;
  for (std::size_t row = chosen; row <= (next != 0 ? next - 1 : table.rowCount()); ++row) {
    ItemNumbers numbers = table.itemNumbers(row);
    const std::string_view id = table.identifier(row);
    // An item starts at a CLP in an 835, and at an HL with 22 in its third element in an 837 or
    // 277. The row that starts an item already carries the new number, and rows before the first
    // start carry 0.
    const bool starts = (beginsWith(type, "835") && beginsWith(id, "CLP")) ||
                        (beginsWith(type, "837") && beginsWith(id, "HL") &&
                         beginsWith(table.element(row, 3), "22")) ||
                        (beginsWith(type, "277") && beginsWith(id, "HL") &&
                         beginsWith(table.element(row, 3), "22"));
    if (beginsWith(type, "835") || beginsWith(type, "837") || beginsWith(type, "277")) {
      item += starts;
      numbers.inSet = numbers.inFile = numbers.inInterchange = item;
    } else {
      numbers.inFile = numbers.inInterchange = numbers.inSet;
    }
    cut.appendRowFrom(table, row, numbers);
  }
  // When no ST follows, the loop above has already copied everything down to the last row, and
  // adding trailers here would double them. The IEA is looked for below the GE, so without a GE
  // neither is added.
  if (next != 0) {
    if (std::size_t ge = firstRowFrom(table, next + 1, "GE")) {
      cut.appendRowFrom(table, ge);
      if (std::size_t iea = firstRowFrom(table, ge + 1, "IEA")) cut.appendRowFrom(table, iea);
    }
  }
  return cut;
}

SegmentTable mergeSets(const SegmentTable& table) {
  SegmentTable merged = table.emptyCopy();
  bool copyAll = true;
  std::uint32_t running = 0;
  std::optional<std::uint32_t> previous;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    // Copying everything ends at the first SE, even one that stands before any ST. That SE and the
    // rows after it have to belong to an item to be kept.
    if (copyAll && beginsWith(id, "SE")) copyAll = false;
    // Item numbers start again in each set. Without the reset, a set ending with item 1 followed
    // by a set beginning with item 1 would look like one item, and the second claim would not get
    // a number of its own.
    if (id == "ST") previous.reset();
    const std::optional<std::uint32_t> item = table.itemInSet(row);
    const bool inItem = item && *item > 0;
    // The running number moves when the item number changes, not on each row, so a CLP and the SVC
    // below it share one number.
    if (inItem && item != previous) {
      ++running;
      previous = item;
    }
    if (!copyAll && !inItem) continue;
    ItemNumbers numbers = table.itemNumbers(row);
    if (inItem) numbers.inSet = running;
    merged.appendRowFrom(table, row, numbers);
  }
  return merged;
}

}  // namespace reference

std::vector<std::string> everyCell(const SegmentTable& table) {
  std::vector<std::string> cells;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    std::string line;
    for (int column = 1; column <= 13; ++column) {
      line += table.columnText(row, static_cast<Column>(column)) + "\t";
    }
    cells.push_back(line);
  }
  return cells;
}

// The merges carry the envelope rows over instead of walking the merged table for them.
void expectCarriedIndexAsWalked(const SegmentTable& merged) {
  // The walk reads the identifiers of the finished table, so it shows any envelope row whose
  // number was not adjusted when rows above it were dropped.
  const EnvelopeIndex walked = indexEnvelopes(merged);
  const auto carried = merged.envelopeIndex();
  EXPECT_EQ(carried->interchanges, walked.interchanges);
  EXPECT_EQ(carried->isaRows, walked.isaRows);
  EXPECT_EQ(carried->gsRows, walked.gsRows);
  EXPECT_EQ(carried->sets, walked.sets);
  EXPECT_EQ(carried->groupEnds, walked.groupEnds);
  EXPECT_EQ(carried->interchangeEnds, walked.interchangeEnds);
  EXPECT_EQ(carried->firstSe, walked.firstSe);
}

void expectIndexedCutsAsWalked(const SegmentTable& table) {
  // Two more than the exact count, so that k goes past the end. It also covers the ISAX case,
  // where one exact ISA makes two interchanges by the prefix rule.
  const std::size_t interchanges = countExactly(table, "ISA") + 2;
  for (std::size_t k = 0; k <= interchanges; ++k) {
    SCOPED_TRACE("interchange " + std::to_string(k));
    EXPECT_EQ(everyCell(cutInterchange(table, k)), everyCell(reference::cutInterchange(table, k)));
  }
  const std::size_t sets = countExactly(table, "ST") + 2;
  for (std::size_t k = 0; k <= sets; ++k) {
    SCOPED_TRACE("set " + std::to_string(k));
    EXPECT_EQ(everyCell(cutSet(table, k)), everyCell(reference::cutSet(table, k)));
    const SegmentTable borrowing = cutSetBorrowingTexts(table, k);
    EXPECT_EQ(everyCell(borrowing), everyCell(reference::cutSet(table, k)));
    // The borrowing cut must match in its cells while sharing the table's text store rather than
    // holding a copy.
    EXPECT_EQ(borrowing.textStore(), table.textStore());
  }
  const SegmentTable merged = mergeSets(table);
  EXPECT_EQ(everyCell(merged), everyCell(reference::mergeSets(table)));
  expectCarriedIndexAsWalked(merged);
  // In the table's own storage the merge makes the same table, in one part or in several.
  for (const unsigned parts : {1U, 2U, 3U, 8U}) {
    SCOPED_TRACE(std::to_string(parts) + " parts");
    // Each round starts from a new copy, because the merge in place changes the table it is given.
    SegmentTable inPlace = table;
    mergeSetsInPlace(inPlace, parts);
    EXPECT_EQ(everyCell(inPlace), everyCell(merged));
    expectCarriedIndexAsWalked(inPlace);
  }
}

TEST(TableCutting, IndexedCutsMatchTheWalkFromTheTop) {
  const std::string set837 = "ST*837*1~HL*1**20~NM1*85*2*A~HL*2*1*22~CLM*A~HL*3*1*22~CLM*B~SE*1*1~";
  const std::string set835 = "ST*835*1~BPR*I~CLP*A~SVC*1~CLP*B~SE*1*1~";
  const std::string set997 = "ST*997*1~AK1*HC~AK3*NM1~AK4*1~SE*1*1~";
  const std::string tail = "GE*1*1~IEA*1*1~";
  struct Case {
    const char* name;
    std::string x12;
  };
  // Each case bends one thing the index relies on. "Text before the header" fills interchange 0,
  // "no envelope" has no set at all, and "ends with a header" has an ISA as the last row, which
  // the interchange cut leaves out. "Many sets" has eight sets, enough to spread over the eight
  // parts of the largest split.
  const Case cases[] = {
      {"one set", isaHeader() + "GS*HC~" + set837 + tail},
      {"three types in one group", isaHeader() + "GS*HC~" + set837 + set835 + set997 + tail},
      {"two groups", isaHeader() + "GS*HC~" + set837 + "GE*1*1~GS*HP~" + set835 + set835 + tail},
      {"two interchanges",
       isaHeader() + "GS*HC~" + set837 + set837 + tail + isaHeader() + "GS*HP~" + set835 + tail},
      {"no trailer after the last set", isaHeader() + "GS*HC~" + set997 + set997},
      {"text before the header", "BHT*1~" + isaHeader() + "GS*HC~" + set837 + tail},
      {"no envelope", "NM1*IL~CLM*A~"},
      {"ends with a header", isaHeader() + "GS*HC~" + set997 + set997 + tail + isaHeader()},
      {"an SE before the first ST", isaHeader() + "SE*0*0~GS*HC~" + set835 + set835 + tail},
      {"an ISA prefix that is not exactly ISA",
       isaHeader() + "GS*HC~" + set997 + "ISAX*1~" + set997 + tail},
      {"many sets", isaHeader() + "GS*HC~" + set837 + set835 + set837 + set837 + set997 + set835 +
                        set837 + set835 + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentTable table = tableFrom(c.x12);
    expectIndexedCutsAsWalked(table);
    // Notes and file positions follow their rows.
    if (table.rowCount() > 3) {
      // The second note goes on the row before the last, the lowest one an interchange cut can
      // still take. Tables of three rows or fewer are compared again without notes.
      table.setSegmentErrorNote(3, "note");
      table.setElementErrorNote(table.rowCount() - 1, "element note");
    }
    expectIndexedCutsAsWalked(table);
  }
}

TEST(TableCutting, IndexedCutsMatchTheWalkOnTheCorpus) {
  auto files = testing::corpusFiles();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  for (const auto& file : files) {
    LoadedFile loaded = loadX12File(file.string(), {true, nullptr});
    // A corpus file that does not load is passed over: loading is not under test here.
    if (loaded.status != LoadStatus::Loaded) continue;
    SCOPED_TRACE(file.string());
    expectIndexedCutsAsWalked(loaded.table);
  }
}

TEST(TableCutting, IndexFollowsTheRowsOfACutTable) {
  // A cut table gets an index of its own: cutting a set out of a cut interchange.
  const std::string one =
      isaHeader() + "GS*HC~ST*997*1~AK1*A~SE*1*1~ST*997*2~AK1*B~SE*1*2~GE*2*1~IEA*1*1~";
  SegmentTable table = tableFrom(one + one);
  SegmentTable second = cutInterchange(table, 2);
  // Row numbers are those of the cut table: the STs at rows 13 and 16 of the whole table are rows
  // 3 and 6 here. Cutting from this table gives no IEA, since the interchange cut left that row
  // out.
  EXPECT_EQ(second.envelopeIndex()->sets, (std::vector<std::size_t>{3, 6}));
  EXPECT_EQ(texts(cutSet(second, 2)),
            (std::vector<std::string>{std::string(table.text(1)), "GS*HC", "ST*997*2", "AK1*B",
                                      "SE*1*2", "GE*2*1"}));
}

TEST(TableCutting, MergeKeepsTheMeterAndStopsOnCancel) {
  // Enough rows for the merge to look at its meter a few times.
  std::string x12 = isaHeader() + "GS*HC~";
  for (int k = 1; k <= 60000; ++k) x12 += "ST*997*" + std::to_string(k) + "~AK1*A~SE*1*1~";
  x12 += "GE*60000*1~IEA*1*1~";
  const SegmentTable table = tableFrom(x12);

  ui::RecordingMeter meter;
  shell::Progress progress(&meter);
  progress.open("Working", "Please Wait..");
  SegmentTable merged = table;
  ASSERT_TRUE(mergeSetsInPlace(merged, progress));
  EXPECT_EQ(everyCell(merged), everyCell(mergeSets(table)));
  EXPECT_FALSE(meter.percents.empty());

  ui::RecordingMeter cancelling;
  // With 0 the meter cancels at the first look, so the merge is stopped as early as it can be.
  cancelling.cancelAfter = 0;
  shell::Progress cancelled(&cancelling);
  cancelled.open("Working", "Please Wait..");
  SegmentTable kept = table;
  // A false result promises that the table is as it was before, although the merge works in the
  // table's own storage.
  EXPECT_FALSE(mergeSetsInPlace(kept, cancelled));
  EXPECT_EQ(everyCell(kept), everyCell(table));
}

// A set of more rows than the cut looks at its meter for, between two small sets.
SegmentTable tableWithALargeSet(std::size_t rowsInLargeSet) {
  std::string x12 = isaHeader() + "GS*HP~ST*835*1~CLP*A~SE*1*1~ST*835*2~BPR*I~";
  // Every fourth row is a claim, so 140000 rows hold 35000 items to number.
  for (std::size_t k = 0; k < rowsInLargeSet; ++k) x12 += k % 4 == 0 ? "CLP*B~" : "SVC*1~";
  x12 += "SE*1*2~ST*835*3~CLP*C~SE*1*3~GE*3*1~IEA*1*1~";
  return tableFrom(x12);
}

TEST(TableCutting, CutsKeepTheMeterAndStopOnCancel) {
  const SegmentTable table = tableWithALargeSet(140000);
  struct Case {
    const char* name;
    std::function<std::optional<SegmentTable>(shell::Progress&)> cut;
    SegmentTable whole;
  };
  const Case cases[] = {
      {"set", [&](shell::Progress& p) { return cutSet(table, 2, p); }, cutSet(table, 2)},
      {"interchange", [&](shell::Progress& p) { return cutInterchange(table, 1, p); },
       cutInterchange(table, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::RecordingMeter meter;
    shell::Progress progress(&meter);
    progress.open("Working", "Please Wait..");
    const std::optional<SegmentTable> cut = c.cut(progress);
    // An empty optional means cancelled; a cut that merely finds nothing gives an empty table
    // instead.
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(identifiersAndItems(*cut), identifiersAndItems(c.whole))
        << "the meter changes nothing in the cut";
    EXPECT_FALSE(meter.percents.empty());
    // The last percentage stays below 100: the cut reports its progress but not its completion.
    EXPECT_LT(meter.percents.back(), 100);

    ui::RecordingMeter cancelling;
    cancelling.cancelAfter = 0;
    shell::Progress cancelled(&cancelling);
    cancelled.open("Working", "Please Wait..");
    EXPECT_FALSE(c.cut(cancelled).has_value());
    EXPECT_EQ(cancelling.percents.size(), 1u) << "stopped at the first look after Cancel";
  }
}

TEST(TableCutting, CutSizesAreKnownBeforeCutting) {
  const SegmentTable table = tableWithALargeSet(5);
  for (std::size_t k = 0; k <= 4; ++k) {
    SCOPED_TRACE("set " + std::to_string(k));
    const SegmentTable cut = cutSet(table, k);
    // The cut adds the envelope around the set's own rows: ISA, GS, and GE, IEA unless last.
    const std::size_t envelope = cut.empty() ? 0 : (k == 3 ? 2 : 4);
    // Sets 1 and 2 get four envelope rows on top of their own. For set 3, the last, GE and IEA
    // already count among its own rows, which leaves two. Set 2 has 8 rows of its own, so its cut
    // has 12. Sets 0 and 4 do not exist and give 0 on both sides.
    EXPECT_EQ(setCutRows(table, k) + envelope, cut.rowCount());
  }
  // The table has 18 rows and one interchange, so the size is 17: the last row is left out here as
  // well.
  EXPECT_EQ(interchangeCutRows(table, 1), cutInterchange(table, 1).rowCount());
  EXPECT_EQ(interchangeCutRows(table, 2), 0u);
}

TEST(TableSearch, SegmentSearchUnderTheMeterFindsWhatThePlainSearchFinds) {
  const SegmentTable table = tableFrom(isaHeader() +
                                       "GS*HC~ST*837*1~NM1*85*2*CLINIC~CLM*A*100~NM1*85*2*B  ~"
                                       "SE*1*1~GE*1*1~IEA*1*1~");
  struct Case {
    const char* text;
    std::size_t start;
  };
  // The cases cover lower case, a start on the matching row itself, trailing blanks, an empty
  // text, and a start at row 9, beyond the CLM in row 5.
  const Case cases[] = {{"nm1*85", 1}, {"nm1*85", 4}, {"NM1*85*2*B", 1}, {"B  ", 1},
                        {"IEA", 1},    {"", 3},       {"ISA*00", 1},     {"CLM", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
    shell::CapturingTraceSink plainTrace;
    const SearchResult plain = searchSegments(table, c.text, c.start);
    // The lines are copied out before the second sink is set up, to compare the traces of the two
    // searches.
    const std::vector<std::string> plainLines = plainTrace.lines();
    shell::CapturingTraceSink trace;
    ui::RecordingMeter meter;
    shell::Progress progress(&meter);
    const std::optional<SearchResult> metered = searchSegments(table, c.text, c.start, progress);
    ASSERT_TRUE(metered.has_value());
    EXPECT_EQ(metered->row, plain.row);
    EXPECT_EQ(metered->found, plain.found);
    EXPECT_EQ(trace.lines(), plainLines);
  }
}

TEST(TableSearch, SegmentSearchStoppedByCancelClaimsNothing) {
  std::string x12 = isaHeader() + "GS*HC~ST*837*1~";
  for (int k = 0; k < 200000; ++k) x12 += "REF*EI*1~";
  x12 += "NM1*85*2*LAST~SE*1*1~GE*1*1~IEA*1*1~";
  const SegmentTable table = tableFrom(x12);
  shell::CapturingTraceSink trace;
  ui::RecordingMeter meter;
  meter.cancelAfter = 0;
  shell::Progress progress(&meter);
  progress.open("Searching", "Please Wait..");
  // The match is at row 204 thousand rows' far end of the REF run, behind 200000 REF rows, so a
  // cancel at the first look comes well before it. The second text is nowhere in the table, yet a
  // stopped search must not report that as a finding.
  EXPECT_FALSE(searchSegments(table, "NM1*85", 1, progress).has_value());
  EXPECT_FALSE(searchSegments(table, "no such text", 1, progress).has_value());
  EXPECT_TRUE(trace.lines().empty()) << "an unfinished search traces no \"Not Found\"";
}

TEST(TableSearch, EnvelopeValuesAndCounts) {
  const std::string x12 = isaHeader('*', ':', '~', "000000042") +
                          "GS*HC~ST*837*1*005010X222A1~NM1*40*2*RECEIVER~NM1*41*2*SUBMITTER~"
                          "HL*1**20~HL*2*1*22~HL*3*2*22~NM1*85*2*CLINIC~SE*1*1~GE*1*1~IEA*1*1~";
  SegmentTable table = tableFrom(x12);
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::SetType, "ISA"), "837");
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::InterchangeControlNumber, "ISA"), "000000042");
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::ConventionReference, "ST"), "005010X222A1");
  // The receiver's NM1*40 comes first, so the submitter has to be picked by its qualifier 41 and
  // not by position.
  EXPECT_EQ(findInBlock(table, 1, EnvelopeValue::SubmitterName, "ST"), "SUBMITTER");
  EXPECT_EQ(findInBlock(table, 2, EnvelopeValue::SetType, "ST"), "");
  // Of the three HL rows the two with 22 in the third element are counted; HL*1**20 is not.
  // "NM185" likewise counts NM1 rows with qualifier 85, while "NM1" counts all three.
  EXPECT_EQ(countSegments(table, "HL"), 2u);
  EXPECT_EQ(countSegments(table, "NM185"), 1u);
  EXPECT_EQ(countSegments(table, "NM1"), 3u);
  EXPECT_EQ(countExactly(table, "ST"), 1u);
}

}  // namespace
}  // namespace vellumar::x12
