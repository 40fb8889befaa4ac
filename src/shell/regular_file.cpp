#include "shell/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vellumar::shell {

int openRegularFile(const std::string& path, std::string& error, int* errorNumber) {
  // Without O_NONBLOCK, opening a pipe that nobody writes to waits for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errorNumber != nullptr) *errorNumber = errno;
    error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  int refused = 0;
  if (::fstat(fd, &info) != 0) {
    refused = errno;
    error = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    refused = EISDIR;
    error = "is a directory, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    refused = EINVAL;
    error = "is not a regular file";
  }
  if (refused != 0) {
    ::close(fd);
    if (errorNumber != nullptr) *errorNumber = refused;
    errno = refused;  // for callers that trace errno
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  error.clear();
  return fd;
}

std::string regularFileProblem(const std::string& path) {
  std::string error;
  const int fd = openRegularFile(path, error);
  if (fd >= 0) ::close(fd);
  return error;
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  std::string refused;
  m_fd = openRegularFile(path, refused);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace vellumar::shell
