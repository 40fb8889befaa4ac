// The de-identifier over every X12 file of the shared sample corpus: the copy keeps every segment's
// shape, and in strict mode no value of a kind the Safe Harbor method names survives anywhere in
// it. Both read the input and the copy through the segment table. Skipped without the corpus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "utilities/deidentifier.h"
#include "utilities/segment_catalogue.h"
#include "x12/interchange_header.h"
#include "x12/table_builder.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the file's interchange header begins, as the de-identify flow finds it.
std::optional<std::uint64_t> headerOffset(const std::string& input) {
  for (std::uint64_t offset : {0u, 3u}) {
    if (offset == 3 && !input.starts_with("\xEF\xBB\xBF")) continue;
    if (x12::examineHeader(std::string_view(input).substr(offset)).status ==
        x12::HeaderStatus::Valid) {
      return offset;
    }
  }
  return std::nullopt;
}

struct Copied {
  std::string input;
  std::string copy;
  x12::Delimiters delimiters;
  std::uint64_t offset = 0;
  utilities::DeidentifyResult result;
};

std::optional<Copied> deidentified(const fs::path& file, bool strict) {
  Copied copied;
  copied.input = contentOf(file);
  const auto offset = headerOffset(copied.input);
  if (!offset) return std::nullopt;
  copied.offset = *offset;
  copied.delimiters = x12::examineHeader(std::string_view(copied.input).substr(*offset)).delimiters;
  shell::Progress progress;
  copied.result = utilities::deidentifyFile(file.string(),
                                            [&copied](std::string_view bytes) {
                                              copied.copy.append(bytes);
                                              return true;
                                            },
                                            progress, {strict, 4096, *offset});
  return copied;
}

// The segment table of the input or the copy, from the interchange header on; its rows count
// from 1.
x12::SegmentTable tableOf(const std::string& text, const Copied& copied) {
  return x12::buildSegmentTableFromText(std::string_view(text).substr(copied.offset),
                                        copied.delimiters);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// One value of the copy against the input's: unchanged when its kind is not identifying, digits
// when it is a date or time, else no letter or digit of the input left.
void expectMaskedAs(std::string_view was, std::string_view is, char kind, bool strict,
                    std::string_view segment) {
  if (kind == '-') {
    EXPECT_EQ(is, was) << segment;
    return;
  }
  const bool date = kind == 'D' || kind == 'T' || kind == 'P';
  for (std::size_t j = 0; j < was.size(); ++j) {
    const char a = was[j], b = is[j];
    if (std::isalnum(static_cast<unsigned char>(a)) == 0) {
      if (!strict || static_cast<unsigned char>(a) < 0x80) {
        EXPECT_EQ(a, b) << segment;
      }
    } else if (date) {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(b)) || b == 'X' || b == 'x') << segment;
    } else {
      EXPECT_TRUE(b == 'X' || b == 'x' || b == '0') << segment << " keeps " << was;
    }
  }
}

