#include "utilities/file_information.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>

#include "shell/trace.h"
#include "utilities/block_reader.h"
#include "x12/interchange_header.h"

namespace vellumar::utilities {
namespace {

using shell::trace;
using shell::traceErrorNumber;
using NodeId = InformationTree::NodeId;

// A segment longer than this (a file whose terminator never comes) keeps only its beginning:
// the identifier and the elements the scan reads are all near the start.
constexpr std::size_t kMaxSegmentKept = std::size_t{4} << 20;

bool beginsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string rightAligned(std::uint64_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Sends every byte below 32 of a block to the report; eight bytes are tested at once.
void reportControlBytes(std::span<const char> block, std::uint64_t blockOffset,
                        ControlReport& report) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t at = 0;
  while (at < block.size()) {
    if (block.size() - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, block.data() + at, sizeof word);
      if (((word - kOnes * 32) & ~word & kHighBits) == 0) {
        at += 8;
        continue;
      }
    }
    const std::size_t stop = std::min(block.size(), at + 8);
    for (; at < stop; ++at) {
      const auto byte = static_cast<unsigned char>(block[at]);
      if (byte < 32) report.addControl(byte, blockOffset + at);
    }
  }
}

// The segment rules and envelope rules of the scan, fed one whole segment at a time.
class InformationScanner {
 public:
  InformationScanner(FileInformation& information, const x12::Delimiters& delimiters)
      : m_info(information), m_delimiters(delimiters) {}

  void onSegment(std::string_view segment) {
    const std::string_view identifier = trimmed(segmentField(segment, m_delimiters, 1));
    handleSegment(identifier, segment);
    applyEnvelopeRules(identifier);
  }

 private:
  std::string_view element(std::string_view segment, std::size_t n) const {
    return segmentField(segment, m_delimiters, n + 1);
  }

  // Every field of the segment as a node "<prefix>" + field under the parent.
  void addFieldNodes(NodeId parent, std::string_view prefix, std::string_view segment) {
    if (parent == InformationTree::kNoNode) return;
    const std::size_t count = segmentFieldCount(segment, m_delimiters.elementSeparator);
    std::string text;
    for (std::size_t k = 1; k <= count; ++k) {
      text.assign(prefix);
      text += segmentField(segment, m_delimiters, k);
      m_info.tree.add(parent, text);
    }
  }

  void handleSegment(std::string_view identifier, std::string_view segment) {
    InformationTree& tree = m_info.tree;
    if (beginsWith(identifier, "HL")) {
      m_subscriberOpened = false;
    } else if (beginsWith(identifier, "CLM")) {
      ++m_info.claimCount;
      m_info.claimsTotal += amountValue(element(segment, 2));
      addFieldNodes(m_subscriber, "CLM ", segment);
      tree.add(m_subscriber, element(segment, 2));
    } else if (beginsWith(identifier, "SV1")) {
      addServiceLine(element(segment, 2));
    } else if (beginsWith(identifier, "SV2")) {
      addServiceLine(element(segment, 3));
    } else if (beginsWith(identifier, "SV3")) {
      addServiceLine(element(segment, 2));
    } else if (beginsWith(identifier, "SVC")) {
      tree.add(m_remittance, "SVC " + std::string(element(segment, 2)));
      addServiceLine(element(segment, 2));
    } else if (beginsWith(identifier, "CLP")) {
      ++m_info.remittanceCount;
      m_info.remittanceTotal += amountValue(element(segment, 3));
      m_remittance = tree.add(m_set, "CLP  " + std::string(element(segment, 3)));
      addFieldNodes(m_remittance, "CLP ", segment);
    }
  }

  void addServiceLine(std::string_view amount) {
    ++m_info.serviceLineCount;
    m_info.serviceLineTotal += amountValue(amount);
  }

  // Each rule fires once per occurrence: the flags stop it until its opposite has fired.
  void applyEnvelopeRules(std::string_view identifier) {
    InformationTree& tree = m_info.tree;
    if (beginsWith(identifier, "IEA") && !m_ieaSeen) {
      m_ieaSeen = true;
      m_interchangeOpen = false;
      tree.add(InformationTree::kRoot, "IEA");
    }
    if (beginsWith(identifier, "ISA") && !m_interchangeOpen) {
      m_interchangeOpen = true;
      m_ieaSeen = false;
      ++m_interchangeNumber;
      tree.add(InformationTree::kRoot,
               "INTERCHANGE CONTROL HEADER " + rightAligned(m_interchangeNumber, 10));
      m_interchange = tree.add(InformationTree::kRoot, "ISA");
    }
    if (beginsWith(identifier, "ST") && !m_setOpen) {
      m_setOpen = true;
      ++m_info.setCount;
      tree.add(m_interchange, "Batch");
      m_set = tree.add(m_interchange, "ST_" + rightAligned(m_info.setCount, 10));
    }
    if (beginsWith(identifier, "SE") && m_setOpen) {
      m_setOpen = false;
      tree.add(m_interchange, "SE");
    }
    if (beginsWith(identifier, "SBR") && !m_subscriberOpened) {
      m_subscriberOpened = true;
      tree.add(m_set, "Subscriber");
      m_subscriber = tree.add(m_set, "SBR");
    }
  }

