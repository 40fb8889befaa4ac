/*
 * Walks the segments of one set in order, keeps running decimal totals and appends an error where
 * a stated amount differs from the computed one. addBalancingErrors picks the balancer by set id;
 * both build on Balancer, which reads elements and words the errors. A claim or service line is
 * opened by its own segment and settled when a segment that ends it arrives, so the outcome
 * depends on segment order. Row 0 in the row fields means that nothing is open. An amount that
 * cannot be read switches off the checks it would enter instead of counting as zero.
 */
#include "validation/balancing_check.h"

#include <optional>
#include <string>
#include <string_view>

#include "shell/decimal_sum.h"
#include "validation/element_check.h"

namespace vellumar::validation {
namespace {

using shell::DecimalSum;

// `from` is a copy, so the caller's running total stays as it was.
DecimalSum difference(DecimalSum from, const DecimalSum& taken) {
  from.subtract(taken);
  return from;
}

// Whether `written` is not `expected`; amounts whose difference cannot be held exactly tell
// nothing.
bool differs(const DecimalSum& written, const DecimalSum& expected) {
  // The sign of the gap does not matter: paying too much and paying too little both count as
  // differing.
  const DecimalSum gap = difference(written, expected);
  return !gap.tooLarge() && !gap.isZero();
}

class Balancer {
 public:
  Balancer(const x12::SegmentTable& table, SetResult& set, bool implementationCodes)
      : m_table(table), m_set(set), m_implementationCodes(implementationCodes) {}

  // Element n as an amount; nullopt when it is not a decimal number.
  std::optional<DecimalSum> amount(std::size_t row, std::size_t n) const {
    // The text is tested before it is added, so the sum is fed nothing but an optional minus,
    // digits and one point. An empty or absent element fails the test and gives nullopt, not zero.
    const std::string_view text = element(row, n);
    int digits = 0;
    if (!isDecimalNumber(text, digits)) return std::nullopt;
    DecimalSum value;
    value.add(text);
    return value;
  }

  // Element n of the row, read from one split of the row kept until another row is asked for:
  // a CAS or PLB is read at six places.
  std::string_view element(std::size_t row, std::size_t n) const {
    // The cached views point into the table's text, so the table must stay unchanged while a
    // balancer is in use.
    if (row != m_splitRow) {
      m_splitRow = row;
      m_count = 0;
      const std::string_view text = m_table.text(row);
      const char separator = m_table.delimiters().elementSeparator;
      // `begin` rests on the separator in front of the next element, which leaves the segment
      // identifier out. With * as separator, CAS*CO*45*20 gives m_elements CO, 45, 20, and
      // element(row, 3) is 20.
      std::size_t begin = text.find(separator);
      while (begin != std::string_view::npos && m_count < kMostElements) {
        const std::size_t end = text.find(separator, begin + 1);
        m_elements[m_count++] = text.substr(
            begin + 1, end == std::string_view::npos ? std::string_view::npos : end - begin - 1);
        begin = end;
      }
    }
    // n counts from 1 as in element names; a position that was not written reads as empty, the
    // same as one written empty.
    return n >= 1 && n <= m_count ? m_elements[n - 1] : std::string_view();
  }

  // An amount that does not balance: an implementation error of the element in a 999, the
  // segment's own error in a 997.
  void report(std::size_t row, int position, const DecimalSum& written, const DecimalSum& expected,
              std::string text) {
    ValidationError error;
    error.level = m_implementationCodes ? ErrorLevel::Element : ErrorLevel::Segment;
    error.code = m_implementationCodes ? "I12" : "8";
    error.row = row;
    // Counted from the ST as 1: with stRow 10, an error in row 14 has position 5.
    error.position = row - m_set.stRow + 1;
    error.segment = std::string(m_table.identifier(row));
    error.element = error.segment + (position < 10 ? "0" : "") + std::to_string(position);
    error.elementPosition = position;
    error.dataElement = "782";
    error.value = std::string(element(row, static_cast<std::size_t>(position)));
    error.text = std::move(text) + ": it says " + written.text() + ", the amounts add up to " +
                 expected.text();
    m_set.errors.push_back(std::move(error));
  }

