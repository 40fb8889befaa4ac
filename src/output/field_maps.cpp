/*
 * Decides which field names, in which order, belong to a transaction type. chooseFieldList works
 * out the map file names, parses the CSV or XML file found in the folder, or falls back on
 * defaultFieldList, and returns the names with the log lines describing the choice. It writes
 * nothing itself; writeMapLog puts such lines into the log. The editing functions take a list by
 * value and return the changed one, so no state is kept between calls. An empty list is
 * represented by one empty entry throughout, and types are matched by their leading characters.
 */
#include "output/field_maps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "shell/line_reader.h"
#include "shell/safe_file.h"

namespace vellumar::output {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCrLf = "\r\n";

// One row per 837 claim type; claimType is compared as a prefix, the other two are file names
// looked up in the map folder.
struct ClaimTypeMaps {
  std::string_view claimType;
  std::string_view csv;
  std::string_view xml;
};

constexpr std::array kClaimTypeMaps = {
    ClaimTypeMaps{"INSTITUTIONAL", "QX837i.csv", "qx837i.xml"},
    ClaimTypeMaps{"PROFESSIONAL", "QX837p.csv", "qx837p.xml"},
    ClaimTypeMaps{"DENTAL", "QX837d.csv", "qx837d.xml"},
};

// Case matters and longer texts match: "DENTAL CLAIM" finds the DENTAL row, "dental" finds none.
// The pointer refers to the constant table, so it stays valid; callers must handle nullptr, which
// an empty claim type also gives.
const ClaimTypeMaps* claimTypeMaps(std::string_view claimType) {
  for (const ClaimTypeMaps& maps : kClaimTypeMaps) {
    if (claimType.starts_with(maps.claimType)) return &maps;
  }
  return nullptr;
}

// Removes blanks only; tabs and line ends count as text. The result is a view into the caller's
// characters.
std::string_view rightTrimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A map file that cannot be read reads as empty text.
std::string readWhole(const fs::path& path) {
  return shell::readTextFile(path);
}

// A directory of that name does not count as a map file, and a lookup error reads as "no file"
// instead of throwing.
bool isFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Pads on the left and never shortens: 164 in a width of 10 gets seven blanks in front.
std::string rightAligned(std::size_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Keeps the rule that a FieldList has at least one entry, which lets withFieldAdded recognise an
// empty list by its blank first entry.
FieldList nonEmptyList(FieldList list) {
  if (list.empty()) list.emplace_back();
  return list;
}

// Returns a position counted from the start of `text`, not from `from`, so callers can use it
// directly in substr and in the next search.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from) {
  const auto same = [](char a, char b) {
    // The casts are needed because toupper is undefined for negative values, which a plain char
    // above 127 can have.
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  // Guards the iterator arithmetic below, which must not start past the end.
  if (from > text.size()) return std::string_view::npos;
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                 what.begin(), what.end(), same);
  return found == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(found - text.begin());
}

}  // namespace

std::vector<AvailableField> availableFields(std::string_view transactionType) {
  if (transactionType.starts_with("837") || transactionType.starts_with("271") ||
      transactionType.starts_with("277")) {
    return {{"SUBFNAME", "Subscriber First Name", "35", "H", "C"}};
  }
  if (transactionType.starts_with("835")) {
    return {{"CLAIMPATCTL", "Claim Patient Control Number", "20", "H", "C"}};
  }
  return {};
}

// 277 and 271 have no CSV name, so for them chooseFieldList can only find an XML map. An 837 with
// an unlisted claim type gets "" here and in xmlMapName, which leads to the default list.
std::string csvMapName(std::string_view transactionType, std::string_view claimType) {
  if (transactionType.starts_with("837")) {
    const ClaimTypeMaps* maps = claimTypeMaps(claimType);
    return maps != nullptr ? std::string(maps->csv) : std::string();
  }
  if (transactionType.starts_with("835")) return "QX835.csv";
  return {};
}

std::string xmlMapName(std::string_view transactionType, std::string_view claimType) {
  if (transactionType.starts_with("837")) {
    const ClaimTypeMaps* maps = claimTypeMaps(claimType);
    return maps != nullptr ? std::string(maps->xml) : std::string();
  }
  for (std::string_view type : {"835", "277", "271"}) {
    if (transactionType.starts_with(type)) return "qx" + std::string(type) + ".xml";
  }
  return {};
}