// Segment by segment as the table reads them: same identifiers and element lengths, unmasked
// elements as they were, no letter or digit left in a masked one (strict dates keep their year
// and stay digits).
void expectSameShape(const Copied& copied, bool strict) {
  const auto in = tableOf(copied.input, copied);
  const auto out = tableOf(copied.copy, copied);
  ASSERT_EQ(in.rowCount(), out.rowCount());
  const char separator = copied.delimiters.elementSeparator;
  const char keep = copied.delimiters.subElementSeparator;
  for (std::size_t row = 1; row < in.rowCount(); ++row) {
    const auto was = split(in.text(row), separator);
    const auto is = split(out.text(row), separator);
    ASSERT_EQ(was.size(), is.size()) << in.text(row);
    ASSERT_EQ(was[0], is[0]) << in.text(row);
    const std::string_view identifier = in.identifier(row);
    const auto kinds = utilities::segmentKinds(identifier);
    for (std::size_t k = 1; k < was.size(); ++k) {
      ASSERT_EQ(was[k].size(), is[k].size()) << in.text(row);
      const bool masked = (row > 1 || strict) &&
                          utilities::isMaskedElement(identifier, static_cast<int>(k), strict);
      if (!masked) {
        EXPECT_EQ(is[k], was[k]) << "element " << k << " of " << in.text(row);
        continue;
      }
      // What each component must show: the designed list and a segment no catalogue knows mask
      // every component; otherwise the catalogue's kinds say which.
      const bool whole =
          !strict || !kinds || utilities::isMaskedElement(identifier, static_cast<int>(k), false);
      const std::string_view elementKinds =
          whole ? std::string_view("F") : utilities::elementKinds(*kinds, k);
      // A composite written with a separator other than the header's is split by the one used.
      char used = keep;
      if (elementKinds.size() > 1 && was[k].find(keep) == std::string_view::npos) {
        const std::size_t at = was[k].find_first_of(":^>|\\");
        if (at != std::string_view::npos) used = was[k][at];
      }
      const auto wasParts = split(was[k], used);
      const auto isParts = split(is[k], used);
      ASSERT_EQ(wasParts.size(), isParts.size()) << in.text(row);
      for (std::size_t c = 0; c < wasParts.size(); ++c) {
        const char kind = elementKinds.size() == 1
                              ? elementKinds[0]
                              : (c < elementKinds.size() ? elementKinds[c] : '-');
        expectMaskedAs(wasParts[c], isParts[c], kind, strict, in.text(row));
      }
    }
  }
}