 protected:
  const x12::SegmentTable& m_table;
  SetResult& m_set;
  bool m_implementationCodes;

 private:
  // Elements past this many are dropped by the split. The highest one read here is CAS18, so a
  // check that reads further needs a larger limit.
  static constexpr std::size_t kMostElements = 20;
  mutable std::size_t m_splitRow = 0;
  mutable std::size_t m_count = 0;
  mutable std::string_view m_elements[kMostElements];
};

// 837: CLM02 is the sum of the claim's SV1-02, SV2-03 or SV3-02 line charges.
class ClaimBalancer : Balancer {
 public:
  using Balancer::Balancer;

  void run() {
    for (std::size_t row = m_set.stRow; row <= m_set.lastRow; ++row) {
      const std::string_view id = m_table.identifier(row);
      if (id == "CLM") {
        // The previous claim must be settled before its row, charge and line total are
        // overwritten.
        finishClaim();
        m_claimRow = row;
        m_charge = amount(row, 2);
        m_lines = DecimalSum();
        m_lineCount = 0;
        m_linesKnown = true;
      } else if (id == "HL" || id == "SE") {
        finishClaim();
      } else if (m_claimRow != 0 && (id == "SV1" || id == "SV2" || id == "SV3")) {
        const std::optional<DecimalSum> line = amount(row, id == "SV2" ? 3 : 2);
        // Counts unreadable charges too; m_linesKnown is what then keeps the claim from being
        // compared with a partial sum.
        ++m_lineCount;
        if (line) {
          m_lines.add(*line);
        } else {
          m_linesKnown = false;
        }
      }
    }
    // Settles a claim still open when the rows end without an SE; after an SE it finds m_claimRow
    // at 0 and does nothing.
    finishClaim();
  }

 private:
  void finishClaim() {
    // A claim without service lines is not compared, since a sum of zero would contradict its
    // charge. With lines of 100 and 50, a CLM02 of 150 passes and 160 is reported.
    if (m_claimRow != 0 && m_charge && m_lineCount > 0 && m_linesKnown &&
        differs(*m_charge, m_lines)) {
      report(m_claimRow, 2, *m_charge, m_lines,
             "The claim's total charge (CLM02) is not the sum of its service line charges");
    }
    m_claimRow = 0;
  }

  std::size_t m_claimRow = 0;
  std::optional<DecimalSum> m_charge;
  DecimalSum m_lines;
  std::size_t m_lineCount = 0;
  bool m_linesKnown = true;
};

// 835: each service line's charge less its adjustments is its payment (SVC02 - CAS = SVC03);
// each claim's charge less every adjustment of the claim and its lines is its payment (CLP03 -
// CAS = CLP04); the payment (BPR02) is the claims' payments less the provider adjustments (PLB).
class RemittanceBalancer : Balancer {
 public:
  using Balancer::Balancer;

  void run() {
    for (std::size_t row = m_set.stRow; row <= m_set.lastRow; ++row) {
      const std::string_view id = m_table.identifier(row);
      if (id == "BPR") {
        m_paymentRow = row;
        m_payment = amount(row, 2);
      } else if (id == "CLP") {
        finishClaim();
        m_claimRow = row;
        m_claimCharge = amount(row, 3);
        m_claimPayment = amount(row, 4);
        m_claimKnown = m_claimCharge && m_claimPayment;
        m_adjustments = DecimalSum();
        if (m_claimPayment) {
          // The stated payment enters the set's total even when the claim itself turns out not to
          // balance, so one wrong claim does not by itself cause a second error at the BPR.
          m_paid.add(*m_claimPayment);
        } else {
          m_paidKnown = false;
        }
      } else if (id == "SVC" && m_claimRow != 0) {
        finishLine();
        m_lineRow = row;
        m_lineCharge = amount(row, 2);
        m_linePayment = amount(row, 3);
        m_lineAdjustments = DecimalSum();
        m_lineKnown = m_lineCharge && m_linePayment;
      } else if (id == "CAS" && m_claimRow != 0) {
        // A CAS before the claim's first SVC counts for the claim alone; after an SVC it counts
        // for that line and the claim.
        addAdjustments(row);
      } else if (id == "LX" || id == "SE") {
        finishClaim();
      } else if (id == "PLB") {
        finishClaim();
        // Reads the six amounts at PLB04, 06 and so on to 14. Unused pairs are empty and skipped,
        // while an unreadable amount rules out the check of BPR02.
        for (std::size_t n = 4; n <= 14; n += 2) {
          if (element(row, n).empty()) continue;
          if (const auto value = amount(row, n)) {
            m_providerAdjustments.add(*value);
          } else {
            m_paidKnown = false;
          }
        }
      }
    }
    finishClaim();
    // Runs after the whole set, because the BPR comes before the claims it pays; its error is
    // therefore appended after theirs. Claims paid 80 and 50 with a provider adjustment of 10 give
    // 120, and a negative adjustment raises the expected payment.
    if (m_paymentRow != 0 && m_payment && m_paidKnown) {
      const DecimalSum expected = difference(m_paid, m_providerAdjustments);
      if (differs(*m_payment, expected)) {
        report(m_paymentRow, 2, *m_payment, expected,
               "The total payment (BPR02) is not the claims' payments less the provider "
               "adjustments");
      }
    }
  }

