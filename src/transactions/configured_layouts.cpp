/*
 * Turns configured lists of names, widths and positions into text, fetching values through the
 * caller's FieldReader. The lists are parallel: entry i of each describes the same field, and the
 * list of names sets how many entries are processed. columnsLine joins the values into one line,
 * while layoutSheet places them on a fixed grid of rows.
 */
#include "transactions/configured_layouts.h"

#include "transactions/hierarchy_search.h"

namespace vellumar::transactions {
namespace {

// The view points into the list, so it must not outlive it.
std::string_view entryOf(const std::vector<std::string>& list, std::size_t i) {
  return i < list.size() ? std::string_view(list[i]) : std::string_view();
}

}  // namespace

ListingColumns listingColumns(const shell::ConfiguredFieldLists& fieldLists) {
  return {fieldLists[100], fieldLists[101]};
}

std::string columnsLine(const ListingColumns& columns, const FieldReader& read) {
  std::string line;
  for (std::size_t i = 0; i < columns.names.size(); ++i) {
    const std::string value = read(columns.names[i]);
    const int width = settingsNumber(entryOf(columns.widths, i));
    // With width 5, "ABCDEFG" becomes "ABCDE" and a blank, taking six positions, while "ABC" is
    // padded to five. A value of exactly five characters gets no blank after it.
    if (width > 0 && value.size() > static_cast<std::size_t>(width)) {
      line.append(value, 0, static_cast<std::size_t>(width)).append(" ");
    } else if (width > 0) {
      line += value;
      line.append(static_cast<std::size_t>(width) - value.size(), ' ');
    } else {
      line.append(value).append(" ");
    }
  }
  return line;
}

ScreenLayout screenLayout(const shell::ConfiguredFieldLists& fieldLists) {
  return {fieldLists[104], fieldLists[105], fieldLists[106], fieldLists[107]};
}

std::vector<std::string> layoutSheet(const ScreenLayout& layout, const FieldReader& read) {
  std::vector<std::string> sheet(kLayoutRows + 1);
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    const int width = settingsNumber(entryOf(layout.widths, i));
    const int row = settingsNumber(entryOf(layout.rows, i));
    const int column = settingsNumber(entryOf(layout.columns, i));
    // Skipping here, before the read, also keeps row - 1 a valid index: rows 1 to 60 map to 0 to
    // 59.
    if (width <= 0 || row <= 0 || row > kLayoutLastRow || column <= 0) continue;
    std::string value = read(layout.names[i]);
    if (value.size() > static_cast<std::size_t>(width))
      value.resize(static_cast<std::size_t>(width));
    std::string& text = sheet[static_cast<std::size_t>(row - 1)];
    padTo(text, static_cast<std::size_t>(column));
    text += value;
  }
  return sheet;
}

}  // namespace vellumar::transactions
