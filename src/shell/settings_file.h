#pragma once
// Readers of the settings file "qx.ini": file mask, configured field lists, check table and
// user-defined field records; each a pure function of the file's text, with a file wrapper.

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar::shell {

// Every section and key the readers know, so that no other code reads settings by name.
namespace settings_names {
inline constexpr std::string_view kFileName = "qx.ini";
inline constexpr std::string_view kUpperCaseFileName = "QX.INI";
inline constexpr std::string_view kSectionEnd = "COMMAND=0";

inline constexpr std::string_view kViewer = "[X12VIEWER]";
inline constexpr std::string_view kViewer837 = "[X12837VIEWER]";
inline constexpr std::string_view kListing837 = "[X12837LISTING]";
inline constexpr std::string_view kScreen837 = "[X12837SCREEN]";
inline constexpr std::string_view kForm837 = "[X12837FORM]";
// Sections no lookup reads, recognised so that their lines do not count for the one before.
inline constexpr std::string_view kParser = "[X12PARSER]";
inline constexpr std::string_view kParserShort = "[PARSER]";
inline constexpr std::string_view kCms1500 = "[CMS1500]";
inline constexpr std::string_view kCms1500Dashed = "[CMS-1500]";
inline constexpr std::string_view kCheck837 = "[X12837CHECK]";
inline constexpr std::string_view kCheckTable837 = "[X12837CHECKTABLE]";

inline constexpr std::string_view kFileMaskKey = "SETEXTENSION=";
inline constexpr std::string_view kFieldKey = "FIELD=";
inline constexpr std::string_view kTitleKey = "TITLE=";

inline constexpr std::string_view kCheckTable = "[X12CHECKTABLE]";

inline constexpr std::string_view kUserFields = "[X12UDF]";
inline constexpr std::string_view kUdfKey = "UDF=";
inline constexpr std::string_view kSegmentKey = "SEGMENT=";
inline constexpr std::string_view kQualifierKey = "QUALIFIER=";
inline constexpr std::string_view kLoopKey = "LOOP=";
inline constexpr std::string_view kReturnKey = "RETURN=";
}  // namespace settings_names

inline constexpr std::string_view kDefaultFileMask = "*.*";

// The twelve field lists of the 837 views, numbered by their lookup numbers: 100-101 [X12837VIEWER]
// (name, width), 102-103 [X12837LISTING], 104-107 [X12837SCREEN] (name, width, row, column),
// 108-111 [X12837FORM]. Lists of one section are parallel; each has at least one entry.
class ConfiguredFieldLists {
 public:
  static constexpr int kFirstLookup = 100;
  static constexpr int kLastLookup = 111;
  static constexpr std::size_t kCount = kLastLookup - kFirstLookup + 1;

  // Every list holds one empty name until configured; the unconfigured lists are made once and
  // shared, as every pass of a file makes options that start from them.
  ConfiguredFieldLists() : m_lists(unconfigured()) {}

  // lookup 100..111; anything else is a programming error.
  const std::vector<std::string>& operator[](int lookup) const {
    return m_lists->at(indexOf(lookup));
  }
  // Copies are shared until one is changed: every pass of a file copies the configured lists.
  std::vector<std::string>& operator[](int lookup) {
    if (m_lists.use_count() != 1) m_lists = std::make_shared<Lists>(*m_lists);
    return m_lists->at(indexOf(lookup));
  }

  static constexpr std::size_t indexOf(int lookup) {
    return static_cast<std::size_t>(lookup - kFirstLookup);
  }

 private:
  using Lists = std::array<std::vector<std::string>, kCount>;
  // Owned by nobody, so that copies of it count nothing: passes on many threads start from it at
  // once. Its use count is 0, so the first change makes a list of one's own.
  static std::shared_ptr<Lists> unconfigured() {
    static Lists lists = [] {
      Lists made;
      made.fill({std::string()});
      return made;
    }();
    return std::shared_ptr<Lists>(std::shared_ptr<Lists>(), &lists);
  }
  std::shared_ptr<Lists> m_lists;
};

struct CheckPair {
  std::string name;
  std::string value;
};

// 100 name/value pairs, empty at first, filled in file order.
struct CheckTable {
  static constexpr std::size_t kSize = 100;
  std::array<CheckPair, kSize> pairs;

  // The number of filled pairs: they are always the first ones.
  std::size_t filled() const;
};

// One [X12UDF] record; the claim field accessor gives the fields their meaning.
struct UserDefinedField {
  std::string name;
  std::string segment;
  std::string qualifier;
  std::string loop;
  std::string returnPosition;

  bool operator==(const UserDefinedField&) const = default;
};

// A settings line as the readers test it: blanks trimmed at the end, then at the start, letters
// upper-cased, padded with blanks to at least 5 characters.
std::string normaliseSettingsLine(std::string_view line);

// CTL39400AE: the n-th comma-separated part (n from 1); empty when the text has fewer commas.
std::string_view commaPart(std::string_view text, int n);

// CTL39400L lookup 1: the file mask of the X12 file-open dialog, "*.*" when not set.
std::string fileMaskSetting(std::string_view settingsText);

// CTL39400L lookups 100 to 111: one configured field list. Other numbers give one empty entry.
std::vector<std::string> configuredFieldList(std::string_view settingsText, int lookup);

// CTL39400L lookups 100 to 111 at once, as the load flow hands them to the viewers.
ConfiguredFieldLists configuredFieldLists(std::string_view settingsText);

// CTL39400T: the check table of the [X12CHECKTABLE] section.
CheckTable checkTable(std::string_view settingsText);

// CTL39404V: the [X12UDF] records; one record of empty texts when there is none.
std::vector<UserDefinedField> userDefinedFields(std::string_view settingsText);

// The settings file in a directory ("" = the current one): "qx.ini", or "QX.INI" when only that
// exists. The text is empty when neither exists.
std::filesystem::path settingsFilePath(const std::filesystem::path& directory = {});
std::string readSettingsText(const std::filesystem::path& directory = {});

// The readers above on the settings file of a directory ("" = the current one).
std::string fileMaskSettingIn(const std::filesystem::path& directory = {});
ConfiguredFieldLists configuredFieldListsIn(const std::filesystem::path& directory = {});
CheckTable checkTableIn(const std::filesystem::path& directory = {});
std::vector<UserDefinedField> userDefinedFieldsIn(const std::filesystem::path& directory = {});

}  // namespace vellumar::shell
