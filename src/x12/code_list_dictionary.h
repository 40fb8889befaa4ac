#pragma once
// The X12 segment and element dictionary: code lists addressed by transaction dictionary,
// segment entry, element and component, as the 837, 835, 271 and 277 views ask for them.

#include <optional>
#include <span>
#include <string_view>

#include "x12/code_lists.h"

namespace vellumar::x12 {

// Dictionary numbers; 1, 4 and 6 exist as numbers but hold no segment entries.
inline constexpr int kDictionary837 = 2;
inline constexpr int kDictionary835 = 3;
inline constexpr int kDictionary271 = 5;
inline constexpr int kDictionary277 = 7;

// An element entry ("E") or a composite ("C") whose components are element entries of the same
// form.
struct ElementEntry {
  std::string_view kind;
  std::string_view name;
  std::string_view usage;
  std::optional<CodeListId> codes;
  std::span<const ElementEntry> components;
};

struct SegmentEntry {
  int entry = 0;  // 1-based number within its dictionary
  std::string_view identifier;
  std::string_view name;
  std::string_view area;  // "Header" or "Detail"
  std::string_view position;
  std::string_view loop;
  std::string_view usage;
  int maxUse = 0;
  std::span<const ElementEntry> elements;
};

// The segment entry with that number, or nullptr when the dictionary describes none.
const SegmentEntry* segmentEntry(int dictionary, int entry);

// Number of segment entries of a dictionary (0 for numbers that hold none).
int segmentEntryCount(int dictionary);

// Number of element entries of a segment entry (0 when the entry is not described).
int elementEntryCount(int dictionary, int entry);

// The element (component 0) or the component of a composite, or nullptr when there is none.
const ElementEntry* elementEntry(int dictionary, int entry, int element, int component);

// True when the addressed entry is an element entry (a composite itself is not).
bool isElementEntry(int dictionary, int entry, int element, int component);

// The addressed code list; empty when the entry is not an element entry or carries no codes.
std::span<const CodeEntry> codeList(int dictionary, int entry, int element, int component);

inline int codeListCount(int dictionary, int entry, int element, int component) {
  return static_cast<int>(codeList(dictionary, entry, element, component).size());
}

// Description of `code` in the addressed list (exact match); empty when unlisted.
std::string_view describe(int dictionary, int entry, int element, int component,
                          std::string_view code);

struct Qxx12Answer {
  int number = 0;                    // what = 1 and 2 (and the size of the list for 3)
  std::span<const CodeEntry> codes;  // what = 3
};

// QXX12: the dictionary question in its positional form. what = 1: with entry 0 the number of
// segment entries, with element 0 the number of element entries, else 1 for an element entry and 0
// otherwise; what = 2: the number of codes; what = 3: the code list. Other `what` give nothing.
Qxx12Answer qxx12(int entry, int element, int component, int dictionary, int what);

}  // namespace vellumar::x12
