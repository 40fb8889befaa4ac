#pragma once
// Opening a file for reading only when it is a regular file: a pipe, a device or a folder is
// refused before anything could wait on it, by every reader alike.

#include <string>

namespace vellumar::shell {

// A descriptor open for reading (blocking reads, closed on exec), or -1 with `error` set to what
// follows the file's name in a message: the system's reason, "is a directory, not a file" or
// "is not a regular file". `errorNumber`, when given, gets the system's error number (EISDIR or
// EINVAL for the refused kinds), which errno holds too.
int openRegularFile(const std::string& path, std::string& error, int* errorNumber = nullptr);

// A regular file open for reading only, closed when it goes; not open when the path is not a
// regular file that opens (the reason is not kept: its callers trace their own).
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  int fd() const { return m_fd; }

 private:
  int m_fd = -1;
};

// The same check alone: "" when `path` is a regular file that opens for reading.
std::string regularFileProblem(const std::string& path);

}  // namespace vellumar::shell
