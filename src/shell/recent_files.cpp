/*
 * Keeps two lists of recently used paths in one section of a profile file, told apart by their key
 * names. The toolbar list gives each path a fixed numbered key and leaves gaps where paths are
 * removed. The menu list is loaded whole through entries, changed in memory and written back by
 * store, which numbers it anew from the top. Methods that look at several keys read the section
 * once and pick values out of that copy with valueOf.
 */
#include "shell/recent_files.h"
#include "shell/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace vellumar::shell {
namespace {

constexpr std::string_view kMenuKeyPrefix = "Menu";

std::string menuKey(int n) {
  return std::string(kMenuKeyPrefix) + std::to_string(n);
}

// A key's value among a section's keys; keys are matched without regard to case, as in the store.
std::string valueOf(const std::vector<std::pair<std::string, std::string>>& keys,
                    std::string_view key) {
  for (const auto& [name, value] : keys) {
    if (name.size() == key.size() &&
        std::equal(name.begin(), name.end(), key.begin(), [](unsigned char a, unsigned char b) {
          // tolower is defined only for unsigned char values and EOF, hence the unsigned
          // parameters.
          return std::tolower(a) == std::tolower(b);
        })) {
      return value;
    }
  }
  return {};
}

}  // namespace

std::filesystem::path recentFilesStorePath(std::string_view productCode,
                                           const std::filesystem::path& directory) {
  // An empty directory adds nothing to the path, which leaves a bare file name relative to the
  // current directory.
  return directory / (std::string(productCode) + ".mru");
}

RecordOutcome ToolbarRecentFiles::record(const std::string& path) {
  // The path is stored without surrounding blanks, so it is tested and compared that way too;
  // otherwise a padded path would be added anew on every opening.
  std::string trimmed(trimBlanks(path));
  std::error_code error;
  // With an error_code these calls return false on a file system error instead of throwing. An
  // empty path does not exist either, so the prefix test below never sees one.
  if (!std::filesystem::exists(trimmed, error) || std::filesystem::is_directory(trimmed, error)) {
    return RecordOutcome::NoSuchFile;
  }
  auto keys = m_store.readSection(kRecentFilesSection);
  for (int key = 1; key <= kKeys; ++key) {
    std::string stored = valueOf(keys, std::to_string(key));
    if (stored.empty()) {
      return m_store.write(kRecentFilesSection, std::to_string(key), trimmed)
                 ? RecordOutcome::Stored
                 : RecordOutcome::WriteFailed;
    }
    // The test works in one direction: a stored "/in/a.x12.old" keeps "/in/a.x12" from being
    // added, but not the other way round.
    if (stored.starts_with(trimmed)) return RecordOutcome::AlreadyStored;
  }
  return RecordOutcome::AllKeysFull;
}

std::vector<RecentFileItem> ToolbarRecentFiles::dropDownItems() const {
  std::vector<RecentFileItem> items;
  auto keys = m_store.readSection(kRecentFilesSection);
  for (int key = 1; key <= kOfferedKeys; ++key) {
    std::string stored = valueOf(keys, std::to_string(key));
    // The item carries its real key, not its position, so storedPath still finds it when there are
    // gaps.
    if (!stored.empty()) items.push_back(RecentFileItem{key, std::move(stored)});
  }
  return items;
}

std::string ToolbarRecentFiles::storedPath(int key) const {
  if (key < 1 || key > kKeys) return {};
  return m_store.read(kRecentFilesSection, std::to_string(key));
}

bool ToolbarRecentFiles::remove(const std::string& path) {
  const auto keys = m_store.readSection(kRecentFilesSection);
  std::vector<ProfileStore::Change> changes;
  for (int key = 1; key <= kKeys; ++key) {
    // The whole path must match here, unlike the prefix test in record, and every key holding it
    // is emptied in one rewrite.
    if (valueOf(keys, std::to_string(key)) == path)
      changes.push_back({std::to_string(key), std::nullopt});
  }
  return changes.empty() || m_store.apply(kRecentFilesSection, changes);
}

bool MenuRecentFiles::remove(std::string_view path) {
  std::vector<std::string> list = entries();
  // Nothing erased means nothing to write, which counts as success.
  if (std::erase(list, path) == 0) return true;
  return store(list);
}

bool MenuRecentFiles::add(std::string_view path) {
  std::string_view trimmed = trimBlanks(path);
  if (trimmed.empty()) return true;
  std::vector<std::string> list = entries();
  // The old entry goes before the new one is inserted, so a path listed again moves up without
  // using a second place.
  std::erase(list, trimmed);
  list.insert(list.begin(), std::string(trimmed));
  // A new path on a full list makes 26 entries, and the last one is cut.
  if (list.size() > static_cast<std::size_t>(kCapacity)) list.resize(kCapacity);
  return store(list);
}

std::vector<std::string> MenuRecentFiles::entries() const {
  std::vector<std::string> list;
  auto keys = m_store.readSection(kRecentFilesSection);
  for (int n = 1; n <= kCapacity; ++n) {
    std::string stored = valueOf(keys, menuKey(n));
    if (!stored.empty()) list.push_back(std::move(stored));
  }
  return list;
}

bool MenuRecentFiles::clear() {
  return store({});
}

bool MenuRecentFiles::store(const std::vector<std::string>& list) {
  std::vector<ProfileStore::Change> changes;
  for (int n = 1; n <= kCapacity; ++n) {
    std::size_t at = static_cast<std::size_t>(n - 1);
    // All the keys are covered, not just those in use: a list of 3 sets Menu1 to Menu3 and removes
    // Menu4 to Menu25, so no old entry stays behind a shorter list.
    changes.push_back({menuKey(n), at < list.size() ? std::optional(list[at]) : std::nullopt});
  }
  return m_store.apply(kRecentFilesSection, changes);
}

}  // namespace vellumar::shell
