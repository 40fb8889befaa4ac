/*
 * Checks the elements, components and syntax rules of one segment against its guide definition and
 * appends an error for what does not fit. checkElements builds a SegmentChecker, whose run() cuts
 * the text at the element separator and walks the written elements and the definition's entries
 * side by side. A value passes from checkElement through checkValue, which splits composites, to
 * checkSimple. Values are also stored by position, since the date period check looks back one
 * element and the syntax rules, run last, need the whole segment. ValueRules keeps dictionary
 * lookups between segments.
 */
#include "validation/element_check.h"

#include <cstdint>
#include <optional>
#include <string>

#include "validation/calendar.h"

namespace vellumar::validation {

// Unchecked covers both a definition without a dictionary entry and a type that ruleFrom does not
// know. In the second case the length limits still apply.
enum class ValueType : std::uint8_t { Unchecked, Text, Whole, Decimal, Date, Time };

// What the dictionary says of an element definition's values, with the type read once.
struct ValueRules::Rule {
  ValueType type = ValueType::Unchecked;
  int minLength = 0;
  int maxLength = 0;
  bool datePeriod = false;  // 1251: read as the format qualifier before it says
};

namespace {

ValueRules::Rule ruleFrom(const guides::ElementDef& def) {
  ValueRules::Rule rule;
  // Set before the early return, so the date period check works even when the dictionary has no
  // entry.
  rule.datePeriod = def.dataElement() == "1251";
  const std::optional<guides::DataElement> dictionary = def.dictionary();
  if (!dictionary) return rule;
  rule.minLength = dictionary->minLength;
  rule.maxLength = dictionary->maxLength;
  const std::string_view type = dictionary->type;
  // Accepts N0 to N9. The digit is not kept, as the value itself is written without a point.
  if (type.size() == 2 && type[0] == 'N' && type[1] >= '0' && type[1] <= '9') {
    rule.type = ValueType::Whole;
  } else if (type == "R") {
    rule.type = ValueType::Decimal;
  } else if (type == "DT") {
    rule.type = ValueType::Date;
  } else if (type == "TM") {
    rule.type = ValueType::Time;
  } else if (type == "AN" || type == "ID") {
    rule.type = ValueType::Text;
  }
  return rule;
}

// Direct-mapped by the definition's address: the definitions one set meets are few.
constexpr std::size_t kRuleSlots = 4096;

}  // namespace

// A null key marks a slot not yet filled. The type is complete only in this file, which is why the
// constructor and destructor that handle the array are defined here as well.
struct ValueRules::Slot {
  const void* key = nullptr;
  Rule rule;
};

ValueRules::ValueRules() : m_slots(std::make_unique<Slot[]>(kRuleSlots)) {}
ValueRules::~ValueRules() = default;

const ValueRules::Rule& ValueRules::of(const guides::ElementDef& def) {
  const void* key = def.record();
  // The record's address divided by 8 picks the slot, so records 32768 bytes apart (4096 times 8)
  // share one.
  Slot& slot = m_slots[(reinterpret_cast<std::uintptr_t>(key) / 8) % kRuleSlots];
  // On a clash the newer definition replaces the older, which costs another lookup but never gives
  // a wrong rule, as the full address is compared. The returned reference therefore holds only
  // until another definition takes the slot.
  if (slot.key != key) {
    slot.key = key;
    slot.rule = ruleFrom(def);
  }
  return slot.rule;
}

bool isDecimalNumber(std::string_view value, int& length) {
  if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  bool point = false;
  // Counts digits only, leaving out minus and point: "-12.50" has length 4. A lone "-" or "." has
  // no digit and is refused.
  length = 0;
  for (char c : value) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++length;
    } else {
      return false;
    }
  }
  return length > 0;
}

namespace {

using guides::ElementDef;
using guides::SegmentDef;
using guides::Usage;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The next `separator` at or after `from`, or npos: elements are short, so a plain loop beats a
// library call per element.
std::size_t findSeparator(std::string_view text, std::size_t from, char separator) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == separator) return i;
  }
  return std::string_view::npos;
}

