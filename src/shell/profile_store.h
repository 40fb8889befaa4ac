#pragma once
// A private-profile store: "[Section]" lines and "key=value" lines in a text file, read and written
// one key at a time. Writing keeps every other line of the file and writes it whole with CR LF.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellumar::shell {

class ProfileStore {
 public:
  explicit ProfileStore(std::filesystem::path path) : m_path(std::move(path)) {}

  const std::filesystem::path& path() const { return m_path; }

  // The value of a key, blanks around it removed; empty when the file, section or key is missing.
  // Section and key names are matched without regard to case, as the platform does.
  std::string read(std::string_view section, std::string_view key) const;

  // Every key of a section with its value, in file order.
  std::vector<std::pair<std::string, std::string>> readSection(std::string_view section) const;

  // Sets a key, adding the section or the key when missing. False when the file cannot be written.
  bool write(std::string_view section, std::string_view key, std::string_view value);

  // Removes a key; false when the file cannot be written.
  bool remove(std::string_view section, std::string_view key);

  // A key to set, or to remove when the value is nullopt.
  struct Change {
    std::string key;
    std::optional<std::string> value;
  };
  // Several keys of one section in a single rewrite of the file.
  bool apply(std::string_view section, const std::vector<Change>& changes);

  std::filesystem::path m_path;
};

}  // namespace vellumar::shell