TEST(CorpusUtilities, EveryX12FileDeidentifiesKeepingItsShape) {
  const auto files = testing::corpusFiles();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  int checked = 0;
  for (const auto& file : files) {
    const std::string relative = fs::relative(file, testing::corpusDir()).string();
    if (relative.starts_with("hl7/")) continue;
    SCOPED_TRACE(relative);
    for (bool strict : {false, true}) {
      SCOPED_TRACE(strict ? "strict" : "designed");
      const auto copied = deidentified(file, strict);
      if (!copied) continue;  // the flow refuses a file without an interchange header
      ASSERT_EQ(copied->result.status, utilities::DeidentifyStatus::Written);
      expectSameShape(*copied, strict);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// Where X12 carries the identifiers the Safe Harbor method names, written down apart from the
// de-identifier's own catalogue: segment, element and, for a composite, component (0: the whole
// element).
struct Carrier {
  std::string_view segment;
  std::size_t element;
  std::size_t component;
};
constexpr Carrier kNames[] = {{"NM1", 3, 0}, {"NM1", 4, 0}, {"NM1", 5, 0}, {"N1", 2, 0},
                              {"N2", 1, 0},  {"N2", 2, 0},  {"PER", 2, 0}, {"SBR", 4, 0}};
constexpr Carrier kAddresses[] = {{"N3", 1, 0}, {"N3", 2, 0}, {"N4", 1, 0}, {"N4", 3, 0}};
constexpr Carrier kNumbers[] = {
    {"NM1", 9, 0}, {"N1", 4, 0},  {"REF", 2, 0}, {"REF", 4, 2}, {"CLM", 1, 0}, {"CLP", 1, 0},
    {"CLP", 7, 0}, {"TRN", 2, 0}, {"PWK", 6, 0}, {"SBR", 3, 0}, {"PER", 4, 0}, {"PER", 6, 0},
    {"PER", 8, 0}, {"ISA", 6, 0}, {"ISA", 8, 0}, {"GS", 2, 0},  {"GS", 3, 0}};
constexpr Carrier kFreeText[] = {{"NTE", 2, 0}, {"MSG", 1, 0}, {"K3", 1, 0}};
// Dates: a value whose month and day are other than 0101 must not survive.
constexpr Carrier kDates[] = {{"DMG", 2, 0}, {"DTP", 3, 0}, {"DTM", 2, 0},  {"BHT", 4, 0},
                              {"STC", 2, 0}, {"HI", 1, 4},  {"HI", 2, 4},   {"HI", 3, 4},
                              {"HI", 4, 4},  {"HI", 5, 4},  {"HI", 6, 4},   {"HI", 7, 4},
                              {"HI", 8, 4},  {"HI", 9, 4},  {"HI", 10, 4},  {"HI", 11, 4},
                              {"HI", 12, 4}, {"GS", 4, 0},  {"BPR", 16, 0}, {"PAT", 6, 0}};

std::string_view valueAt(std::string_view text, const x12::Delimiters& d, const Carrier& c) {
  const auto elements = split(text, d.elementSeparator);
  if (c.element >= elements.size()) return {};
  if (c.component == 0) return elements[c.element];
  const auto components = split(elements[c.element], d.subElementSeparator);
  return c.component <= components.size() ? components[c.component - 1] : std::string_view{};
}

// A value worth looking for: four characters or more, not one character repeated (a placeholder
// such as 99999), and not already looking masked.
bool worthLookingFor(std::string_view value) {
  if (value.size() < 4) return false;
  if (value.find_first_not_of(value[0]) == std::string_view::npos) return false;
  return std::any_of(value.begin(), value.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 && c != 'X' && c != 'x' && c != '0';
  });
}

std::string_view trim(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

// The values of masked kinds in a file. A value with a letter is looked for inside every text
// of the copy (a name in a message, say); a number, as an element or component of its own, so
// that a control number of the envelope that merely contains it is not taken for it.
struct Identifying {
  std::set<std::string> texts;
  std::set<std::string> numbers;
};

Identifying identifyingValues(const Copied& copied) {
  const auto table = tableOf(copied.input, copied);
  Identifying values;
  auto add = [&](std::string_view value) {
    value = trim(value);
    if (!worthLookingFor(value)) return;
    const bool number = std::all_of(value.begin(), value.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    (number ? values.numbers : values.texts).emplace(value);
  };
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    const std::string_view text = table.text(row);
    const auto elements = split(text, copied.delimiters.elementSeparator);
    const std::string_view qualifier = elements.size() > 1 ? elements[1] : std::string_view{};
    // Version numbers (REF*87) and the set's own trace (TRN*1) identify no one.
    if ((id == "REF" && qualifier == "87") || (id == "TRN" && qualifier == "1")) continue;
    auto collect = [&](const auto& carriers) {
      for (const Carrier& c : carriers) {
        if (c.segment == id) add(valueAt(text, copied.delimiters, c));
      }
    };
    collect(kNames);
    collect(kAddresses);
    collect(kNumbers);
    collect(kFreeText);
    for (const Carrier& c : kDates) {
      if (c.segment != id) continue;
      for (std::string_view part : split(valueAt(text, copied.delimiters, c), '-')) {
        if (part.size() == 8 && part.substr(4) != "0101") values.texts.emplace(part);
      }
    }
  }
  return values;
}

TEST(CorpusUtilities, StrictCopiesHoldNoValueOfAMaskedKind) {
  int checked = 0;
  for (std::string_view folder : {"837P", "837I", "837D", "835", "277", "270", "271", "276"}) {
    for (const auto& file : testing::corpusFiles(folder)) {
      SCOPED_TRACE(fs::relative(file, testing::corpusDir()).string());
      const auto copied = deidentified(file, true);
      if (!copied) continue;
      ASSERT_EQ(copied->result.status, utilities::DeidentifyStatus::Written);
      // The copy as the table reads it (line breaks of a wrapped file left out), and its values.
      const auto out = tableOf(copied->copy, *copied);
      std::string read;
      std::set<std::string_view> tokens;
      for (std::size_t row = 1; row < out.rowCount(); ++row) {
        read += std::string(out.text(row)) + '\n';
        for (std::string_view element : split(out.text(row), copied->delimiters.elementSeparator)) {
          for (std::string_view part : split(element, copied->delimiters.subElementSeparator)) {
            tokens.insert(trim(part));
          }
        }
      }
      const Identifying values = identifyingValues(*copied);
      for (const std::string& value : values.texts) {
        EXPECT_EQ(read.find(value), std::string::npos) << "\"" << value << "\" survives";
      }
      for (const std::string& value : values.numbers) {
        EXPECT_EQ(tokens.count(value), 0u) << "\"" << value << "\" survives";
      }
      ++checked;
    }
  }
  if (checked == 0) GTEST_SKIP() << "the shared corpus is not beside the project";
}

}  // namespace
}  // namespace vellumar
