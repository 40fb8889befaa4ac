/*
 * Opens the path once and puts the file-type question to the open descriptor, not to the path
 * again, so both answers concern the same file.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/output.h"

namespace vellumar::cli {

bool checkReadableFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    printError(path + ": " + std::strerror(errno));
    return false;
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) printError(path + ": is not a regular file");
  return regular;
}

}  // namespace vellumar::cli
