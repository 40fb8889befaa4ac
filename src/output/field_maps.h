#pragma once
// Field lists and their map files: the available list, the default lists, the CSV and XML map
// files of each transaction type in a folder, the map log "qxmap.log", and the list's editing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar::output {

// An ordered list of field names; entries may be empty, and the empty list is {""}.
using FieldList = std::vector<std::string>;

// A row of the available list; the listing takes widths and kinds ("$", "D") from it.
struct AvailableField {
  std::string name;
  std::string description;
  std::string width;
  std::string level;
  std::string kind;
  friend bool operator==(const AvailableField&, const AvailableField&) = default;
};

inline constexpr std::string_view kMapLogName = "qxmap.log";

// CTL39404AC: SUBFNAME for 837, 271 and 277 sets, CLAIMPATCTL for 835; none for other types.
std::vector<AvailableField> availableFields(std::string_view transactionType);

// The CSV and XML map file names of a type (837 by claim type); "" where there is none.
std::string csvMapName(std::string_view transactionType, std::string_view claimType);
std::string xmlMapName(std::string_view transactionType, std::string_view claimType);

// The default list: the 164 names for 837 PROFESSIONAL, the available names for another 837
// claim type and for 835, 277 and 271, {""} for any other type.
FieldList defaultFieldList(std::string_view transactionType, std::string_view claimType);

// A CSV map's names: a comma ends a name, CR and VT are skipped, a line feed belongs to a name.
FieldList parseCsvMap(std::string_view text);
// An XML map's names: the text of every FIELD element, tags compared without regard to case.
FieldList parseXmlMap(std::string_view text);
// CSC_0001B: "<" + TAG + ">" + text + "</" + TAG + ">", the tag upper-cased.
std::string taggedText(std::string_view text, std::string_view tag);
// The XML map layout, each line ended by CR LF: declaration, CONFIGURATION, one FIELD a name
// (each appended as CTL394MAPD does).
std::string xmlMapText(const FieldList& names);

// The lines opening the field selection writes into the map log (it rewrites the log).
std::vector<std::string> mapLogOpeningLines(std::string_view transactionType);
// Every line followed by CR LF; false when the file could not be written.
bool writeMapLog(const std::filesystem::path& folder, const std::vector<std::string>& lines,
                 bool append);

struct ChosenFieldList {
  FieldList names;
  std::vector<std::string> logLines;  // what choosing it appends to the map log
};

// CTL39404J: the field list of a type, read from its map file in `folder` (CSV before XML), or
// the default list when there is none or `forceDefault` is set.
ChosenFieldList chooseFieldList(const std::filesystem::path& folder,
                                std::string_view transactionType, std::string_view claimType,
                                bool forceDefault);

// CTL39404B: entry i (from 0) shown as its available row's description, else as itself.
std::string fieldDisplayText(const std::vector<AvailableField>& available, const FieldList& list,
                             std::size_t i);
// CTL39404D: the name appended; a list whose first entry is blank becomes {name}.
FieldList withFieldAdded(FieldList list, const std::string& name);
// CTL39404E: entry i blanked and the blank entries dropped; {""} when none is left.
FieldList withFieldRemoved(FieldList list, std::size_t i);
// CTL39404F: the available selection after an Add: one row down unless on the last.
std::size_t nextAvailableSelection(const std::vector<AvailableField>& available, std::size_t i);

// Whether a text is empty after right-trim.
bool isBlankField(std::string_view name);

}  // namespace vellumar::output
