#pragma once
// X12 file information: one streaming pass over a file gives its envelope tree, the counts and
// totals of claims, remittances and service lines, and appends to the control-character report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/decimal_sum.h"
#include "shell/progress.h"
#include "shell/regular_file.h"
#include "utilities/control_report.h"
#include "utilities/information_sink.h"
#include "utilities/information_tree.h"
#include "x12/delimiters.h"

namespace vellumar::utilities {

inline constexpr std::string_view kInformationTitle = "X12 File Information";
inline constexpr std::string_view kSelectFileButton = "Select a File";
inline constexpr std::string_view kInformationExitButton = "Exit";
inline constexpr std::string_view kInformationOpenTitle = "Select X12 File";
inline constexpr std::string_view kInformationOpenMask = "*.*";
inline constexpr std::string_view kBatchesLabel = "Batches: ";
inline constexpr std::string_view kClaimsLabel = "Claims: ";
inline constexpr std::string_view kClaimsTotalLabel = "Claims Total: ";
inline constexpr std::string_view kRemittancesLabel = "Remittances: ";
inline constexpr std::string_view kRemittanceTotalLabel = "Remittance Total: ";
inline constexpr std::string_view kServiceLineCountLabel = "Service Line Count: ";
inline constexpr std::string_view kServiceLineTotalLabel = "Service Line Total: ";

enum class ScanStatus { Scanned, MissingFile, Cancelled, ReadFailed };

// The scan's result list but its tree; the ninth value, the control-character report, is the
// caller's program-wide report that every scan appends to.
struct InformationValues {
  std::uint64_t claimCount = 0;        // 2: CLM segments
  std::uint64_t setCount = 0;          // 3: ST segments
  shell::DecimalSum claimsTotal;       // 4: sum of CLM02
  shell::DecimalSum serviceLineTotal;  // 5: sum of SV102, SV203, SV302 and SVC02
  std::uint64_t remittanceCount = 0;   // 6: CLP segments
  shell::DecimalSum remittanceTotal;   // 7: sum of CLP03
  std::uint64_t serviceLineCount = 0;  // 8: SV1, SV2, SV3 and SVC segments
  ScanStatus status = ScanStatus::Scanned;
};

// The whole result list, the tree kept (root node the file path).
struct FileInformation : InformationValues {
  InformationTree tree;  // 1
};

// CTLD47300A, the tree sent node by node to `sink` as the scan meets them (the root first).
// The file is read in blocks of `blockSize` bytes; the scan itself holds nothing that grows.
InformationValues scanFileInformation(const std::string& path, ControlReport& report,
                                      shell::Progress& progress, InformationSink& sink,
                                      std::size_t blockSize = std::size_t{1} << 20);
// The same over a file the caller opened: its header and every block are read from it, whatever
// its path names by now.
InformationValues scanFileInformation(const shell::ReadOnlyFile& file, ControlReport& report,
                                      shell::Progress& progress, InformationSink& sink,
                                      std::size_t blockSize = std::size_t{1} << 20);

// CTLD47300A with the tree kept. Missing files give the root alone.
FileInformation scanFileInformation(const std::string& path, ControlReport& report,
                                    shell::Progress& progress,
                                    std::size_t blockSize = std::size_t{1} << 20);

// CTLD47300B: field n of a segment given with its terminator: field 1 is the identifier as read
// (line breaks before it included), field n + 1 element n; the terminator is in no field.
std::string_view segmentField(std::string_view segment, const x12::Delimiters& delimiters,
                              std::size_t n);

// CTLD47300C: 1 + the number of element separators among all the segment's bytes but its last.
std::size_t segmentFieldCount(std::string_view segment, char elementSeparator);

// An amount as the scan adds it: the decimal number at the text's beginning (leading blanks and
// a sign allowed, reading stops where the number cannot go on); 0 for none.
double amountValue(std::string_view text);

}  // namespace vellumar::utilities
