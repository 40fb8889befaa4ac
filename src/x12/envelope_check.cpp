/*
 * Walks a segment table from top to bottom with at most one interchange, group and set open, and
 * compares each trailer with its header and with what was counted in between. Checker::visit
 * drives the walk: a header opens a level, a trailer checks and closes it, and each closed level
 * adds one to the level around it. Problems gather in m_problems in the order they are found. A
 * reduced walk over the indexed envelope rows skips the comparisons and serves
 * missingTrailerWarnings. A Checker is good for one run, because its maps still hold that run's
 * numbers afterwards.
 */
#include "x12/envelope_check.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "shell/text_helpers.h"
#include "x12/envelope_index.h"

namespace vellumar::x12 {
namespace {

using shell::allDigits;
using shell::trimBlanks;

// The 18-digit limit, leading zeros included, keeps the value within a 64-bit size_t, so the loop
// needs no overflow test. "0012" gives 12; "12A" and a 19-digit text both give nullopt.
std::optional<std::size_t> numberIn(std::string_view text) {
  text = trimBlanks(text);
  if (!allDigits(text) || text.size() > 18) return std::nullopt;
  std::size_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::size_t>(c - '0');
  return value;
}

// Both absent is no mismatch: the missing number is its own problem of the sender's.
bool sameOrBothEmpty(std::string_view first, std::string_view second) {
  return trimBlanks(first) == trimBlanks(second) || sameControlNumber(first, second);
}

std::string plural(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// One open envelope level: its header row, control number and what it has counted so far.
struct Envelope {
  std::size_t row = 0;
  std::string_view controlNumber;
  // An interchange or a group starts at 0 and counts closed children; a set starts at 1, because
  // its ST segment is counted too.
  std::size_t count = 0;  // segments of a set, sets of a group, groups of an interchange
  // Control numbers of the level below already seen, with their rows, for duplicates.
  std::unordered_map<std::string, std::size_t> children;
};

class Checker {
 public:
  // `trailersOnly`: only the missing trailers, cheaply enough for every load of a large file.
  Checker(const SegmentTable& table, bool trailersOnly)
      : m_table(table), m_trailersOnly(trailersOnly) {}

  std::vector<EnvelopeProblem> run() {
    if (m_trailersOnly) {
      // Only envelope rows open or close anything; the rows between are only counted.
      for (std::size_t row : m_table.envelopes().envelopeRows()) visit(row);
    } else {
      for (std::size_t row = 1; row <= m_table.rowCount(); ++row) visit(row);
    }
    // Whatever is still open here never met its trailer. Closing from the inside out reports the
    // set, then the group, then the interchange, and 0 makes where() speak of the end of the file.
    closeSet(0);
    closeGroup(0);
    closeInterchange(0);
    return std::move(m_problems);
  }

 private:
  void report(std::size_t row, EnvelopeProblemKind kind, std::string message) {
    m_problems.push_back({row, kind, std::move(message)});
  }

  // `at`: the row that shows the trailer is missing, 0 for the end of the table.
  std::string where(std::size_t at) const {
    return at == 0 ? "before the end of the file"
                   : "before the " + std::string(m_table.identifier(at)) + " at row " +
                         std::to_string(at);
  }

  // A set that ends without SE still counts in its group, so the missing trailer does not cause a
  // GE01 report as well. In GS, ST, ST, SE, GE*2 the second ST closes the first set (count 1), SE
  // closes the second (count 2), and GE01 agrees.
  void closeSet(std::size_t at) {
    if (!m_set) return;
    report(
        m_set->row, EnvelopeProblemKind::MissingTrailer,
        "transaction set " + std::string(m_set->controlNumber) + " has no SE trailer " + where(at));
    m_set.reset();
    if (m_group) ++m_group->count;
  }
  void closeGroup(std::size_t at) {
    if (!m_group) return;
    report(m_group->row, EnvelopeProblemKind::MissingTrailer,
           "functional group " + std::string(m_group->controlNumber) + " has no GE trailer " +
               where(at));
    m_group.reset();
    if (m_interchange) ++m_interchange->count;
  }
  void closeInterchange(std::size_t at) {
    if (!m_interchange) return;
    report(m_interchange->row, EnvelopeProblemKind::MissingTrailer,
           "interchange " + std::string(m_interchange->controlNumber) + " has no IEA trailer " +
               where(at));
    m_interchange.reset();
  }

  // Records a control number among its siblings and reports it when it repeats one.
  void duplicateCheck(std::unordered_map<std::string, std::size_t>& seen, std::size_t row,
                      std::string_view controlNumber, const char* element, const char* what,
                      const char* within) {
    if (m_trailersOnly) return;
    const std::string key(trimBlanks(controlNumber));
    // emplace leaves an existing entry alone, so a third occurrence is reported against the row of
    // the first. Keys are trimmed text and not numbers: "0056" and "56" are different keys here.
    auto [found, inserted] = seen.emplace(key, row);
    if (inserted) return;
    report(row, EnvelopeProblemKind::DuplicateControlNumber,
           std::string(element) + " " + key + " repeats the " + what + " at row " +
               std::to_string(found->second) + within);
  }

  void checkCount(std::size_t row, std::size_t n, const char* element, std::size_t actual,
                  const char* noun) {
    if (m_trailersOnly) return;
    const std::string_view text = m_table.element(row, n);
    // Compared as a number, so "0012" agrees with 12. Text that numberIn cannot read gets its own
    // message, which still states the actual count.
    const std::optional<std::size_t> declared = numberIn(text);
    if (!declared) {
      report(row, EnvelopeProblemKind::Count,
             std::string(element) + " '" + std::string(text) + "' is not a count; the " +
                 "envelope holds " + plural(actual, noun));
    } else if (*declared != actual) {
      report(row, EnvelopeProblemKind::Count,
             std::string(element) + " says " + plural(*declared, noun) + ", the envelope holds " +
                 std::to_string(actual));
    }
  }

  void checkControlNumber(std::size_t row, std::size_t n, const char* element,
                          std::string_view expected, const char* headerElement) {
    if (m_trailersOnly) return;
    const std::string_view text = m_table.element(row, n);
    if (sameOrBothEmpty(text, expected)) return;
    report(row, EnvelopeProblemKind::ControlNumber,
           std::string(element) + " " + std::string(trimBlanks(text)) + " does not match " +
               headerElement + " " + std::string(trimBlanks(expected)));
  }

  // Before a row opens or closes its own level, the levels that cannot continue past it are
  // closed, inner ones first, and this row is named as the place where their trailer was missed.
  // SE has nothing inside it to close. Identifiers must match whole.
  void visit(std::size_t row) {
    const std::string_view id = m_table.identifier(row);
    if (id == "ISA") {
      closeSet(row);
      closeGroup(row);
      closeInterchange(row);
      m_interchange.emplace();
      m_interchange->row = row;
      m_interchange->controlNumber = m_table.element(row, 13);
      duplicateCheck(m_interchanges, row, m_interchange->controlNumber, "ISA13", "interchange",
                     " of this file");
    } else if (id == "GS") {
      closeSet(row);
      closeGroup(row);
      if (!m_interchange) {
        report(row, EnvelopeProblemKind::StrayTrailer, "GS outside an interchange (no ISA)");
      }
      // Opened even when no interchange is around it, so that its sets and its GE are still
      // checked. Only the duplicate test has to be left out, because the sibling numbers live in
      // the interchange.
      m_group.emplace();
      m_group->row = row;
      m_group->controlNumber = m_table.element(row, 6);
      if (m_interchange) {
        duplicateCheck(m_interchange->children, row, m_group->controlNumber, "GS06", "group",
                       " in this interchange");
      }
    } else if (id == "ST") {
      closeSet(row);
      if (!m_group) {
        report(row, EnvelopeProblemKind::StrayTrailer, "ST outside a functional group (no GS)");
      }
      m_set.emplace();
      m_set->row = row;
      m_set->controlNumber = m_table.element(row, 2);
      // ST counts itself here and SE adds itself before the comparison: ST, BHT, SE count 1, 2, 3,
      // so SE01 must say 3.
      m_set->count = 1;
      // HL numbers start again at 1 in each set, and a parent must not be found in an earlier set.
      m_lastHl = 0;
      m_hls.clear();
      if (m_group) {
        duplicateCheck(m_group->children, row, m_set->controlNumber, "ST02", "set",
                       " in this group");
      }
    } else if (id == "SE") {
      if (!m_set) {
        report(row, EnvelopeProblemKind::StrayTrailer, "SE without its ST");
        return;
      }
      ++m_set->count;
      checkCount(row, 1, "SE01", m_set->count, "segment");
      checkControlNumber(row, 2, "SE02", m_set->controlNumber, "ST02");
      m_set.reset();
      if (m_group) ++m_group->count;
    } else if (id == "GE") {
      // Must come before the GE01 check: a set left open adds itself to the group's count here.
      closeSet(row);
      if (!m_group) {
        report(row, EnvelopeProblemKind::StrayTrailer, "GE without its GS");
        return;
      }
      checkCount(row, 1, "GE01", m_group->count, "transaction set");
      checkControlNumber(row, 2, "GE02", m_group->controlNumber, "GS06");
      m_group.reset();
      if (m_interchange) ++m_interchange->count;
    } else if (id == "IEA") {
      closeSet(row);
      closeGroup(row);
      if (!m_interchange) {
        report(row, EnvelopeProblemKind::StrayTrailer, "IEA without its ISA");
        return;
      }
      checkCount(row, 1, "IEA01", m_interchange->count, "functional group");
      checkControlNumber(row, 2, "IEA02", m_interchange->controlNumber, "ISA13");
      m_interchange.reset();
    } else if (m_set) {
      ++m_set->count;
      if (id == "HL" && !m_trailersOnly) checkHl(row);
    }
  }

  void checkHl(std::size_t row) {
    const std::string_view idText = m_table.element(row, 1);
    const std::optional<std::size_t> id = numberIn(idText);
    const std::size_t expected = m_lastHl + 1;
    if (!id) {
      report(row, EnvelopeProblemKind::HlNumbering,
             "HL01 '" + std::string(idText) + "' is not a number; " + std::to_string(expected) +
                 " comes next in this set");
    } else if (*id != expected) {
      report(row, EnvelopeProblemKind::HlNumbering,
             "HL01 " + std::to_string(*id) + " should be " + std::to_string(expected) +
                 ": HL numbers rise by one within a set");
    }
    // Numbering goes on from the number read, not the one expected, so one gap gives one report:
    // in 1, 2, 5, 6 the 5 is reported (3 was expected) and the 6 is not. An unreadable HL01
    // changes nothing, so after 1, X the next expected number is still 2.
    if (id) m_lastHl = *id;
    const std::string_view parentText = trimBlanks(m_table.element(row, 2));
    if (!parentText.empty()) {
      const std::optional<std::size_t> parent = numberIn(parentText);
      if (!parent || !m_hls.contains(*parent)) {
        report(row, EnvelopeProblemKind::HlParent,
               "HL02 " + std::string(parentText) + " names no earlier HL of this set");
      }
    }
    // Stored only after the parent lookup, so an HL that names itself as its parent is reported.
    if (id) m_hls.emplace(*id, row);
  }

  const SegmentTable& m_table;
  bool m_trailersOnly;
  std::vector<EnvelopeProblem> m_problems;
  std::optional<Envelope> m_interchange;
  std::optional<Envelope> m_group;
  std::optional<Envelope> m_set;
  // Held by the checker and not by an Envelope, since the open interchange is reset at its IEA and
  // these numbers must outlast it.
  std::unordered_map<std::string, std::size_t> m_interchanges;  // ISA13 of the whole file
  std::unordered_map<std::size_t, std::size_t> m_hls;           // HL01 of the set, its row
  std::size_t m_lastHl = 0;
};

}  // namespace

std::vector<EnvelopeProblem> checkEnvelopes(const SegmentTable& table) {
  return Checker(table, false).run();
}

std::vector<std::string> missingTrailerWarnings(const SegmentTable& table) {
  std::vector<std::string> lines;
  for (const EnvelopeProblem& problem : Checker(table, true).run()) {
    // The reduced walk also reports stray headers and trailers; they are dropped here.
    if (problem.kind != EnvelopeProblemKind::MissingTrailer) continue;
    lines.push_back("row " + std::to_string(problem.row) + ": " + problem.message);
  }
  return lines;
}

bool sameControlNumber(std::string_view first, std::string_view second) {
  first = trimBlanks(first);
  second = trimBlanks(second);
  if (first == second) return !first.empty();
  if (!allDigits(first) || !allDigits(second)) return false;
  const auto significant = [](std::string_view digits) {
    const std::size_t start = digits.find_first_not_of('0');
    return start == std::string_view::npos ? std::string_view("0") : digits.substr(start);
  };
  // Compared as text, so numbers of any length work without overflow. A number made of zeros keeps
  // one "0", so "000" answers "0". Texts with other characters had to be identical above: "A01"
  // does not answer "A1".
  return significant(first) == significant(second);
}

}  // namespace vellumar::x12
