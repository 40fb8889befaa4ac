#pragma once
// The HL7 de-identifier: a copy of a file in which the person identifiers of PID, NK1, GT1, IN1,
// IN2, PV1 and MRG are masked character by character, keeping every byte's place and delimiter.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hl7/hl7_file.h"
#include "shell/progress.h"

namespace vellumar::hl7 {

enum class MaskKind : std::uint8_t {
  Mask,  // digits become "0", letters "X" or "x"
  Year,  // a date keeps its year: month and day become 01, the time 0
};

// Whether a field is masked, and how; ordinary masking covers names, addresses, phone numbers,
// dates of birth, identifiers and social security numbers; strict adds what the Safe Harbor
// method lists (the doctors, the county, every other date of the person, cut to its year).
bool isMaskedField(std::string_view identifier, std::size_t field, bool strict, MaskKind* kind);

struct Hl7MaskCount {
  std::string identifier;
  std::size_t field = 0;
  MaskKind kind = MaskKind::Mask;
  std::uint64_t values = 0;  // non-empty values changed
};

// What a copy masked, field by field, in the order the fields were first met.
class Hl7MaskReport {
 public:
  void count(std::string_view identifier, std::size_t field, MaskKind kind);
  const std::vector<Hl7MaskCount>& counts() const { return m_counts; }
  // One line a field: "PID-5<TAB>Patient Name<TAB>3 masked" (or "… reduced to the year").
  std::vector<std::string> lines(std::size_t version) const;

 private:
  std::vector<Hl7MaskCount> m_counts;
};

// Masks one segment's text in place with the message's delimiters: digits become "0", letters
// "X" or "x" and every byte outside ASCII "X"; the length never changes and neither do the
// delimiters or escape sequences (the bytes of \Xhh\ become "X").
void maskSegmentInPlace(char* segment, std::size_t length, const Hl7Delimiters& delimiters,
                        bool strict, Hl7MaskReport& report);

// The copy's bytes in order; false when they could not be written.
using Hl7OutputSink = std::function<bool(std::string_view bytes)>;

enum class Hl7DeidentifyStatus { Written, MissingInput, Cancelled, WriteFailed };

struct Hl7DeidentifyResult {
  Hl7DeidentifyStatus status = Hl7DeidentifyStatus::Written;
  Hl7MaskReport report;
  std::size_t version = 0;  // the first message's, for the report's names
  std::uint64_t bytes = 0;
};

// The file's bytes, masked where the rules say, into the sink: every other byte (line ends, MLLP
// frames, a byte-order mark, blank lines) as it stands. Anything but Written means the sink's
// output is incomplete and should be discarded.
Hl7DeidentifyResult deidentifyHl7File(const std::string& path, const Hl7OutputSink& sink,
                                      shell::Progress& progress, bool strict);

}  // namespace vellumar::hl7
