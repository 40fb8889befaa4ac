#pragma once
// Opening a file for reading only when it is a regular file: a pipe, a device or a folder is
// refused before anything could wait on it, by every reader alike.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vellumar::shell {

// A descriptor open for reading (blocking reads, closed on exec), or -1 with `error` set to what
// follows the file's name in a message: the system's reason, "is a directory, not a file" or
// "is not a regular file". `errorNumber`, when given, gets the system's error number (EISDIR or
// EINVAL for the refused kinds), which errno holds too.
int openRegularFile(const std::string& path, std::string& error, int* errorNumber = nullptr);

// A regular file open for reading only, closed when it goes: a load opens its file once and
// hands this down, so that every check and read sees the same file even when the path is renamed
// over meanwhile. Not open when the path is not a regular file that opens; `problem()` and
// `errorNumber()` then say why, as openRegularFile does (and errno holds the number).
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  int fd() const { return m_fd; }
  const std::string& path() const { return m_path; }
  const std::string& problem() const { return m_problem; }
  int errorNumber() const { return m_errorNumber; }
  // The size when it was opened (0 when not open); the file may grow or shrink afterwards.
  std::uint64_t size() const { return m_size; }

  // Up to `count` bytes from `offset` on into `buffer`, without moving the file's position: the
  // count read (short only at the end of the file), or -1 with errno set.
  long long readAt(char* buffer, std::size_t count, std::uint64_t offset) const;

 private:
  std::string m_path;
  std::string m_problem;
  int m_fd = -1;
  int m_errorNumber = 0;
  std::uint64_t m_size = 0;
};

// The same check alone: "" when `path` is a regular file that opens for reading.
std::string regularFileProblem(const std::string& path);

}  // namespace vellumar::shell