  FileInformation& m_info;
  x12::Delimiters m_delimiters;
  bool m_interchangeOpen = false;
  bool m_ieaSeen = false;
  bool m_setOpen = false;
  bool m_subscriberOpened = false;
  std::uint64_t m_interchangeNumber = 0;
  NodeId m_interchange = InformationTree::kNoNode;
  NodeId m_set = InformationTree::kNoNode;
  NodeId m_subscriber = InformationTree::kNoNode;
  NodeId m_remittance = InformationTree::kNoNode;
};

}  // namespace

std::string_view segmentField(std::string_view segment, const x12::Delimiters& delimiters,
                              std::size_t n) {
  if (n == 0) return {};
  if (!segment.empty() && segment.back() == delimiters.segmentTerminator) segment.remove_suffix(1);
  std::size_t start = 0;
  for (std::size_t field = 1; field < n; ++field) {
    const std::size_t separator = segment.find(delimiters.elementSeparator, start);
    if (separator == std::string_view::npos) return {};
    start = separator + 1;
  }
  const std::size_t end = segment.find(delimiters.elementSeparator, start);
  return segment.substr(start,
                        end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::size_t segmentFieldCount(std::string_view segment, char elementSeparator) {
  if (!segment.empty()) segment.remove_suffix(1);
  return 1 + static_cast<std::size_t>(std::count(segment.begin(), segment.end(), elementSeparator));
}

double amountValue(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  // The longest prefix of digits with at most one decimal point.
  std::size_t end = at;
  bool point = false;
  while (end < text.size() &&
         ((text[end] >= '0' && text[end] <= '9') || (text[end] == '.' && !point))) {
    point = point || text[end] == '.';
    ++end;
  }
  double value = 0;
  const std::string_view number = text.substr(at, end - at);
  if (number.find_first_of("0123456789") == std::string_view::npos) return 0;
  std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  return negative ? -value : value;
}

FileInformation scanFileInformation(const std::string& path, ControlReport& report,
                                    shell::Progress& progress, std::size_t blockSize) {
  FileInformation information{InformationTree(path)};
  progress.open("Parsing File " + path, "Please Wait..");
  BlockReader reader(path, blockSize);
  if (!reader.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(reader.openError()));
    information.status = ScanStatus::MissingFile;
    progress.close();
    return information;
  }
  const x12::Delimiters delimiters = x12::detectDelimiters(path, 0).delimiters;
  InformationScanner scanner(information, delimiters);
  // The part of a segment that began in an earlier block.
  std::string pending;
  while (true) {
    const std::span<char> block = reader.next();
    if (block.empty()) break;
    reportControlBytes(block, reader.offset() - block.size(), report);
    const char* at = block.data();
    const char* const end = block.data() + block.size();
    while (at < end) {
      const char* terminator = static_cast<const char*>(
          std::memchr(at, delimiters.segmentTerminator, static_cast<std::size_t>(end - at)));
      if (terminator == nullptr) {
        pending.append(at, std::min(static_cast<std::size_t>(end - at),
                                    kMaxSegmentKept - std::min(kMaxSegmentKept, pending.size())));
        break;
      }
      if (pending.empty()) {
        scanner.onSegment(std::string_view(at, static_cast<std::size_t>(terminator + 1 - at)));
      } else {
        pending.append(at, static_cast<std::size_t>(terminator + 1 - at));
        scanner.onSegment(pending);
        pending.clear();
      }
      at = terminator + 1;
    }
    progress.setPercent(percentRead(reader));
    if (progress.cancelRequested()) {
      information.status = ScanStatus::Cancelled;
      progress.close();
      return information;
    }
  }
  if (reader.readError() != 0) {
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(reader.readError()));
    information.status = ScanStatus::ReadFailed;
  }
  // A last segment without its terminator still counts; line breaks alone are no segment.
  if (!trimmed(pending).empty()) {
    pending += delimiters.segmentTerminator;
    scanner.onSegment(pending);
  }
  progress.close();
  return information;
}

}  // namespace vellumar::utilities
