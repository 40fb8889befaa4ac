/*
 * Follows a finished PDF from its end: the tail gives the offset of the table, the table gives the
 * offset of each object, and the bytes found there are compared. Mismatches are reported and the
 * walk goes on, but without a tail or table it returns early, as the later steps need both. A
 * separate scan of the text then counts objects and pages independently of the table.
 */
#include "support/pdf_structure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <vector>

namespace vellumar::testing {

PdfStructure checkPdfStructure(const std::string& pdf) {
  PdfStructure result;
  EXPECT_TRUE(pdf.starts_with("%PDF-1.4\n"));
  std::smatch match;
  static const std::regex tail("startxref\n(\\d+)\n%%EOF\n$");
  if (!std::regex_search(pdf, match, tail)) {
    ADD_FAILURE() << "no startxref at the end";
    return result;
  }
  const std::size_t xref = std::stoull(match[1]);
  static const std::regex head("^xref\n0 (\\d+)\n");
  // Needs a name of its own: the match results point into this string and are read after the
  // search.
  const std::string fromXref = pdf.substr(xref);
  if (!std::regex_search(fromXref, match, head)) {
    ADD_FAILURE() << "startxref does not point at the cross-reference table";
    return result;
  }
  const long long entries = std::stoll(match[1]);
  // Starts at entry 0. The loop steps 20 bytes before reading, so afterwards this still points at
  // the last entry and the trailer begins 20 bytes on.
  std::size_t at = xref + match.length(0);
  EXPECT_EQ(pdf.substr(at, 20), "0000000000 65535 f \n");
  for (long long number = 1; number < entries; ++number) {
    at += 20;
    const std::string entry = pdf.substr(at, 20);
    EXPECT_EQ(entry.substr(10), " 00000 n \n") << "entry " << number;
    const std::size_t offset = std::stoull(entry.substr(0, 10));
    // The 6 is the length of " 0 obj"; object 12 is compared over 8 characters.
    EXPECT_EQ(pdf.substr(offset, std::to_string(number).size() + 6),
              std::to_string(number) + " 0 obj")
        << "entry " << number;
  }
  EXPECT_EQ(pdf.substr(at + 20, 8), "trailer\n");
  static const std::regex size("/Size (\\d+) /Root 1 0 R");
  if (std::regex_search(fromXref, match, size)) result.size = std::stoll(match[1]);
  EXPECT_EQ(result.size, entries);
  // Every object written is in the table, and no number twice.
  static const std::regex object("\n(\\d+) 0 obj\n");
  std::vector<long long> numbers;
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), object); it != std::sregex_iterator();
       ++it) {
    numbers.push_back(std::stoll((*it)[1]));
  }
  std::sort(numbers.begin(), numbers.end());
  // With 4 entries the sorted numbers must be 1, 2, 3, so a gap or a duplicate shows. The lower
  // bound of 0 keeps a table of no entries from turning into a huge size.
  std::vector<long long> expected(static_cast<std::size_t>(std::max(0LL, entries - 1)));
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<long long>(i) + 1;
  EXPECT_EQ(numbers, expected);
  static const std::regex page("/Type /Page /Parent");
  result.pageObjects =
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
  static const std::regex root("2 0 obj\n<< /Type /Pages /Count (\\d+) ");
  if (std::regex_search(pdf, match, root)) result.rootCount = std::stoll(match[1]);
  return result;
}

}  // namespace vellumar::testing
