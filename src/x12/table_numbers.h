#pragma once
// Row, item, claim and service-line numbers as distinct small types: each counts from 1 (0 is
// none), converts from a plain number only when asked to, and one is never passed where another
// is meant.

#include <compare>
#include <cstddef>
#include <limits>

namespace vellumar::x12 {

template <typename Kind>
class Ordinal {
 public:
  constexpr Ordinal() = default;
  constexpr explicit Ordinal(std::size_t value) : m_value(value) {}

  constexpr std::size_t get() const { return m_value; }
  // For the code that counts in int: a number past the largest int reads as the largest, which
  // names nothing that code holds.
  constexpr int toInt() const {
    constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return m_value > kLargest ? std::numeric_limits<int>::max() : static_cast<int>(m_value);
  }
  // Whether it names one of `count` things numbered from 1.
  constexpr bool within(std::size_t count) const { return m_value >= 1 && m_value <= count; }

  constexpr Ordinal& operator++() {
    ++m_value;
    return *this;
  }
  constexpr Ordinal operator+(std::size_t steps) const { return Ordinal(m_value + steps); }
  // The number of steps from `earlier` on to this one.
  friend constexpr std::size_t operator-(Ordinal later, Ordinal earlier) {
    return later.m_value - earlier.m_value;
  }
  friend constexpr auto operator<=>(Ordinal, Ordinal) = default;

 private:
  std::size_t m_value = 0;
};

struct RowKind;
struct ItemKind;
struct ClaimKind;
struct ServiceLineKind;

// A row of a segment table.
using RowNumber = Ordinal<RowKind>;
// An item of a table as its listing shows it and --item names it: an 837's claim group, an 835's
// remittance, a 277's response, a 271's benefit loop, a 277CA's claim.
using ItemNumber = Ordinal<ItemKind>;
// A claim within an 837's claim group.
using ClaimNumber = Ordinal<ClaimKind>;
// A service line within an 835's remittance.
using ServiceLineNumber = Ordinal<ServiceLineKind>;

}  // namespace vellumar::x12
