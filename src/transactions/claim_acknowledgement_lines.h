#pragma once
// The 277CA claim acknowledgement's texts: one listing line per claim (patient, patient control
// number, charge, status in words), the summary, and the detail of one claim with every code in
// words.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/claim_acknowledgement.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

inline constexpr std::string_view kClaimAcknowledgementTitle = "View X12 277 Claim Acknowledgement";
inline constexpr std::string_view kNoClaimsAcknowledged = "No Claims Acknowledged";
inline constexpr std::string_view kClaimAcknowledgementPrintTitle =
    "X12 277CA Claim Acknowledgement";
inline constexpr std::string_view kClaimAcknowledgementDetailTitle = " Claim Acknowledgement Data ";
inline constexpr std::string_view kClaimAcknowledgementDetailHeader =
    "Claim Acknowledgement Detail";
inline constexpr std::string_view kClaimAcknowledgementDetailPrintTitle =
    "X12 277CA Claim Acknowledgement Data";

// The list's heading: the column names over the columns of the numbered lines.
std::string claimAcknowledgementListHeader();

// STC01-1 in the words of the full category list; "category not listed" when it has none.
std::string categoryWords(std::string_view category);
// STC01-2 in the words of the full status code list; "status code not listed" when it has none.
std::string statusCodeWords(std::string_view code);
// "A1:20 Accepted for processing.": the codes as sent and the status code's words.
std::string statusWords(const StatusTriple& status);

// An amount with two decimals ("125.0" -> "125.00"); text that is not a number as it stands.
std::string acknowledgedAmount(std::string_view amount);
// CCYYMMDD as MM/DD/CCYY, a range CCYYMMDD-CCYYMMDD as two such dates; anything else as written.
std::string acknowledgedDate(std::string_view date);

// "LAST, FIRST M" of the claim's patient.
std::string patientName(const AcknowledgedClaim& claim);

// One listing line: the patient in 30 characters, the patient control number in 20, the charge
// in 12, then the first status in words.
std::string claimAcknowledgementLine(const AcknowledgedClaim& claim);

struct ClaimAcknowledgementListing {
  std::vector<std::string> lines;  // "No Claims Acknowledged" alone when there is no claim
  std::string summary;             // "2 claims: 1 accepted, 1 rejected; charges $324.14"
};
ClaimAcknowledgementListing buildClaimAcknowledgementListing(
    const std::vector<AcknowledgedClaim>& claims);

// The detail of claim k (from 1) of `claims`: the information source, receiver and provider it
// came under, the patient and claim, every status in words, and the service lines. Empty lines
// for a claim the list does not hold.
std::vector<std::string> claimAcknowledgementDetail(const x12::SegmentTable& table,
                                                    const std::vector<AcknowledgedClaim>& claims,
                                                    std::size_t k);

}  // namespace vellumar::transactions
