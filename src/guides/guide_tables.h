#pragma once
// The implementation-guide tables as stored: records generated into guide_tables_data.cpp by
// tools/generate_ig_tables.py. Read them through guide.h; only that layer knows these records.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellumar::guides {

// A text of the pool: offset and length.
struct TextRef {
  std::uint32_t offset;
  std::uint16_t length;
};

// A stretch of one of the tables: first index and count.
struct Range {
  std::uint32_t first;
  std::uint32_t count;
};

enum class LoopKind : std::uint8_t {
  kLoop,      // a loop of the guide (2000A, 2300 ...)
  kExplicit,  // an envelope loop (ISA_LOOP, GS_LOOP, ST_LOOP)
  kImplicit,
  kWrapper,  // a table of the set (HEADER, DETAIL, FOOTER): no segment opens it
};

namespace data {

struct DataElementRecord {
  TextRef number;
  TextRef type;
  std::uint16_t minLength;
  std::uint16_t maxLength;
  TextRef name;
};

struct CodeSetRecord {
  TextRef id;
  TextRef name;
  TextRef dataElement;
  std::uint32_t codes;  // a code list
};

struct ElementRecord {
  TextRef ref;
  TextRef name;
  TextRef dataElement;
  TextRef pattern;
  std::uint32_t codes;  // a code list; 0: none
  std::uint32_t repeat;
  char usage;
  std::uint8_t position;
  std::uint8_t component;       // 0: an element; n: component n of the composite before it
  std::uint8_t componentCount;  // of a composite
  std::uint8_t codeSet;         // an external code set; 0: none
};

struct SyntaxRecord {
  char kind;
  std::uint8_t count;
  std::uint8_t positions[10];
};

struct SegmentRecord {
  TextRef id;
  TextRef name;
  std::uint32_t maxUse;  // 0: unbounded
  std::uint32_t elements;
  std::uint32_t syntax;
  std::uint32_t keyCodes;  // code list of the element that tells this segment from its namesakes
  std::uint16_t position;
  char usage;
  std::uint8_t keyPosition;  // 0: none
  std::uint8_t keyComponent;
};

struct LoopRecord {
  TextRef id;
  TextRef name;
  std::uint32_t repeat;  // 0: unbounded
  std::uint16_t position;
  char usage;
  LoopKind kind;
};

inline constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

struct NodeRecord {
  std::uint32_t definition;  // a loop or a segment
  std::uint32_t parent;      // absolute node index; kNoParent at the top
  std::uint32_t end;         // one past the node's last descendant
  std::uint8_t depth;
  bool loop;
};

struct GuideRecord {
  TextRef file;
  TextRef setId;
  TextRef name;
  std::uint32_t firstNode;
  std::uint32_t nodeCount;
};

struct ChoiceRecord {
  TextRef version;     // ISA12
  TextRef functional;  // GS01
  TextRef release;     // GS08
  TextRef purpose;     // BHT02 where two maps share the three above, else empty
  TextRef abbreviation;
  std::uint32_t guide;
};

extern const char kText[];
extern const std::size_t kTextSize;
extern const DataElementRecord kDataElements[];
extern const std::size_t kDataElementCount;
extern const CodeSetRecord kCodeSets[];
extern const std::size_t kCodeSetCount;
extern const TextRef kCodes[];
extern const Range kCodeLists[];
extern const std::size_t kCodeListCount;
extern const ElementRecord kElements[];
extern const std::size_t kElementCount;
extern const Range kElementLists[];
extern const SyntaxRecord kSyntaxRules[];
extern const Range kSyntaxLists[];
extern const SegmentRecord kSegments[];
extern const LoopRecord kLoops[];
extern const NodeRecord kNodes[];
extern const std::size_t kNodeCount;
extern const GuideRecord kGuides[];
extern const std::size_t kGuideCount;
extern const ChoiceRecord kChoices[];
extern const std::size_t kChoiceCount;

inline std::string_view text(TextRef ref) {
  return {kText + ref.offset, ref.length};
}

}  // namespace data
}  // namespace vellumar::guides