FieldList defaultFieldList(std::string_view transactionType, std::string_view claimType) {
  if (transactionType.starts_with("837") && claimType.starts_with("PROFESSIONAL")) {
    FieldList names = {"SUBLNAME",     "SUBFNAME",      "SUBMI",        "SUBNAMEPREFIX",
                       "SUBNAMESUFIX", "SUBIDCODE",     "SUBADDR1",     "SUBADDR2",
                       "SUBCITY",      "SUBST",         "SUBZIP",       "SUBSEX",
                       "SUBSTATUS",    "SUBDOB",        "SUBREL",       "SUBORDER",
                       "PAYERNAME",    "PAYERADDR1",    "PAYERADDR2",   "PAYERCITY",
                       "PAYERST",      "PAYERZIP",      "PATLNAME",     "PATFNAME",
                       "PATMI",        "PATNAMEPREFIX", "PATNAMESUFIX", "PATADDR1",
                       "PATADDR2",     "PATCITY",       "PATST",        "PATZIP",
                       "PATSEX",       "PATMSTAT",      "PATDOB",       "PATREL",
                       "CLAIMID",      "CLAIMAMT",      "POSCODE",      "DX1",
                       "DX2",          "DX3",           "DX4",          "DX5"};
    constexpr std::array kLineNames = {"PROC",        "MODA",     "MODB",     "MODC",
                                       "DOS",         "AMT",      "UNITS",    "DXLINK",
                                       "POSLINECODE", "PRICEAMT", "PRICEREF", "ADJUDID"};
    // Adds the names line by line, PROC1 to ADJUDID1 before PROC2: 10 lines of 12 names after the
    // 44 above make 164. The order matters, since a list's position is its meaning to the caller.
    for (int n = 1; n <= 10; ++n) {
      for (const char* name : kLineNames) names.push_back(name + std::to_string(n));
    }
    return names;
  }
  const std::vector<AvailableField> available = availableFields(transactionType);
  FieldList names;
  for (const AvailableField& row : available) names.push_back(row.name);
  // A type without available fields arrives here with no names and becomes {""}.
  return nonEmptyList(std::move(names));
}

