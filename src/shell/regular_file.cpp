/*
 * Opens files for reading and turns away anything that is not a regular file. openRegularFile
 * opens first and then examines the descriptor, so the file checked is the one that will be read.
 * ReadOnlyFile keeps that descriptor until it is destroyed, along with the size or the reason for
 * failure, and readAt reads from it by offset.
 */
#include "shell/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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
  // Holds the error number apart from errno, which the close below may overwrite.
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

ReadOnlyFile::ReadOnlyFile(std::string path) : m_path(std::move(path)) {
  m_fd = openRegularFile(m_path, m_problem, &m_errorNumber);
  if (m_fd < 0) return;
  struct stat info {};
  // If the size cannot be told, it stays 0 and the file stays open.
  if (::fstat(m_fd, &info) == 0 && info.st_size > 0)
    m_size = static_cast<std::uint64_t>(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (m_fd >= 0) ::close(m_fd);
}

long long ReadOnlyFile::readAt(char* buffer, std::size_t count, std::uint64_t offset) const {
  if (m_fd < 0) {
    // Reports the reason the open failed, since errno may have changed since then.
    errno = m_errorNumber != 0 ? m_errorNumber : EBADF;
    return -1;
  }
  std::size_t done = 0;
  // pread may return fewer bytes than asked: if 60 of 100 arrive, the next round asks for 40 at
  // offset + 60.
  while (done < count) {
    const ssize_t got =
        ::pread(m_fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      // A signal arrived before any byte was read, so the same read is tried again.
      if (errno == EINTR) continue;
      // Bytes from earlier rounds are not reported when a later one fails.
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

}  // namespace vellumar::shell
