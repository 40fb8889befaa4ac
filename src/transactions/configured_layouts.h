#pragma once
// The listing columns of [X12837VIEWER] and the screen layout of [X12837SCREEN] as the 277 views
// use them: pure line builders over a field reader.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings_file.h"

namespace vellumar::transactions {

// Reads one field of the item being shown.
using FieldReader = std::function<std::string(std::string_view name)>;

// Field names and widths, from configured field lists 100 and 101.
struct ListingColumns {
  std::vector<std::string> names;
  std::vector<std::string> widths;  // missing or 0: no width
  // In use when the first name is longer than one character.
  bool inUse() const { return !names.empty() && names.front().size() > 1; }
};
ListingColumns listingColumns(const shell::ConfiguredFieldLists& fieldLists);

// Each column in order: a value longer than a positive width is cut to it and followed by a
// blank; a shorter one is padded to the width; without a width the value and a blank.
std::string columnsLine(const ListingColumns& columns, const FieldReader& read);

// Field, width, row and column of each entry, from configured field lists 104 to 107.
struct ScreenLayout {
  std::vector<std::string> names;
  std::vector<std::string> widths;
  std::vector<std::string> rows;
  std::vector<std::string> columns;
  // In use when the first name is not empty.
  bool inUse() const { return !names.empty() && !names.front().empty(); }
};
ScreenLayout screenLayout(const shell::ConfiguredFieldLists& fieldLists);

inline constexpr int kLayoutRows = 64;
inline constexpr int kLayoutLastRow = 60;  // entries placed below it are never shown

// The sheet of a layout: 64 rows and a last empty line. Each entry with width, row (1..60) and
// column above 0 puts its value, cut to the width, on its row from position column + 1; entries
// of one row in their order, a row longer than the column just going on.
std::vector<std::string> layoutSheet(const ScreenLayout& layout, const FieldReader& read);

}  // namespace vellumar::transactions
