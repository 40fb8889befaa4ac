#pragma once
// What strict de-identification knows of every X12 segment of the implementation guides: the kind
// of each element and component that can identify a person.

#include <cstddef>
#include <optional>
#include <string_view>

namespace vellumar::utilities {

// What an element or component holds, as far as identifying a person goes.
enum class ElementKind : char {
  Other = '-',
  Name = 'N',
  Address = 'A',        // street, city, postal code, state, country
  Identifier = 'I',     // identifying, account, reference and control numbers
  Communication = 'C',  // telephone, fax, e-mail, web address
  FreeText = 'F',       // descriptions and messages
  Date = 'D',           // CCYYMMDD or YYMMDD
  Time = 'T',           // HHMM and longer
  DatePeriod = 'P',     // a date, time or range in the format the element before it names
};

// One segment: its kinds by element position from 1, a composite's components in brackets,
// "(-I-I)"; positions past the text hold nothing identifying.
struct SegmentKinds {
  std::string_view identifier;
  std::string_view kinds;
};

extern const SegmentKinds kSegmentCatalogue[];
extern const std::size_t kSegmentCatalogueSize;

// The kinds of a segment the guides know, or nothing for an identifier none of them has.
std::optional<std::string_view> segmentKinds(std::string_view identifier);

// The kinds of element `element` (from 1) of a segment: one letter for a simple element, the
// component letters (without brackets) for a composite; "-" past the end.
std::string_view elementKinds(std::string_view segmentKinds, std::size_t element);

// The kinds of a segment's elements one after the other, from element 1 on.
class ElementKindsCursor {
 public:
  explicit ElementKindsCursor(std::string_view kinds);
  // The next element's kinds, as elementKinds gives them.
  std::string_view next();
  // Whether an element after those given so far is identifying.
  bool identifyingLeft() const { return m_at <= m_lastIdentifying && m_lastIdentifying != kNone; }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};
  std::string_view m_kinds;
  std::size_t m_at = 0;
  std::size_t m_lastIdentifying = kNone;
};

// Whether any component or element of `kinds` (as elementKinds gives them) is identifying.
bool anyIdentifying(std::string_view kinds);

}  // namespace vellumar::utilities
