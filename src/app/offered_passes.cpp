/*
 * Splits a segment table into the pieces a caller runs one after another, and checks a requested
 * piece against what the table holds. Counts of ISA and ST segments decide everything. With at
 * most one interchange each set is a pass; otherwise each interchange is cut first and then its
 * sets, if it has several. Cutting a set waits until the caller's runner asks its maker for it.
 */
#include "app/offered_passes.h"

#include <utility>

#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::app {
namespace {

// "837 0001": the set type and the first set's control number.
std::string setName(const x12::SegmentTable& table) {
  std::string type = x12::findInBlock(table, 1, x12::EnvelopeValue::SetType, "ST");
  // The scan stops at the first ST row, so a table of several sets is named after its first;
  // without an ST row only the type is returned.
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == "ST") return type + " " + std::string(table.element(row, 2));
  }
  return type;
}

}  // namespace

FileShape fileShape(const x12::SegmentTable& table) {
  FileShape shape;
  shape.interchanges = x12::countExactly(table, "ISA");
  shape.sets = shape.interchanges > 1 ? 0 : x12::countExactly(table, "ST");
  return shape;
}

std::string choiceProblem(const x12::SegmentTable& table, std::optional<std::size_t> interchange,
                          std::optional<std::size_t> set, bool merge) {
  const std::size_t interchanges = x12::countExactly(table, "ISA");
  if (merge && set) return "--merge and --set exclude each other";
  if (interchange && (*interchange < 1 || *interchange > interchanges)) {
    return "there is no interchange " + std::to_string(*interchange) + " (the file holds " +
           std::to_string(interchanges) + ")";
  }
  if (merge && interchanges > 1) {
    return "holds " + std::to_string(interchanges) +
           " interchanges; --merge joins the sets of a file of one interchange";
  }
  // With several interchanges the set number is not checked against any count here.
  if (set && interchanges <= 1) {
    const std::size_t sets = x12::countExactly(table, "ST");
    if (*set < 1 || *set > sets) {
      return "there is no set " + std::to_string(*set) + " (the file holds " +
             std::to_string(sets) + ")";
    }
  }
  return {};
}

void forEachOfferedPass(const x12::SegmentTable& table, const PassStretch& run) {
  const FileShape shape = fileShape(table);
  if (shape.interchanges <= 1) {
    // Makers count from 0 and the cutting from 1: s = 0 cuts set 1.
    run(shape.sets, [&](std::size_t s) {
      x12::SegmentTable set = x12::cutSetBorrowingTexts(table, s + 1);
      std::string heading = "Set " + std::to_string(s + 1) + ": " + setName(set);
      return OfferedPass{std::move(set), std::move(heading), LoadFlow::Pass::Set};
    });
    return;
  }
  for (std::size_t k = 1; k <= shape.interchanges; ++k) {
    x12::SegmentTable interchange = x12::cutInterchange(table, k);
    const std::size_t setsIn = x12::countExactly(interchange, "ST");
    const std::string name = "Interchange " + std::to_string(k);
    if (setsIn <= 1) {
      // The maker moves the interchange out, so it can be called only once, and the heading must
      // be built before the move.
      run(1, [&](std::size_t) {
        std::string heading = name + ": " + setName(interchange);
        return OfferedPass{std::move(interchange), std::move(heading), LoadFlow::Pass::Interchange};
      });
      continue;
    }
    run(setsIn, [&](std::size_t s) {
      x12::SegmentTable set = x12::cutSetBorrowingTexts(interchange, s + 1);
      std::string heading = name + ", set " + std::to_string(s + 1) + ": " + setName(set);
      return OfferedPass{std::move(set), std::move(heading), LoadFlow::Pass::Set};
    });
  }
}

}  // namespace vellumar::app