// N0..N9: an optional minus and digits; the minus does not count towards the length.
bool isWholeNumber(std::string_view value, int& length) {
  if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  length = static_cast<int>(value.size());
  if (value.empty()) return false;
  for (char c : value) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// AN and ID: no control characters.
bool isPrintable(std::string_view value) {
  for (char c : value) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // taken for control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// A date-time period as the format qualifier (1250) before it says: D8, RD8, DT, TM.
std::optional<bool> matchesFormat(std::string_view format, std::string_view value) {
  // nullopt means the format is not one of those handled here; the caller then reports nothing,
  // unlike for false.
  if (format == "D8") return isCalendarDate(value, true);
  if (format == "RD8") {
    // The missing dash is ruled out before the two halves are cut, since npos + 1 would wrap to 0.
    // "20240101-20240131" splits into two dates of eight digits.
    const std::size_t dash = value.find('-');
    return dash != std::string_view::npos && isCalendarDate(value.substr(0, dash), true) &&
           isCalendarDate(value.substr(dash + 1), true);
  }
  if (format == "DT") {
    // Eight digits of date and four of time, as in 202401311530; seconds are not accepted in this
    // form.
    return value.size() == 12 && isCalendarDate(value.substr(0, 8), true) &&
           isClockTime(value.substr(8));
  }
  if (format == "TM") return isClockTime(value);
  return std::nullopt;
}

// Whether the list holds the code; codes are short, so their first byte and length tell most
// apart before any comparison.
bool listHolds(const guides::CodeList& codes, std::string_view value) {
  const std::size_t count = codes.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view code = codes[i];
    // The empty test guards code[0]: the sizes are equal at that point, so an empty value means an
    // empty code with no first byte.
    if (code.size() == value.size() && (value.empty() || code[0] == value[0]) && code == value) {
      return true;
    }
  }
  return false;
}

// The guides' patterns are all of the form "[0-9]{n}": exactly n digits. A pattern of another
// form is not checked.
std::optional<bool> matchesPattern(std::string_view pattern, std::string_view value) {
  constexpr std::string_view kDigits = "[0-9]{";
  // The shortest pattern that passes has one character between the braces: "[0-9]{5}" gives a
  // count of 5, while "[0-9]{}" is left unchecked.
  if (pattern.size() <= kDigits.size() + 1 || pattern.substr(0, kDigits.size()) != kDigits ||
      pattern.back() != '}') {
    return std::nullopt;
  }
  std::size_t count = 0;
  for (char c : pattern.substr(kDigits.size(), pattern.size() - kDigits.size() - 1)) {
    // A range such as {2,4} stops at the comma and leaves the pattern unchecked instead of
    // misreading the count.
    if (!isDigit(c)) return std::nullopt;
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  if (value.size() != count) return false;
  for (char c : value) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// Serves a single segment: it keeps references to the context, the definition and the error list,
// and run() is called once.
class SegmentChecker {
 public:
  SegmentChecker(const ElementCheckContext& context, std::size_t row, std::size_t position,
                 const SegmentDef& segment, std::string_view loop,
                 std::vector<ValidationError>& errors)
      : m_context(context),
        m_row(row),
        m_position(position),
        m_segment(segment),
        m_loop(loop),
        m_errors(errors),
        m_entries(segment.entryCount()),
        m_first(m_entries == 0 ? nullptr : segment.entry(0).record()) {}

  void run() {
    const std::string_view text = m_context.table.text(m_row);
    const char separator = m_context.table.delimiters().elementSeparator;
    // `at` rests on the separator before the current element. A segment without separators skips
    // the loop, and its required elements are then reported as missing below.
    std::size_t at = findSeparator(text, 0, separator);
    const std::size_t entries = m_entries;
    std::size_t entry = 0;
    int position = 0;
    while (at != std::string_view::npos) {
      ++position;
      const std::size_t next = findSeparator(text, at + 1, separator);
      const std::string_view value = text.substr(
          at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
      at = next;
      // An element beyond the last slot is still checked, but date periods and syntax rules cannot
      // see it.
      if (position <= kMostPositions) m_values[position] = {value.data(), value.size()};
      // Passes over components, which checkValue handles together with their composite, and over
      // entries whose position has gone by. With entries 01, 02, two components of 02 and then 03,
      // position 3 steps over the composite and both components.
      while (entry < entries &&
             (entryAt(entry).isComponent() || entryAt(entry).position() < position)) {
        ++entry;
      }
      if (entry >= entries || entryAt(entry).position() != position) {
        // Empty elements beyond the definition are tolerated; only a value there is an error.
        if (!value.empty()) tooManyElements(position, value);
        continue;
      }
      checkElement(entryAt(entry), entry, position, value);
    }
    // Set only now, so present() gives false for every position until the loop is over;
    // checkSimple therefore reads m_values directly.
    m_count = position;
    // Required elements after the last one written are missing too.
    for (; entry < entries; ++entry) {
      const ElementDef def = entryAt(entry);
      // Entries up to the last written position were dealt with in the loop and would otherwise be
      // reported twice.
      if (def.isComponent() || def.position() <= position) continue;
      if (def.usage() == Usage::kRequired) missing(def, def.position(), 0);
    }
    checkSyntaxRules();
  }

 private:
  static constexpr int kMostPositions = 63;

  // A segment's entries lie side by side in the guide's tables.
  ElementDef entryAt(std::size_t i) const { return ElementDef(m_first + i); }

  // The error copies its texts, so it does not depend on the segment's views. The reference
  // returned is valid only until the next error is added, since the vector may move its contents.
  ValidationError& add(const ElementDef* def, int position, int component, int repetition,
                       const char* code, std::string_view value, std::string text) {
    ValidationError error;
    error.level = ErrorLevel::Element;
    error.row = m_row;
    error.position = m_position;
    error.loop = std::string(m_loop);
    error.segment = std::string(m_segment.id());
    if (def != nullptr) {
      error.element = std::string(def->ref());
      error.dataElement = std::string(def->dataElement());
    } else {
      // Without a definition the name is built from segment and position, padded to two digits:
      // position 2 of CLM gives CLM02.
      error.element = error.segment + (position < 10 ? "0" : "") + std::to_string(position);
    }
    error.elementPosition = position;
    error.componentPosition = component;
    error.repetition = repetition;
    error.code = code;
    error.value = std::string(value);
    error.text = std::move(text);
    m_errors.push_back(std::move(error));
    return m_errors.back();
  }

  static std::string named(const ElementDef& def) {
    return std::string(def.ref()) + " (" + std::string(def.name()) + ")";
  }

  void tooManyElements(int position, std::string_view value) {
    add(nullptr, position, 0, 0, "3", value,
        "The segment has more elements than its guide defines (element " +
            std::to_string(position) + " holds a value)");
  }

  void missing(const ElementDef& def, int position, int component) {
    add(&def, position, component, 0, "1", "", named(def) + " is required but empty");
  }

  void checkElement(const ElementDef& def, std::size_t entry, int position,
                    std::string_view value) {
    if (value.empty()) {
      if (def.usage() == Usage::kRequired) missing(def, position, 0);
      return;
    }
    // A value that should not be there gets this one error; its type, length and codes are not
    // looked at.
    if (def.usage() == Usage::kNotUsed) {
      add(&def, position, 0, 0, "10", value, named(def) + " is not used here and must be left out");
      return;
    }
    // Repeats, where the interchange has a repetition separator and the element may repeat.
    const char repetition = m_context.repetitionSeparator;
    // A repeat of 0 means no limit, and 1 means the value is not split, so a repetition separator
    // inside it is checked as ordinary data.
    if (repetition != 0 && def.repeat() != 1 &&
        findSeparator(value, 0, repetition) != std::string_view::npos) {
      std::size_t begin = 0;
      int count = 0;
      while (true) {
        ++count;
        const std::size_t end = findSeparator(value, begin, repetition);
        const std::string_view one = value.substr(
            begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        // Equality reports the excess once, at the first repetition over the limit: with a limit
        // of 3 and five repetitions, only the fourth gets this error. The values of all five are
        // still checked.
        if (def.repeat() != 0 && static_cast<std::uint32_t>(count) == def.repeat() + 1) {
          add(&def, position, 0, count, m_context.implementationCodes ? "12" : "3", one,
              named(def) + " repeats more than the " + std::to_string(def.repeat()) +
                  " times its guide allows");
        }
        // `count` becomes the repetition number in the errors, starting at 1; elements that are
        // not split pass 0.
        checkValue(def, entry, position, count, one);
        if (end == std::string_view::npos) break;
        begin = end + 1;
      }
      return;
    }
    checkValue(def, entry, position, 0, value);
  }

  void checkValue(const ElementDef& def, std::size_t entry, int position, int repetition,
                  std::string_view value) {
    if (!def.isComposite()) {
      checkSimple(def, position, 0, repetition, value);
      return;
    }
    const char subElement = m_context.table.delimiters().subElementSeparator;
    std::size_t begin = 0;
    int component = 0;
    // The components' entries directly follow their composite, so `next` moves along them as the
    // value is cut up.
    std::size_t next = entry + 1;
    const std::size_t entries = m_entries;
    const int components = def.componentCount();
    while (true) {
      ++component;
      const std::size_t end = findSeparator(value, begin, subElement);
      const std::string_view part =
          value.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
      if (component > components) {
        if (!part.empty()) {
          add(&def, position, component, repetition, m_context.implementationCodes ? "13" : "3",
              part,
              named(def) + " has more components than the " + std::to_string(components) +
                  " its guide defines");
          // One error is enough for surplus components. Empty ones are passed over, so trailing
          // separators alone cause none.
          break;
        }
      } else if (next < entries && entryAt(next).isComponent()) {
        const ElementDef part_def = entryAt(next++);
        if (part.empty()) {
          if (part_def.usage() == Usage::kRequired) missing(part_def, position, component);
        } else if (part_def.usage() == Usage::kNotUsed) {
          add(&part_def, position, component, repetition, "10", part,
              named(part_def) + " is not used here and must be left out");
        } else {
          checkSimple(part_def, position, component, repetition, part);
        }
      }
      if (end == std::string_view::npos) break;
      begin = end + 1;
    }
    // Required components after the last one written.
    for (; next < entries && entryAt(next).isComponent(); ++next, ++component) {
      const ElementDef part_def = entryAt(next);
      if (part_def.usage() == Usage::kRequired) missing(part_def, position, component);
    }
  }

  void checkSimple(const ElementDef& def, int position, int component, int repetition,
                   std::string_view value) {
    const auto report = [&](const char* code, std::string text) {
      add(&def, position, component, repetition, code, value, std::move(text));
    };
    // The reference stays valid for this value, as no other rule is looked up before the method
    // returns.
    const ValueRules::Rule& rule = m_context.rules.of(def);
    // The size in bytes is the length for text, dates and times; the two number checks replace it
    // with their own count, so "-123.45" is measured as 5.
    int length = static_cast<int>(value.size());
    bool typeOk = true;
    switch (rule.type) {
      case ValueType::Whole:
        typeOk = isWholeNumber(value, length);
        if (!typeOk) report("6", named(def) + " must be a whole number");
        break;
      case ValueType::Decimal:
        typeOk = isDecimalNumber(value, length);
        if (!typeOk) report("6", named(def) + " must be a number");
        break;
      case ValueType::Date:
        typeOk = isAnyCalendarDate(value);
        if (!typeOk) report("8", named(def) + " is not a real calendar date");
        break;
      case ValueType::Time:
        typeOk = isClockTime(value);
        if (!typeOk) report("9", named(def) + " is not a real time of day");
        break;
      case ValueType::Text:
        typeOk = isPrintable(value);
        if (!typeOk) report("6", named(def) + " holds a control character");
        break;
      case ValueType::Unchecked:
        break;
    }
    // A value of the wrong type gets no length error on top, but pattern and codes are still
    // tested, so several errors can come from one value. A limit of 0 means none.
    if (typeOk && rule.minLength > 0 && length < rule.minLength) {
      report("4", named(def) + " is shorter than its least " + std::to_string(rule.minLength) +
                      " characters");
    } else if (typeOk && rule.maxLength > 0 && length > rule.maxLength) {
      report("5", named(def) + " is longer than its most " + std::to_string(rule.maxLength) +
                      " characters");
    }
    if (const std::string_view pattern = def.pattern(); !pattern.empty()) {
      // An empty optional means the pattern could not be read and says nothing about the value.
      if (const std::optional<bool> matches = matchesPattern(pattern, value);
          matches && !*matches) {
        report(m_context.implementationCodes ? "I12" : "6",
               named(def) + " does not have the form its guide asks for (" + std::string(pattern) +
                   ")");
      }
    }
    const guides::CodeList codes = def.codes();
    // Codes listed on the definition itself take precedence; the shared code set is consulted only
    // when there are none, and a set without codes rejects nothing.
    if (!codes.empty()) {
      if (!listHolds(codes, value)) {
        report("7", "'" + std::string(value) + "' is not a valid code for " + named(def));
      }
    } else if (const std::optional<guides::CodeSet> set =
                   def.record()->codeSet == 0 ? std::nullopt : def.codeSet();
               set && !set->codes.empty() && !set->codes.containsSorted(value)) {
      report("7", "'" + std::string(value) + "' is not a valid code for " + named(def) + " (" +
                      std::string(set->name) + ")");
    }
    // A date-time period is read as the format qualifier before it says.
    if (component == 0 && rule.datePeriod && position >= 2 && position - 1 <= kMostPositions) {
      // run() stored the preceding element before this one was checked, so the format is at hand.
      // Components are excluded because m_values holds whole elements. After D8, the value
      // 20240230 is reported.
      const std::string_view format = m_values[position - 1];
      if (const std::optional<bool> valid = matchesFormat(format, value); valid && !*valid) {
        report("8", named(def) + " is not a real date in the format " + std::string(format));
      }
    }
  }

  bool present(int position) const {
    // The bound by m_count is essential: slots above it were never written and hold indeterminate
    // data.
    return position >= 1 && position <= m_count && position <= kMostPositions &&
           !m_values[position].empty();
  }

  // P paired, R at least one, C if the first then all, E at most one, L if the first then one.
  void checkSyntaxRules() {
    const std::size_t rules = m_segment.syntaxRuleCount();
    for (std::size_t i = 0; i < rules; ++i) {
      const guides::SyntaxRule rule = m_segment.syntaxRule(i);
      // A rule without positions is skipped here, since positions[0] is read below.
      if (rule.count == 0) continue;
      std::size_t presentCount = 0;
      int firstAbsent = 0;
      int secondPresent = 0;
      for (std::size_t k = 0; k < rule.count; ++k) {
        const int position = rule.positions[k];
        if (present(position)) {
          ++presentCount;
          // Kept for rule E, whose error points at the second value sent, the first being allowed.
          if (presentCount == 2) secondPresent = position;
        } else if (firstAbsent == 0) {
          firstAbsent = position;
        }
      }
      const bool firstPresent = present(rule.positions[0]);
      switch (rule.kind) {
        case 'P':
          // With P over 03 and 04 and only 04 sent, presentCount is 1 and firstAbsent 3, so the
          // error is placed on element 03.
          if (presentCount > 0 && presentCount < rule.count) ruleBroken(rule, firstAbsent, "2");
          break;
        case 'R':
          if (presentCount == 0) ruleBroken(rule, rule.positions[0], "2");
          break;
        case 'C':
          if (firstPresent && presentCount < rule.count) ruleBroken(rule, firstAbsent, "2");
          break;
        case 'E':
          if (presentCount > 1) ruleBroken(rule, secondPresent, "10");
          break;
        case 'L':
          // When the first is present, a count below 2 means it stands alone, so firstAbsent is
          // one of the others.
          if (firstPresent && presentCount < 2) ruleBroken(rule, firstAbsent, "2");
          break;
        default:
          break;
      }
    }
  }

  void ruleBroken(const guides::SyntaxRule& rule, int position, const char* code) {
    std::string list;
    for (std::size_t k = 0; k < rule.count; ++k) {
      // Joins the names as in "NM103, NM104 and NM105": the last one gets "and", those between a
      // comma.
      if (!list.empty()) list += k + 1 == rule.count ? " and " : ", ";
      list += std::string(m_segment.id()) + (rule.positions[k] < 10 ? "0" : "") +
              std::to_string(rule.positions[k]);
    }
    std::string text;
    switch (rule.kind) {
      case 'P':
        text = list + " are sent together or not at all";
        break;
      case 'R':
        text = "At least one of " + list + " is required";
        break;
      case 'C':
        text = "When the first of " + list + " is sent, the others are required";
        break;
      case 'E':
        text = "Only one of " + list + " may be sent";
        break;
      default:
        text = "When the first of " + list + " is sent, one of the others is required";
        break;
    }
    // The guide may not define the position a rule names; add() then makes up the element name
    // from the position.
    const std::optional<ElementDef> def = m_segment.element(position);
    // An element past the last one written reads as empty here, because its slot was not filled.
    const std::string_view value =
        position >= 1 && position <= kMostPositions && position <= m_count
            ? std::string_view(m_values[position])
            : std::string_view();
    add(def ? &*def : nullptr, position, 0, 0, code, value, std::move(text));
  }

  const ElementCheckContext& m_context;
  std::size_t m_row;
  std::size_t m_position;
  const SegmentDef& m_segment;
  std::string_view m_loop;
  std::vector<ValidationError>& m_errors;
  std::size_t m_entries;
  const guides::data::ElementRecord* m_first;
  // The segment's values by position, read only up to m_count: left unset, as most segments are
  // short and this is asked of every one.
  struct Value {
    // Members without initialisers keep the array free to create; std::string_view would set all
    // 64 entries for every segment.
    const char* data;
    std::size_t size;
    operator std::string_view() const { return {data, size}; }  // NOLINT: reads as a view
    bool empty() const { return size == 0; }
  };
  // Indexed by element position from 1, so slot 0 stays unused.
  Value m_values[kMostPositions + 1];
  int m_count = 0;
};

}  // namespace

// The checker is a temporary that ends with this call, so the arguments it refers to need to live
// no longer than that. Errors are appended, and those already in the list are kept.
void checkElements(const ElementCheckContext& context, std::size_t row, std::size_t position,
                   const SegmentDef& segment, std::string_view loop,
                   std::vector<ValidationError>& errors) {
  SegmentChecker(context, row, position, segment, loop, errors).run();
}

}  // namespace vellumar::validation
