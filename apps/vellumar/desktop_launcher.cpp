#include "desktop_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/output.h"

namespace vellumar {
namespace {

// Where the desktop program lies relative to this one: beside it in a build tree, in the
// package's private folder once installed. Found from this program's own file, never from the
// environment, so that nothing outside can choose what runs.
std::vector<std::filesystem::path> desktopCandidates() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = self.parent_path();
  return {folder / "vellumar-desktop", folder.parent_path() / "libexec/vellumar/vellumar-desktop"};
}

}  // namespace

int startDesktop(int argc, char** argv) {
  // Qt aborts without a display; say what is missing instead.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    cli::printError(
        "the desktop needs a display (DISPLAY or WAYLAND_DISPLAY is not set); "
        "see 'vellumar --help' for the commands");
    return cli::kUsage;
  }
  std::string looked;
  for (const std::filesystem::path& candidate : desktopCandidates()) {
    if (::access(candidate.c_str(), X_OK) == 0) {
      std::vector<char*> arguments(argv, argv + argc);
      arguments.push_back(nullptr);
      ::execv(candidate.c_str(), arguments.data());
      cli::printError("cannot start the desktop " + candidate.string() + ": " +
                      std::strerror(errno));
      return cli::kFailure;
    }
    looked += (looked.empty() ? "" : ", ") + candidate.string();
  }
  cli::printError("this installation has no desktop (looked for " + looked +
                  "); see 'vellumar --help' for the commands");
  return cli::kFailure;
}

}  // namespace vellumar
