/*
 * Reads the claims of a 277CA in one walk down the table's HL rows. acknowledgedClaims remembers
 * the latest source, receiver and provider levels, and at each patient level copies their row
 * ranges into a new claim, whose own rows readClaimRows then reads. Rows ahead of the first SVC
 * describe the claim, later ones the service line opened last. STC rows pass through
 * readStatusSegment, and accepted judges the claim by the categories found there.
 */
#include "transactions/claim_acknowledgement.h"

#include "x12/elements.h"

namespace vellumar::transactions {

namespace {

constexpr std::string_view kClaimAcknowledgementGuide = "005010X214";

std::string_view levelCode(const x12::SegmentTable& table, std::size_t row) {
  return table.element(row, 3);
}

StatusTriple readTriple(std::string_view composite, char separator) {
  // With ":" as separator, "A7:562:85" gives category "A7", code "562" and entity "85".
  return StatusTriple{std::string(x12::element(composite, 0, separator)),
                      std::string(x12::element(composite, 1, separator)),
                      std::string(x12::element(composite, 2, separator))};
}

bool endsLevel(std::string_view id) {
  return id == "HL" || id == "SE" || id == "ST" || id == "GE" || id == "GS" || id == "IEA" ||
         id == "ISA";
}

// The level that begins at `row`: up to the next HL or the end of its set, and never past the
// table's last row.
LevelRows levelAt(const x12::SegmentTable& table, std::size_t row) {
  // The end is exclusive: an HL at row 5 with the next at row 9 gives 5 and 9. A level with no
  // rows of its own ends one past its HL.
  LevelRows level{row, row + 1};
  while (level.end < table.rowCount() && !endsLevel(table.identifier(level.end))) ++level.end;
  return level;
}

void readClaimRows(const x12::SegmentTable& table, AcknowledgedClaim& claim) {
  // Null until the first SVC; this decides whether a row's values go to the claim or to a service
  // line.
  AcknowledgedServiceLine* line = nullptr;
  for (std::size_t row = claim.claim.first + 1; row < claim.claim.end; ++row) {
    const std::string_view id = table.identifier(row);
    const std::string_view qualifier = table.element(row, 1);
    if (id == "SVC") {
      claim.serviceLines.emplace_back();
      // Taken anew after each emplace_back, because growth of the vector can move the lines and
      // leave an older pointer dangling.
      line = &claim.serviceLines.back();
      line->row = row;
      line->procedure = std::string(table.element(row, 1));
      line->charge = std::string(table.element(row, 2));
      line->units = std::string(table.element(row, 7));
    } else if (id == "STC") {
      (line != nullptr ? line->statuses : claim.statuses).push_back(readStatusSegment(table, row));
    } else if (id == "NM1" && qualifier == "QC" && line == nullptr) {
      // A later NM1*QC ahead of the first SVC overwrites these values.
      claim.patientLastName = std::string(table.element(row, 3));
      claim.patientFirstName = std::string(table.element(row, 4));
      claim.patientMiddle = std::string(table.element(row, 5));
      claim.patientId = std::string(table.element(row, 9));
    } else if (id == "TRN" && line == nullptr && claim.patientControlNumber.empty()) {
      // The first TRN with a non-empty second element wins; later ones are passed over.
      claim.patientControlNumber = std::string(table.element(row, 2));
    } else if (id == "REF") {
      const std::string value(table.element(row, 2));
      if (line != nullptr) {
        // Below an SVC only FJ is read, so a 1K, BLT or D9 found there leaves the claim's values
        // alone.
        if (qualifier == "FJ") line->lineItemControl = value;
      } else if (qualifier == "1K") {
        claim.payerClaimControlNumber = value;
      } else if (qualifier == "BLT") {
        claim.billType = value;
      } else if (qualifier == "D9") {
        claim.clearinghouseTrace = value;
      }
    } else if (id == "DTP" && qualifier == "472") {
      (line != nullptr ? line->serviceDate : claim.serviceDate) =
          std::string(table.element(row, 3));
    }
  }
}

}  // namespace

bool isClaimAcknowledgement(const x12::SegmentTable& table) {
  bool patientLevel = false;
  bool guide = false;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (id == "HL") {
      const std::string_view code = levelCode(table, row);
      // One subscriber level decides against the table at once, whatever the guide or the patient
      // levels say.
      if (code.starts_with("22")) return false;
      if (code == "PT") patientLevel = true;
    } else if (id == "GS" && table.element(row, 8).starts_with(kClaimAcknowledgementGuide)) {
      guide = true;
    }
  }
  return patientLevel || guide;
}

StatusSegment readStatusSegment(const x12::SegmentTable& table, std::size_t row) {
  const char separator = table.delimiters().subElementSeparator;
  StatusSegment status;
  status.row = row;
  for (const std::size_t element : {1u, 10u, 11u}) {
    StatusTriple triple = readTriple(table.element(row, element), separator);
    // The first triple is kept even when empty, so statuses holds at least one entry and its front
    // is STC01. The other two are dropped without a category and code, even if an entity is given.
    if (element == 1 || !triple.empty()) status.statuses.push_back(std::move(triple));
  }
  status.effectiveDate = std::string(table.element(row, 2));
  status.actionCode = std::string(table.element(row, 3));
  status.charge = std::string(table.element(row, 4));
  status.message = std::string(table.element(row, 12));
  return status;
}

bool isRejectingCategory(std::string_view category) {
  return category == "A3" || category == "A4" || category == "A6" || category == "A7" ||
         category == "A8" || category.starts_with("E") || category == "D0";
}

std::string AcknowledgedClaim::charge() const {
  // Only the first status counts: if its charge is empty, the result is empty, though a later one
  // may have a value.
  return statuses.empty() ? std::string() : statuses.front().charge;
}

// A single rejecting triple is enough, in any of the claim's STC rows. A claim without statuses
// counts as accepted, and the statuses of its service lines are not consulted.
bool AcknowledgedClaim::accepted() const {
  for (const StatusSegment& status : statuses) {
    for (const StatusTriple& triple : status.statuses) {
      if (isRejectingCategory(triple.category)) return false;
    }
  }
  return true;
}

std::vector<AcknowledgedClaim> acknowledgedClaims(const x12::SegmentTable& table) {
  std::vector<AcknowledgedClaim> claims;
  LevelRows source, receiver, provider;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (table.identifier(row) != "HL") continue;
    const std::string_view code = levelCode(table, row);
    if (code == "20") {
      source = levelAt(table, row);
      // A new source clears the levels below it, so a claim is not given the receiver or provider
      // of an earlier source; present() is then false for them.
      receiver = provider = LevelRows{};
    } else if (code == "21") {
      receiver = levelAt(table, row);
      provider = LevelRows{};
    } else if (code == "19") {
      provider = levelAt(table, row);
    } else if (code == "PT") {
      AcknowledgedClaim claim;
      claim.claim = levelAt(table, row);
      // The parents are those last seen in row order; the HL segments' own parent numbers are not
      // read.
      claim.provider = provider;
      claim.receiver = receiver;
      claim.source = source;
      readClaimRows(table, claim);
      claims.push_back(std::move(claim));
    }
  }
  return claims;
}

}  // namespace vellumar::transactions