 private:
  // CAS03, 06, 09, 12, 15 and 18 are the amounts of its six adjustments.
  void addAdjustments(std::size_t row) {
    DecimalSum sum;
    bool known = true;
    for (std::size_t n = 3; n <= 18; n += 3) {
      if (element(row, n).empty()) continue;
      if (const auto value = amount(row, n)) {
        sum.add(*value);
      } else {
        known = false;
      }
    }
    // The claim takes line adjustments as well, because its charge covers its lines.
    m_adjustments.add(sum);
    m_claimKnown = m_claimKnown && known;
    if (m_lineRow != 0) {
      m_lineAdjustments.add(sum);
      m_lineKnown = m_lineKnown && known;
    }
  }

  void finishLine() {
    // m_lineKnown is true only if charge and payment were both read, so the optionals can be
    // dereferenced. A charge of 100 with adjustments of 15 and 5 expects a payment of 80.
    if (m_lineRow != 0 && m_lineKnown) {
      const DecimalSum expected = difference(*m_lineCharge, m_lineAdjustments);
      if (differs(*m_linePayment, expected)) {
        report(m_lineRow, 3, *m_linePayment, expected,
               "The service line's payment (SVC03) is not its charge less its adjustments");
      }
    }
    m_lineRow = 0;
  }

  void finishClaim() {
    // The open line goes first; this also clears m_lineRow, without which a CAS of the next claim
    // would be added to the old line.
    finishLine();
    if (m_claimRow != 0 && m_claimKnown) {
      const DecimalSum expected = difference(*m_claimCharge, m_adjustments);
      if (differs(*m_claimPayment, expected)) {
        report(m_claimRow, 4, *m_claimPayment, expected,
               "The claim's payment (CLP04) is not its charge less the adjustments of the claim "
               "and its lines");
      }
    }
    m_claimRow = 0;
  }

  std::size_t m_paymentRow = 0;
  std::optional<DecimalSum> m_payment;
  DecimalSum m_paid;
  DecimalSum m_providerAdjustments;
  // Covers the whole set and is not reset per claim: one unreadable claim payment or provider
  // adjustment leaves BPR02 unchecked.
  bool m_paidKnown = true;

  std::size_t m_claimRow = 0;
  std::optional<DecimalSum> m_claimCharge, m_claimPayment;
  DecimalSum m_adjustments;  // of the claim and its lines
  bool m_claimKnown = false;

  std::size_t m_lineRow = 0;
  std::optional<DecimalSum> m_lineCharge, m_linePayment;
  DecimalSum m_lineAdjustments;
  bool m_lineKnown = false;
};

}  // namespace

void addBalancingErrors(const x12::SegmentTable& table, SetResult& set, bool implementationCodes) {
  if (set.setId == "837") {
    ClaimBalancer(table, set, implementationCodes).run();
  } else if (set.setId == "835") {
    RemittanceBalancer(table, set, implementationCodes).run();
  }
}

}  // namespace vellumar::validation
