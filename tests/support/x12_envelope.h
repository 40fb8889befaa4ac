#pragma once
// The X12 envelope rules an extract must keep, checked on its text: for tests of extracts.

#include <string>
#include <string_view>
#include <vector>

namespace vellumar::testing {

// The segments of an X12 text in its own delimiters (from its ISA), each split into elements.
inline std::vector<std::vector<std::string>> x12Segments(std::string_view text) {
  std::vector<std::vector<std::string>> segments;
  if (text.size() < 106) return segments;
  const char element = text[3];
  const char terminator = text[105];
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(terminator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view segment = text.substr(start, end - start);
    while (!segment.empty() && (segment.front() == '\r' || segment.front() == '\n')) {
      segment.remove_prefix(1);
    }
    if (!segment.empty()) {
      std::vector<std::string>& parts = segments.emplace_back();
      std::size_t from = 0;
      while (true) {
        const std::size_t at = segment.find(element, from);
        parts.emplace_back(segment.substr(from, at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
      }
    }
    start = end + 1;
  }
  return segments;
}

// "" when the text is one interchange whose IEA, GE and SE trailers count and match their
// headers; else the first fault found.
inline std::string envelopeFault(std::string_view text) {
  const auto segments = x12Segments(text);
  auto at = [](const std::vector<std::string>& s, std::size_t n) {
    return n < s.size() ? s[n] : std::string();
  };
  if (segments.empty() || segments.front()[0] != "ISA") return "does not begin with ISA";
  if (segments.back()[0] != "IEA") return "does not end with IEA";
  int groups = 0, sets = 0;
  std::size_t stIndex = 0;
  bool inGroup = false, inSet = false;
  std::string gs06, st02;
  for (std::size_t i = 1; i < segments.size(); ++i) {
    const auto& s = segments[i];
    const std::string& id = s[0];
    if (id == "ISA") return "a second ISA";
    if (id == "GS") {
      if (inGroup) return "GS inside a group";
      inGroup = true;
      ++groups;
      sets = 0;
      gs06 = at(s, 6);
    } else if (id == "ST") {
      if (!inGroup || inSet) return "ST out of place";
      inSet = true;
      ++sets;
      stIndex = i;
      st02 = at(s, 2);
    } else if (id == "SE") {
      if (!inSet) return "SE out of place";
      if (at(s, 1) != std::to_string(i - stIndex + 1)) return "SE01 " + at(s, 1);
      if (at(s, 2) != st02) return "SE02 " + at(s, 2);
      inSet = false;
    } else if (id == "GE") {
      if (!inGroup || inSet) return "GE out of place";
      if (at(s, 1) != std::to_string(sets) || at(s, 2) != gs06) return "GE " + at(s, 1);
      inGroup = false;
    } else if (id == "IEA") {
      if (i + 1 != segments.size()) return "IEA before the end";
      if (inGroup || inSet) return "IEA inside a group";
      if (at(s, 1) != std::to_string(groups) || at(s, 2) != at(segments.front(), 13)) {
        return "IEA " + at(s, 1);
      }
    } else if (!inSet) {
      return id + " outside a set";
    }
  }
  return {};
}

}  // namespace vellumar::testing
