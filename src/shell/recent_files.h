#pragma once
// The recent-files store shared by the toolbar's "View X12 File" drop-down and the Functions menu's
// list: section "MRU-Files" of the file named by the product code with ".mru".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/profile_store.h"

namespace vellumar::shell {

inline constexpr std::string_view kRecentFilesSection = "MRU-Files";
inline constexpr std::string_view kRecentFilesMessage = "Most Recently Used Files..";

// The store file of a product in a directory ("" = the current one), e.g. QXEV0417.mru.
std::filesystem::path recentFilesStorePath(std::string_view productCode,
                                           const std::filesystem::path& directory = {});

// One entry of the toolbar's drop-down: the key it is stored under and its caption, the path.
struct RecentFileItem {
  int key;
  std::string caption;

  bool operator==(const RecentFileItem&) const = default;
};

enum class RecordOutcome { Stored, AlreadyStored, AllKeysFull, NoSuchFile, WriteFailed };

// The toolbar's list: keys "1" to "21", appended at the first empty key and never reordered.
class ToolbarRecentFiles {
 public:
  static constexpr int kKeys = 21;
  static constexpr int kOfferedKeys = 20;  // a path under key 21 is stored but never offered

  explicit ToolbarRecentFiles(std::string_view productCode,
                              const std::filesystem::path& directory = {})
      : m_store(recentFilesStorePath(productCode, directory)) {}

  // X12VIEWMRUW: records an existing file. A stored path that begins with this one counts as it.
  RecordOutcome record(const std::string& path);

  // X12VIEWMRUR: one item per non-empty key "1" to "20", in key order.
  std::vector<RecentFileItem> dropDownItems() const;

  // X12RUNMRU: the path stored under a key, for the load flow; empty when none.
  std::string storedPath(int key) const;

  // Empties every key that holds `path` (a file that is gone); the other keys keep their places.
  bool remove(const std::string& path);

 private:
  ProfileStore m_store;
};

// The Functions menu's list, kept in the same section under its own keys "Menu1" to "Menu25", so
// that clearing it leaves the toolbar's list alone. The latest file comes first.
class MenuRecentFiles {
 public:
  static constexpr int kCapacity = 25;

  explicit MenuRecentFiles(std::string_view productCode,
                           const std::filesystem::path& directory = {})
      : m_store(recentFilesStorePath(productCode, directory)) {}

  // SAVEMRU: adds a non-empty path at the top; a path already listed moves there; the oldest
  // entry beyond the capacity drops off.
  bool add(std::string_view path);

  std::vector<std::string> entries() const;

  // Takes `path` off the list (a file that is gone).
  bool remove(std::string_view path);

  // "Clear File List"
  bool clear();

 private:
  bool store(const std::vector<std::string>& entries);

  ProfileStore m_store;
};

}  // namespace vellumar::shell
