// The segment table build: the fast build, in one stretch and split between threads, must give
// the table that the byte-by-byte build gives, and the envelope rows that a walk finds; then the
// file is loaded as the command line loads it, mapped and read.
#include <memory>
#include <sstream>

#include "fuzz_support.h"
#include "x12/envelope_index.h"
#include "x12/file_loader.h"
#include "x12/table_builder.h"

namespace {

using namespace vellumar;
using namespace vellumar::fuzz;

// Makes a fresh copy on each call, so no two builds work on the same store. The size is set once
// the bytes are in place.
std::shared_ptr<x12::TextStore> storeOf(std::string_view bytes) {
  auto store = std::make_shared<x12::TextStore>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), store->data());
  store->setSize(bytes.size());
  return store;
}

// The delimiters where an interchange header puts them, or the usual ones for a short input.
x12::Delimiters delimitersOf(std::string_view bytes) {
  x12::Delimiters d;
  // An ISA segment has a fixed width of 106 bytes: the element separator follows "ISA" at index 3,
  // and the last two bytes are the sub-element separator and the terminator. The length is the
  // only condition, so with fuzzed input the delimiters can be arbitrary bytes, even equal ones.
  if (bytes.size() >= 106) {
    d.elementSeparator = bytes[3];
    d.subElementSeparator = bytes[104];
    d.segmentTerminator = bytes[105];
  }
  return d;
}

std::string rowText(const x12::SegmentTable& table, std::size_t row) {
  // Joins what the table reports for a row into one line, so that a single string comparison
  // covers it and a finding can print both sides. A row without a level shows -9, and a missing
  // count shows 0.
  std::ostringstream out;
  out << table.identifier(row) << '|' << table.text(row) << '|' << table.level(row).value_or(-9)
      << '|' << table.loopLabelText(row) << '|' << table.segmentErrorNote(row) << '|'
      << table.elementErrorNote(row) << '|' << table.filePosition(row) << '|'
      << table.itemInSet(row).value_or(0) << '|' << table.itemInFile(row).value_or(0) << '|'
      << table.itemInInterchange(row).value_or(0) << '|'
      << table.billingProviderCount(row).value_or(0);
  return out.str();
}

void expectSameTables(const x12::SegmentTable& built, const x12::SegmentTable& expected,
                      std::string_view how) {
  // The row counts come first, because the loop below uses one row number for both tables.
  if (built.rowCount() != expected.rowCount()) {
    fail(std::string(how) + ": " + std::to_string(built.rowCount()) + " rows, not " +
         std::to_string(expected.rowCount()));
  }
  for (std::size_t row = 1; row <= built.rowCount(); ++row) {
    if (rowText(built, row) != rowText(expected, row)) {
      fail(std::string(how) + ": row " + std::to_string(row) + " reads " + rowText(built, row) +
           ", not " + rowText(expected, row));
    }
  }
}

void expectWalkedEnvelopes(const x12::SegmentTable& table) {
  const x12::EnvelopeIndex walked = x12::indexEnvelopes(table);
  // The build records its envelope rows while it runs; the walk derives them again from the
  // finished table. Each list and the first SE row must agree.
  const auto noted = table.envelopeIndex();
  if (noted->interchanges != walked.interchanges || noted->isaRows != walked.isaRows ||
      noted->gsRows != walked.gsRows || noted->sets != walked.sets ||
      noted->setEnds != walked.setEnds || noted->groupEnds != walked.groupEnds ||
      noted->interchangeEnds != walked.interchangeEnds || noted->firstSe != walked.firstSe) {
    fail("the envelope rows noted by the build are not those a walk finds");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = asText(data, size);
  const x12::Delimiters d = delimitersOf(bytes);
  std::uint64_t rows = 0;
  // The builders are told how many rows to expect, which is the number of terminators. Text after
  // the last one is not counted: with '~' as terminator, "A~B~C" gives 2.
  for (char c : bytes) rows += c == d.segmentTerminator ? 1 : 0;

  const x12::SegmentTable slow = x12::buildSegmentTableByteByByte(storeOf(bytes), 0, rows, d);
  // Each pair is the size from which the build may split its work and the number of parts. The
  // first keeps the usual threshold; a threshold of 1 lets even tiny inputs take the split path,
  // the last time with five parts asked for.
  const std::pair<std::uint64_t, unsigned> builds[] = {
      {x12::kParallelBuildBytes, 0}, {1, 0}, {1, 5}};
  for (const auto& [parallelFrom, parts] : builds) {
    shell::Progress silent;
    x12::BuildResult fast =
        x12::buildSegmentTable(storeOf(bytes), 0, rows, d, silent, parallelFrom, parts);
    if (fast.cancelled) fail("a build without a cancel says it was cancelled");
    expectSameTables(fast.table, slow, parallelFrom == 1 ? "split build" : "fast build");
    expectWalkedEnvelopes(fast.table);
  }

  const std::string path = writeInput("input.x12", bytes);
  x12::LoadOptions options;
  options.fromFirstIsa = true;
  const x12::LoadedFile mapped = x12::loadX12File(path, options);
  options.access = x12::FileAccess::Read;
  const x12::LoadedFile read = x12::loadX12File(path, options);
  // Failing to load is an acceptable outcome for fuzzed bytes, as long as both ways of access end
  // in the same status. The tables are compared only when there are tables to compare.
  if (mapped.status != read.status) fail("a mapped and a read load end differently");
  if (mapped.status == x12::LoadStatus::Loaded) {
    expectSameTables(mapped.table, read.table, "mapped load");
    expectWalkedEnvelopes(mapped.table);
  }
  return 0;
}