// "A,,B" gives three names, the middle one empty, while "A,B," gives two, because text after the
// last comma is kept only if there is any. "A,B" followed by CR LF gives "A" and "B" with a line
// feed at its end.
FieldList parseCsvMap(std::string_view text) {
  FieldList names;
  std::string name;
  for (const char c : text) {
    if (c == '\r' || c == '\v') continue;
    if (c == ',') {
      names.push_back(std::move(name));
      // A moved-from string has an unspecified value, so it is cleared before the next name is
      // collected.
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(std::move(name));
  return nonEmptyList(std::move(names));
}

// Searches for the literal tags rather than parsing XML: a tag with attributes is not matched, and
// the text between the tags is taken as it stands, blanks included. An element without text gives
// an empty name.
FieldList parseXmlMap(std::string_view text) {
  constexpr std::string_view kOpen = "<FIELD>";
  constexpr std::string_view kClose = "</FIELD>";
  FieldList names;
  std::size_t at = 0;
  while ((at = findNoCase(text, kOpen, at)) != std::string_view::npos) {
    const std::size_t start = at + kOpen.size();
    const std::size_t end = findNoCase(text, kClose, start);
    // An unclosed element ends the reading; the names found before it are kept.
    if (end == std::string_view::npos) break;
    names.emplace_back(text.substr(start, end - start));
    // Continues behind the closing tag, so each pass moves forward and the loop ends.
    at = end + kClose.size();
  }
  return nonEmptyList(std::move(names));
}

std::string taggedText(std::string_view text, std::string_view tag) {
  std::string upper(tag);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "<" + upper + ">" + std::string(text) + "</" + upper + ">";
}

// Writes the FIELD tags that parseXmlMap looks for, so ordinary names read back in the same order.
// A list of {""} produces one empty element and reads back as {""}.
std::string xmlMapText(const FieldList& names) {
  std::string text = "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>";
  text += kCrLf;
  text += "<CONFIGURATION>";
  text += kCrLf;
  for (const std::string& name : names) {
    text += taggedText(name, "field");
    text += kCrLf;
  }
  text += "</CONFIGURATION>";
  text += kCrLf;
  return text;
}

// At most one prefix can match, so the result has three lines for 271, 277 and 835 and two for
// other types, 837 included.
std::vector<std::string> mapLogOpeningLines(std::string_view transactionType) {
  std::vector<std::string> lines;
  if (transactionType.starts_with("271")) lines.emplace_back("Maptype = 271");
  if (transactionType.starts_with("277")) lines.emplace_back("Maptype = 277 ");
  if (transactionType.starts_with("835")) lines.emplace_back("Maptype = 835");
  lines.emplace_back("XOA = 1");
  lines.emplace_back("TXOA = 1");
  return lines;
}

// Without `append` the old log is replaced. With it, the old text is read, the new lines are
// joined on and the whole file is written again.
bool writeMapLog(const fs::path& folder, const std::vector<std::string>& lines, bool append) {
  const fs::path path = folder / kMapLogName;
  std::string text;
  // A missing log in append mode is not a failure: nothing is written and the result is true.
  if (append) {
    // Choosing a list adds to the log only after an opening wrote it.
    if (!isFile(path)) return true;
    text = readWhole(path);
  }
  for (const std::string& line : lines) {
    text += line;
    text += kCrLf;
  }
  return shell::writeFileAtomically(path.string(), text, shell::ReplaceExisting::Yes).empty();
}

ChosenFieldList chooseFieldList(const fs::path& folder, std::string_view transactionType,
                                std::string_view claimType, bool forceDefault) {
  ChosenFieldList chosen;
  // Reads one map file and records it in a fixed log order: the finding, the file name, the
  // folder, the names if wanted (numbered from 1), then the count. The count comes from the parsed
  // list, so an empty file is logged as 1 field.
  const auto readFrom = [&](const std::string& name, bool csv, std::string_view present,
                            bool listNames) {
    chosen.names =
        csv ? parseCsvMap(readWhole(folder / name)) : parseXmlMap(readWhole(folder / name));
    chosen.logLines.emplace_back(present);
    chosen.logLines.push_back("Map File : " + name);
    chosen.logLines.push_back("Current Directory =" + folder.string());
    if (listNames) {
      for (std::size_t k = 0; k < chosen.names.size(); ++k) {
        chosen.logLines.push_back(std::to_string(k + 1) + " Field = " + chosen.names[k]);
      }
    }
    chosen.logLines.push_back(" Field Count " + rightAligned(chosen.names.size(), 10));
  };
  const std::string csv = csvMapName(transactionType, claimType);
  const std::string xml = xmlMapName(transactionType, claimType);
  // `forceDefault` makes both maps count as absent, so the branches below reach the default list
  // without a special case.
  const bool csvPresent = !forceDefault && !csv.empty() && isFile(folder / csv);
  const bool xmlPresent = !forceDefault && !xml.empty() && isFile(folder / xml);
  if (transactionType.starts_with("837")) {
    if (csvPresent) {
      readFrom(csv, true, " CSV 837 Map File Present ", false);
    } else if (xmlPresent) {
      readFrom(xml, false, "XML 837 Map File Present ", false);
    } else {
      chosen.names = defaultFieldList(transactionType, claimType);
      // This branch logs one line and no count, unlike the 835 default further down.
      chosen.logLines.push_back("Mapping File Not Found. Using Default System Map " +
                                std::string(claimType));
    }
  } else if (transactionType.starts_with("835")) {
    if (csvPresent) {
      readFrom(csv, true, "835 CSV Map file ", true);
    } else if (xmlPresent) {
      readFrom(xml, false, "835 XML Map file ", true);
    } else {
      chosen.names = defaultFieldList(transactionType, claimType);
      chosen.logLines.emplace_back("No Map Found, Using Default 835 Mapping. ");
      chosen.logLines.push_back(" Field Count " + rightAligned(chosen.names.size(), 10));
    }
  } else if (transactionType.starts_with("277") || transactionType.starts_with("271")) {
    // These types add no log lines, whether the map or the default is used.
    chosen.names = xmlPresent ? parseXmlMap(readWhole(folder / xml))
                              : defaultFieldList(transactionType, claimType);
  } else {
    chosen.names = {""};
  }
  return chosen;
}

// An index past the end gives an empty text.
std::string fieldDisplayText(const std::vector<AvailableField>& available, const FieldList& list,
                             std::size_t i) {
  if (i >= list.size()) return {};
  const std::string& entry = list[i];
  for (const AvailableField& row : available) {
    // The row's name begins with the entry and is as long once both are right-trimmed.
    if (row.name.starts_with(entry) &&
        rightTrimmed(row.name).size() == rightTrimmed(entry).size()) {
      return row.description.empty() ? entry : row.description;
    }
  }
  return entry;
}

FieldList withFieldAdded(FieldList list, const std::string& name) {
  // The blank first entry stands for an empty list; appending to it would leave that blank in
  // front of the new name.
  if (list.empty() || isBlankField(list.front())) return {name};
  list.push_back(name);
  return list;
}

FieldList withFieldRemoved(FieldList list, std::size_t i) {
  // Blanking first lets one loop drop the removed entry together with others that are blank:
  // removing 0 from {"A", "", "B"} leaves {"B"}. An index past the end removes only the blanks.
  if (i < list.size()) list[i].clear();
  FieldList kept;
  for (std::string& name : list) {
    if (!isBlankField(name)) kept.push_back(std::move(name));
  }
  return nonEmptyList(std::move(kept));
}

std::size_t nextAvailableSelection(const std::vector<AvailableField>& available, std::size_t i) {
  // Adding to `i` instead of subtracting from size() keeps an empty list from wrapping round; the
  // selection then stays where it is.
  return i + 1 < available.size() ? i + 1 : i;
}

bool isBlankField(std::string_view name) {
  return rightTrimmed(name).empty();
}

}  // namespace vellumar::output
