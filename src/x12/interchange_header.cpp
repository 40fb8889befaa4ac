#include "x12/interchange_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

#include "shell/trace.h"

namespace vellumar::x12 {
namespace {

using shell::trace;
using shell::traceErrorNumber;

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

// Reads up to `size` bytes at `offset`; returns the count read or -1 with errno set.
long long readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

bool equalsIgnoringCase(const char* bytes, const char* expected, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::toupper(static_cast<unsigned char>(bytes[i])) != expected[i]) return false;
  }
  return true;
}

bool headerBegins(const std::string& path, const char* expected, std::size_t count) {
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("<ERROR> ISA Check FC-Open #" + traceErrorNumber(errno));
    return false;
  }
  char bytes[4] = {};
  long long got = readAt(file.fd(), bytes, count, 0);
  if (got < 0) {
    trace(" <ERROR> ISA Check FC-Read #" + traceErrorNumber(errno));
    return false;
  }
  return static_cast<std::size_t>(got) == count && equalsIgnoringCase(bytes, expected, count);
}

bool isIsaLetter(char byte, char upper) {
  return std::toupper(static_cast<unsigned char>(byte)) == upper;
}

}  // namespace

bool startsWithIsa(const std::string& path) { return headerBegins(path, "ISA", 3); }

bool declaresBlankSeparator(const std::string& path) { return headerBegins(path, "ISA ", 4); }

std::optional<std::uint64_t> searchIsa(const std::string& path) {
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("<ERROR> ISA Check FC-Open #" + traceErrorNumber(errno));
    return std::nullopt;
  }
  constexpr std::size_t kBlock = 1 << 20;
  std::vector<char> block(kBlock + 2);
  std::size_t carried = 0;  // bytes kept from the previous block, so a match may straddle blocks
  std::uint64_t blockStart = 0;  // file offset of block[carried]
  while (true) {
    long long got = readAt(file.fd(), block.data() + carried, kBlock, blockStart);
    if (got < 0) {
      trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
      return std::nullopt;
    }
    std::size_t available = carried + static_cast<std::size_t>(got);
    for (std::size_t i = 0; i + 2 < available; ++i) {
      if (isIsaLetter(block[i], 'I') && isIsaLetter(block[i + 1], 'S') &&
          isIsaLetter(block[i + 2], 'A')) {
        return blockStart - carried + i;
      }
    }
    if (got == 0) return std::nullopt;
    carried = std::min<std::size_t>(2, available);
    std::copy(block.begin() + static_cast<long>(available - carried),
              block.begin() + static_cast<long>(available), block.begin());
    blockStart += static_cast<std::uint64_t>(got);
  }
}

std::uint64_t findIsaOffset(const std::string& path) { return searchIsa(path).value_or(0); }

char readDelimiter(const std::string& path, DelimiterKind kind, std::uint64_t isaOffset) {
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(errno) + " " + path);
    return ' ';
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) {
    trace("Cfile <ERROR> FC-Fmax #" + traceErrorNumber(errno));
    return ' ';
  }
  if (info.st_size <= 0) return ' ';
  std::uint64_t position = isaOffset;
  switch (kind) {
    case DelimiterKind::SegmentTerminator: position += kIsaSegmentTerminatorOffset; break;
    case DelimiterKind::ElementSeparator: position += kIsaElementSeparatorOffset; break;
    case DelimiterKind::SubElementSeparator: position += kIsaSubElementSeparatorOffset; break;
  }
  char byte = ' ';
  long long got = readAt(file.fd(), &byte, 1, position);
  if (got < 0) {
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
    return ' ';
  }
  return got == 1 ? byte : ' ';
}

Delimiters readDelimiters(const std::string& path, std::uint64_t isaOffset) {
  Delimiters delimiters;
  delimiters.segmentTerminator = readDelimiter(path, DelimiterKind::SegmentTerminator, isaOffset);
  delimiters.elementSeparator = readDelimiter(path, DelimiterKind::ElementSeparator, isaOffset);
  delimiters.subElementSeparator =
      readDelimiter(path, DelimiterKind::SubElementSeparator, isaOffset);
  return delimiters;
}

HeaderDelimiters detectDelimiters(const std::string& path, std::uint64_t isaOffset) {
  HeaderDelimiters result{readDelimiters(path, isaOffset), {}};
  ReadOnlyFile file(path);
  if (!file.isOpen()) return result;
  // The header plus room for padding mistakes; a standard header needs only its 106 bytes.
  char header[512];
  long long got = readAt(file.fd(), header, sizeof header, isaOffset);
  if (got < 4) return result;
  // A standard header has its sixteenth element separator at byte 103. A blank separator is
  // left to the fixed positions: blank padding inside the fields makes counting meaningless.
  const char separator = header[3];
  if (separator == ' ') return result;
  int separatorsSeen = 0;
  for (long long i = 3; i < got; ++i) {
    if (header[i] != separator) continue;
    if (++separatorsSeen < 16) continue;
    if (i == static_cast<long long>(kIsaElementSeparatorOffset) || i + 2 >= got) break;
    result.delimiters = Delimiters{header[i + 2], separator, header[i + 1]};
    result.note = "interchange header is " + std::to_string(i + 3) +
                  " bytes long instead of 106; delimiters taken from its elements";
    break;
  }
  return result;
}

}  // namespace vellumar::x12
