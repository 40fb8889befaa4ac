/*
 * Parses settings text into a file mask, twelve field lists, a table of name and value pairs, and
 * user-defined records. The first three work on lines already trimmed, upper-cased and padded, so
 * their values lose their original case, while the records are cut from the raw text and keep it.
 * Mask and field lists share one walk that tracks the current section and passes lines to a
 * callback; the check table and the records follow their own section marks. No parse result is
 * kept between calls: every parser scans from the start, and the functions taking a directory read
 * the file first.
 */
#include "shell/settings_file.h"

#include <algorithm>
#include <system_error>

#include "shell/line_reader.h"
#include "shell/text_helpers.h"

namespace vellumar::shell {
namespace {

namespace names = settings_names;

// Changes only a to z, whatever the locale, and accepts negative char values, for which
// std::toupper is undefined.
char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// For raw text that must keep its case; normalised lines are compared with beginsWith instead. The
// size test also keeps text[i] in range.
bool beginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (upper(text[i]) != upper(prefix[i])) return false;
  }
  return true;
}

bool hasNonBlank(std::string_view text) {
  return text.find_first_not_of(' ') != std::string_view::npos;
}

std::vector<std::string> normalisedLines(std::string_view settingsText) {
  std::vector<std::string> lines = readLines(settingsText);
  for (std::string& line : lines) line = normaliseSettingsLine(line);
  return lines;
}

// The sections of the viewer lookups; Other stands for the recognised headers no lookup reads.
enum class ViewerSection { None, Viewer, Viewer837, Listing837, Screen837, Form837, Other };

struct Header {
  std::string_view text;
  ViewerSection section;
};

// Tested in this order; a begins-with test makes the order matter.
constexpr std::array<Header, 11> kViewerHeaders{{
    {names::kViewer, ViewerSection::Viewer},
    {names::kViewer837, ViewerSection::Viewer837},
    {names::kListing837, ViewerSection::Listing837},
    {names::kScreen837, ViewerSection::Screen837},
    {names::kForm837, ViewerSection::Form837},
    {names::kParser, ViewerSection::Other},
    {names::kParserShort, ViewerSection::Other},
    {names::kCms1500, ViewerSection::Other},
    {names::kCms1500Dashed, ViewerSection::Other},
    {names::kCheck837, ViewerSection::Other},
    {names::kCheckTable837, ViewerSection::Other},
}};

// Which lookups a list section fills, and whether TITLE= counts as well as FIELD=.
struct ListSection {
  ViewerSection section;
  int firstLookup;
  int parts;
  bool titleToo;
};

// A section's parts take consecutive lookups from firstLookup: for Screen837, parts 1 to 4 go to
// 104, 105, 106 and 107. The ranges must not overlap or pass 111, since the list access throws
// beyond it.
constexpr std::array<ListSection, 4> kListSections{{
    {ViewerSection::Viewer837, 100, 2, false},
    {ViewerSection::Listing837, 102, 2, false},
    {ViewerSection::Screen837, 104, 4, true},
    {ViewerSection::Form837, 108, 4, false},
}};

// Calls visit(section, line) for every line that is not a header or a section end.
template <typename Visit>
void walkViewerSections(const std::vector<std::string>& lines, Visit visit) {
  // Lines outside a known section are visited too, with None or Other, so each visitor must check
  // the section itself. It returns false to end the walk early.
  ViewerSection current = ViewerSection::None;
  for (const std::string& line : lines) {
    if (beginsWith(line, names::kSectionEnd)) {
      current = ViewerSection::None;
      continue;
    }
    auto header = std::find_if(kViewerHeaders.begin(), kViewerHeaders.end(),
                               [&](const Header& h) { return beginsWith(line, h.text); });
    if (header != kViewerHeaders.end()) {
      current = header->section;
      continue;
    }
    if (!visit(current, line)) return;
  }
}

