#pragma once
// What validation finds: each error with where it sits (row, set, position, loop, segment,
// element) and the acknowledgement code a receiver would send for it, gathered per set.

#include <cstddef>
#include <string>
#include <vector>

namespace vellumar::validation {

// What an error is about, which decides the acknowledgement segment that carries its code.
enum class ErrorLevel {
  Element,      // IK4/AK4: a data element of a segment
  Segment,      // IK3/AK3: a segment
  Set,          // IK5/AK5: the set as a whole (its trailer, its count)
  Group,        // AK9: the functional group's envelope
  Interchange,  // TA1: the interchange's envelope
};

struct ValidationError {
  ErrorLevel level = ErrorLevel::Segment;
  std::size_t row = 0;        // in the file's segment table; 0 for none
  std::size_t position = 0;   // of the segment in its set, ST = 1; 0 outside a set
  std::string loop;           // the guide's loop identifier ("2010BA"), "" when unknown
  std::string segment;        // the segment identifier
  std::string element;        // the element reference ("NM109", "CLM05-01"), "" for none
  int elementPosition = 0;    // in the segment, from 1 (element errors)
  int componentPosition = 0;  // in the composite, from 1; 0 for none
  int repetition = 0;         // of a repeated element, from 1; 0 for none
  std::string dataElement;    // the dictionary number ("67"), "" when unknown
  std::string code;           // IK304/AK304, IK403/AK403, IK502/AK502, AK905 or TA105 by level
  std::string value;          // the offending value, "" for none
  std::string text;           // one sentence a billing clerk understands
};

// One transaction set: where it is and what was found in it.
struct SetResult {
  std::size_t interchange = 0;  // from 1 in the file
  std::size_t set = 0;          // from 1 in its interchange
  std::size_t group = 0;        // index into ValidationReport::groups; npos outside any
  std::size_t stRow = 0;
  std::size_t seRow = 0;    // 0 when the set has no SE
  std::size_t lastRow = 0;  // the SE, or the row before whatever ends a set without one
  std::string setId;        // ST01
  std::string control;      // ST02
  std::string reference;    // ST03
  std::string guide;        // the guide checked against, "" for none
  std::string note;         // why the guide checks did not run, or a near guide was taken
  std::vector<ValidationError> errors;

  bool accepted() const { return errors.empty(); }
};

// One functional group: the envelope values an acknowledgement answers.
struct GroupResult {
  std::size_t interchange = 0;
  std::size_t gsRow = 0;
  std::string functionalId;       // GS01
  std::string sender;             // GS02
  std::string receiver;           // GS03
  std::string control;            // GS06
  std::string version;            // GS08
  std::string declaredSets;       // GE01 as written, "" without a GE
  std::vector<std::size_t> sets;  // indexes into ValidationReport::sets
};

struct InterchangeResult {
  std::size_t isaRow = 0;
  std::string senderQualifier, sender, receiverQualifier, receiver;  // ISA05 .. ISA08
  std::string version;                                               // ISA12
  std::string control;                                               // ISA13
  std::string usage;                                                 // ISA15
  std::string repetitionSeparator;                                   // ISA11
};

struct ValidationReport {
  std::vector<InterchangeResult> interchanges;
  std::vector<GroupResult> groups;
  std::vector<SetResult> sets;
  // Errors of the group and interchange envelopes, and of segments outside any set.
  std::vector<ValidationError> envelopeErrors;

  bool accepted() const;
};

// The kinds of checks, for those who run some of them (tests, benchmarks).
struct CheckChoice {
  bool envelopes = true;
  bool guide = true;
  bool balancing = true;
};

}  // namespace vellumar::validation
