#pragma once
// The 277CA claim acknowledgement: its claims (patient levels, HL03 "PT", under the provider,
// receiver and source levels), each claim's statuses and service lines, read from the table.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

// A 277 set that answers claims rather than status requests: no subscriber level (HL03 "22") and
// either a patient level (HL03 "PT") or the claim acknowledgement's guide in GS08 (005010X214).
bool isClaimAcknowledgement(const x12::SegmentTable& table);

// Rows [first, end) of one hierarchical level: its HL and the rows up to the next HL.
struct LevelRows {
  std::size_t first = 0;
  std::size_t end = 0;
  bool present() const { return first != 0; }
};

// STC01, STC10 or STC11: category, status code and entity.
struct StatusTriple {
  std::string category;
  std::string code;
  std::string entity;
  bool empty() const { return category.empty() && code.empty(); }
};

// One STC segment.
struct StatusSegment {
  std::size_t row = 0;
  std::vector<StatusTriple> statuses;  // STC01, then STC10 and STC11 when present
  std::string effectiveDate;           // STC02
  std::string actionCode;              // STC03
  std::string charge;                  // STC04
  std::string message;                 // STC12
};

struct AcknowledgedServiceLine {
  std::size_t row = 0;  // its SVC
  std::string procedure;
  std::string charge;
  std::string units;
  std::vector<StatusSegment> statuses;
  std::string lineItemControl;  // REF*FJ
  std::string serviceDate;      // DTP*472
};

struct AcknowledgedClaim {
  LevelRows claim;     // HL*PT
  LevelRows provider;  // the HL*19 above it
  LevelRows receiver;  // HL*21
  LevelRows source;    // HL*20
  std::string patientLastName, patientFirstName, patientMiddle, patientId;
  std::string patientControlNumber;  // TRN02
  std::vector<StatusSegment> statuses;
  std::string payerClaimControlNumber;  // REF*1K
  std::string billType;                 // REF*BLT
  std::string clearinghouseTrace;       // REF*D9
  std::string serviceDate;              // DTP*472 (D8 or RD8)
  std::vector<AcknowledgedServiceLine> serviceLines;

  // STC04 of the first claim status: the total charge the claim was sent with.
  std::string charge() const;
  // Accepted unless a status of the claim itself says it was returned or rejected.
  bool accepted() const;
};

// Every claim of the table, in file order (the last row, the interchange trailer, excluded).
std::vector<AcknowledgedClaim> acknowledgedClaims(const x12::SegmentTable& table);

// Reads one STC row.
StatusSegment readStatusSegment(const x12::SegmentTable& table, std::size_t row);

// Whether a status category tells that the claim was not taken in: returned, not found, rejected
// (A3, A4, A6, A7, A8), an error in the data (E...) or an unsuccessful search (D0).
bool isRejectingCategory(std::string_view category);

}  // namespace vellumar::transactions