// The value after FIELD= (or TITLE= where the section allows it); false for any other line.
bool fieldEntry(const ListSection& list, std::string_view line, std::string_view& value) {
  // FIELD= must stay first: the break at TITLE= ends the loop for sections that do not take
  // titles. The value is a view into the line and must be copied to outlast it.
  for (std::string_view key : {names::kFieldKey, names::kTitleKey}) {
    if (key == names::kTitleKey && !list.titleToo) break;
    if (beginsWith(line, key)) {
      value = line.substr(key.size());
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t CheckTable::filled() const {
  return static_cast<std::size_t>(std::count_if(
      pairs.begin(), pairs.end(), [](const CheckPair& pair) { return !pair.name.empty(); }));
}

std::string normaliseSettingsLine(std::string_view line) {
  // Only blanks are trimmed here; a tab at either end stays and keeps a key from matching at the
  // start.
  std::size_t last = line.find_last_not_of(' ');
  line = last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
  std::size_t first = line.find_first_not_of(' ');
  line = first == std::string_view::npos ? std::string_view() : line.substr(first);
  std::string normalised(line);
  std::transform(normalised.begin(), normalised.end(), normalised.begin(), upper);
  // A blank line becomes five blanks, so a normalised line is never empty. Padding can also end up
  // in a value: "A=1" becomes "A=1" plus two blanks.
  if (normalised.size() < 5) normalised.resize(5, ' ');
  return normalised;
}

// For "NAME,,5", part 1 is "NAME", part 2 is empty and part 3 is "5"; part 4 is empty as there is
// no third comma. The result points into the given text.
std::string_view commaPart(std::string_view text, int n) {
  if (n < 1) return {};
  std::size_t start = 0;
  for (int comma = 1; comma < n; ++comma) {
    std::size_t at = text.find(',', start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  std::size_t end = text.find(',', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string fileMaskSetting(std::string_view settingsText) {
  std::string mask;
  walkViewerSections(normalisedLines(settingsText),
                     [&](ViewerSection section, std::string_view line) {
                       if (section != ViewerSection::Viewer) return true;
                       if (!beginsWith(line, names::kFileMaskKey)) return true;
                       mask = line.substr(names::kFileMaskKey.size());
                       // The first mask line ends the search even when its value is empty; the
                       // default is then used and later mask lines are not looked at.
                       return false;
                     });
  return mask.empty() ? std::string(kDefaultFileMask) : mask;
}

// Two lines "FIELD=CLAIM,12" and "FIELD=DATE" under [X12837VIEWER] give list 100 "CLAIM", "DATE"
// and list 101 "12" and an empty text.
ConfiguredFieldLists configuredFieldLists(std::string_view settingsText) {
  ConfiguredFieldLists result;
  // Every entry line adds one entry to each list of its section, empty parts included, so that the
  // lists stay parallel: a FIELD without a width must not shift the later widths onto it.
  std::array<std::size_t, kListSections.size()> entries{};
  walkViewerSections(normalisedLines(settingsText),
                     [&](ViewerSection section, std::string_view line) {
                       for (std::size_t s = 0; s < kListSections.size(); ++s) {
                         const ListSection& list = kListSections[s];
                         std::string_view value;
                         if (list.section != section || !fieldEntry(list, line, value)) continue;
                         // A line without a name fills no column; taking it would put an empty
                         // name first, which switches every configured column off.
                         if (commaPart(value, 1).find_first_not_of(' ') == std::string_view::npos) {
                           continue;
                         }
                         for (int part = 1; part <= list.parts; ++part) {
                           std::vector<std::string>& target = result[list.firstLookup + part - 1];
                           std::string text(commaPart(value, part));
                           // An unconfigured list already holds one empty entry. The first
                           // accepted line overwrites it, and later ones append. The count goes up
                           // only after all parts are stored, so every list of the section treats
                           // the line alike.
                           if (entries[s] == 0) {
                             target.back() = std::move(text);
                           } else {
                             target.push_back(std::move(text));
                           }
                         }
                         ++entries[s];
                       }
                       return true;
                     });
  return result;
}

std::vector<std::string> configuredFieldList(std::string_view settingsText, int lookup) {
  // Checked first because the list access throws for a number outside the range.
  if (lookup < ConfiguredFieldLists::kFirstLookup || lookup > ConfiguredFieldLists::kLastLookup) {
    return {std::string()};
  }
  return configuredFieldLists(settingsText)[lookup];
}

CheckTable checkTable(std::string_view settingsText) {
  CheckTable table;
  std::size_t next = 0;
  bool inSection = false;
  for (const std::string& line : normalisedLines(settingsText)) {
    if (next == CheckTable::kSize) break;
    if (beginsWith(line, names::kCheckTable)) {
      inSection = true;
      continue;
    }
    // Must come before the split at the equals sign, or COMMAND=0 itself would be stored as a
    // pair.
    if (beginsWith(line, names::kSectionEnd)) {
      inSection = false;
      continue;
    }
    if (!inSection) continue;
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    // The split is at the first equals sign and further ones are dropped: "REF=A=B" gives the name
    // "REF" and the value "AB".
    std::erase(value, '=');
    // Tests for blanks, not just for emptiness, because of the padding: "AB=" arrives with two
    // blanks as its value. Skipped lines use no slot, so the filled pairs stay contiguous.
    if (!hasNonBlank(name) || !hasNonBlank(value)) continue;
    table.pairs[next++] = CheckPair{std::move(name), std::move(value)};
  }
  return table;
}

std::vector<UserDefinedField> userDefinedFields(std::string_view settingsText) {
  std::vector<UserDefinedField> records;
  bool reading = false;
  std::size_t start = 0;
  // Only text followed by a CR or LF is a line here.
  for (std::size_t end; (end = settingsText.find_first_of("\r\n", start)) != std::string_view::npos;
       start = end + 1) {
    std::string_view line = settingsText.substr(start, end - start);
    std::size_t first = line.find_first_not_of(" \t\r\n");
    line = first == std::string_view::npos ? std::string_view() : line.substr(first);
    // For an all-blank line the search gives npos, and adding 1 wraps to 0, leaving an empty view.
    line = line.substr(0, line.find_last_not_of(' ') + 1);

    if (beginsWithIgnoringCase(line, names::kUserFields)) {
      // Never reset: once the header is seen, matching keys count up to the end of the text.
      reading = true;
      continue;
    }
    if (!reading) continue;
    if (beginsWithIgnoringCase(line, names::kUdfKey)) {
      records.push_back(
          UserDefinedField{std::string(line.substr(names::kUdfKey.size())), {}, {}, {}, {}});
      continue;
    }
    // Keys before the first UDF= belong to no record, and back() on an empty vector would be
    // undefined.
    if (records.empty()) continue;
    UserDefinedField& record = records.back();
    const std::pair<std::string_view, std::string*> keys[] = {
        {names::kSegmentKey, &record.segment},
        {names::kQualifierKey, &record.qualifier},
        {names::kLoopKey, &record.loop},
        {names::kReturnKey, &record.returnPosition},
    };
    for (const auto& [key, field] : keys) {
      if (beginsWithIgnoringCase(line, key)) {
        *field = line.substr(key.size());
        break;
      }
    }
  }
  if (records.empty()) records.emplace_back();
  return records;
}

std::filesystem::path settingsFilePath(const std::filesystem::path& directory) {
  std::filesystem::path lower = directory / names::kFileName;
  std::filesystem::path upperName = directory / names::kUpperCaseFileName;
  std::error_code error;
  // The lower-case name wins when both exist and is also returned when neither does. With the
  // error code passed, a failed check counts as absent instead of throwing.
  if (!std::filesystem::exists(lower, error) && std::filesystem::exists(upperName, error)) {
    return upperName;
  }
  return lower;
}

std::string readSettingsText(const std::filesystem::path& directory) {
  return readTextFile(settingsFilePath(directory));
}

// Each of these wrappers reads the file again. To take several results from one state of the file,
// call readSettingsText once and pass its text to the parsers.
std::string fileMaskSettingIn(const std::filesystem::path& directory) {
  return fileMaskSetting(readSettingsText(directory));
}

ConfiguredFieldLists configuredFieldListsIn(const std::filesystem::path& directory) {
  return configuredFieldLists(readSettingsText(directory));
}

CheckTable checkTableIn(const std::filesystem::path& directory) {
  return checkTable(readSettingsText(directory));
}

std::vector<UserDefinedField> userDefinedFieldsIn(const std::filesystem::path& directory) {
  return userDefinedFields(readSettingsText(directory));
}

}  // namespace vellumar::shell
