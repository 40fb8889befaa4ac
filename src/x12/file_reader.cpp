#include "x12/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/trace.h"

namespace vellumar::x12 {

std::shared_ptr<TextStore> readWholeFile(const std::string& path) {
  constexpr std::size_t kBlock = 1'000'000;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::make_shared<TextStore>(0);
  struct stat info {};
  std::uint64_t size = 0;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) size = static_cast<std::uint64_t>(info.st_size);
  auto store = std::make_shared<TextStore>(size);
  std::uint64_t done = 0;
  while (done < size) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size - done));
    ssize_t got = ::read(fd, store->data() + done, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      shell::trace("Cfile <ERROR> FC-Fread #" + shell::traceErrorNumber(errno));
      break;
    }
    if (got == 0) break;  // the file shrank while we read it
    done += static_cast<std::uint64_t>(got);
  }
  ::close(fd);
  store->setSize(done);
  return store;
}

std::uint64_t countSegmentTerminators(const char* bytes, std::uint64_t size, char terminator) {
  std::uint64_t count = 0;
  const char* at = bytes;
  const char* end = bytes + size;
  while (at < end) {
    const void* hit = std::memchr(at, terminator, static_cast<std::size_t>(end - at));
    if (hit == nullptr) break;
    ++count;
    at = static_cast<const char*>(hit) + 1;
  }
  return count;
}

}  // namespace vellumar::x12
