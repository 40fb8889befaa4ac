#include "hl7/hl7_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "hl7/hl7_segment_fields.h"
#include "hl7/hl7_tables.h"
#include "hl7/hl7_texts.h"
#include "shell/trace.h"

namespace vellumar::hl7 {
namespace {

using shell::trace;
using shell::traceErrorNumber;

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path)
      : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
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

// Reads until `size` bytes or the end; the count read, or -1 with errno set.
long long readFully(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd, buffer + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

// The first byte below 32 (a line end or another control byte) from `at`, or `end`. Eight bytes
// are tested at once: most segments hold none until their line end.
const char* findControlByte(const char* at, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (end - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (((word - kOnes * 32) & ~word & kHighBits) != 0) break;
    at += 8;
  }
  while (at < end && static_cast<unsigned char>(*at) >= 32) ++at;
  return at;
}

bool beginsWithMsh(std::string_view segment) {
  return segment.size() >= 3 && std::toupper(static_cast<unsigned char>(segment[0])) == 'M' &&
         std::toupper(static_cast<unsigned char>(segment[1])) == 'S' &&
         std::toupper(static_cast<unsigned char>(segment[2])) == 'H';
}

// The dictionary version an MSH declares in MSH-12 (its first component). A file's messages
// mostly declare one version, so the last one looked up is remembered.
class DeclaredVersions {
 public:
  std::size_t of(std::string_view msh) {
    const std::string_view field = msh.substr(3, 1);
    const std::string_view component = msh.substr(std::min<std::size_t>(msh.size(), 4), 1);
    const std::string_view version = fieldPiece(fieldPiece(msh, 12, field), 1, component);
    if (!m_known || version != m_text) {
      m_text.assign(version);
      m_version = nearestVersion(version);
      m_known = true;
    }
    return m_version;
  }

 private:
  bool m_known = false;
  std::string m_text;
  std::size_t m_version = 0;
};

}  // namespace

bool startsWithMsh(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    trace("no file " + path);
    return false;
  }
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("<ERROR> MSH Check FC-Open #" + traceErrorNumber(errno));
    return false;
  }
  char bytes[3] = {};
  long long got = readFully(file.fd(), bytes, sizeof bytes);
  if (got < 0) {
    trace(" <ERROR> MSH Check FC-Read #" + traceErrorNumber(errno));
    return false;
  }
  return got == 3 && beginsWithMsh(std::string_view(bytes, 3));
}

Hl7Segments::Hl7Segments() : m_segments{Span{0, 0}} {}

std::string_view Hl7Segments::segment(std::size_t number) const {
  if (number < 1 || number > m_segments.size()) return {};
  const Span& span = m_segments[number - 1];
  return std::string_view(m_bytes.get() + span.offset, span.length);
}

std::size_t Hl7Segments::version(std::size_t number) const {
  if (m_messages.empty()) return kNewestVersion;
  auto after = std::upper_bound(
      m_messages.begin(), m_messages.end(), number,
      [](std::size_t wanted, const Message& message) { return wanted < message.firstSegment; });
  return after == m_messages.begin() ? m_messages.front().version : std::prev(after)->version;
}

Hl7Segments splitHl7(std::string_view bytes) {
  using Bytes = Hl7Segments::Bytes;
  Bytes buffer = Hl7Segments::allocateBytes(bytes.size());
  std::copy(bytes.begin(), bytes.end(), buffer.get());
  return Hl7Segments::fromBuffer(std::move(buffer), bytes.size());
}

void Hl7Segments::FreeBytes::operator()(char* bytes) const {
  std::free(bytes);
}

void* Hl7Segments::allocateLarge(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  void* block = nullptr;
  if (size < 2 * kHugePage) {
    block = std::malloc(std::max<std::size_t>(size, 1));
  } else {
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    block = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
    if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
  }
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

Hl7Segments Hl7Segments::fromBuffer(Bytes bytes, std::size_t size) {
  Hl7Segments result;
  result.m_bytes = std::move(bytes);
  auto& segments = result.m_segments;
  // Most segments are longer than this; the estimate saves regrowing a large vector.
  segments.reserve(size / 48 + 1);
  char* const base = result.m_bytes.get();
  char* const end = base + size;
  char* read = base;
  DeclaredVersions versions;
  while (read < end) {
    // A segment runs to its line end; control bytes inside it are squeezed out in place, so a
    // segment is copied only when it holds one.
    char* const start = read;
    char* write = start;
    char* stop = end;
    while (read < end) {
      char* control = read + (findControlByte(read, end) - read);
      if (write != read) std::memmove(write, read, static_cast<std::size_t>(control - read));
      write += control - read;
      read = control;
      if (read == end) break;
      if (*read == '\r' || *read == '\n') {
        stop = read;
        break;
      }
      ++read;  // another control byte: dropped
    }
    const bool ended = stop != end;
    if (ended) read = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    const Span span{static_cast<std::uint64_t>(start - base),
                    static_cast<std::uint64_t>(write - start)};
    if (span.length == 0 && !ended) break;  // nothing after the last line end
    // As in the viewer's list: a segment replaces an empty last entry, so empty lines between
    // segments leave nothing, while one ending the file leaves an empty last entry.
    if (segments.back().length != 0) {
      segments.push_back(span);
    } else {
      segments.back() = span;
    }
    if (span.length >= 3 && beginsWithMsh(std::string_view(start, 3))) {
      result.m_messages.push_back(
          {segments.size(), versions.of(std::string_view(start, span.length))});
    }
  }
  return result;
}

Hl7ReadResult readHl7File(const std::string& path, shell::Progress& progress) {
  Hl7ReadResult result;
  progress.open(kMeterTitle, kMeterCaption);
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(errno));
    progress.close();
    return result;
  }
  struct stat info {};
  const std::size_t expected =
      ::fstat(file.fd(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
  // Uninitialised: every byte used is read into it, and zeroing 100 MB first costs as much.
  std::size_t capacity = expected + 1;
  Hl7Segments::Bytes bytes = Hl7Segments::allocateBytes(capacity);
  std::size_t done = 0;
  while (true) {
    if (done == capacity) {  // the file grew while being read
      Hl7Segments::Bytes larger = Hl7Segments::allocateBytes(capacity * 2);
      std::copy(bytes.get(), bytes.get() + done, larger.get());
      bytes = std::move(larger);
      capacity *= 2;
    }
    const std::size_t want = std::min(kReadBlock, capacity - done);
    long long got = readFully(file.fd(), bytes.get() + done, want);
    if (got < 0) {
      trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
      break;
    }
    done += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < want) break;
    if (expected > 0) progress.setPercent(100.0 * static_cast<double>(done) / expected);
    if (progress.cancelRequested()) {
      progress.close();
      result.status = Hl7ReadStatus::Cancelled;
      return result;
    }
  }
  progress.setPercent(100);
  result.segments = Hl7Segments::fromBuffer(std::move(bytes), done);
  progress.close();
  return result;
}

std::string delimiterOf(std::string_view segment, int n) {
  if (n < 1 || n > 5) return "Err";
  const std::size_t position = static_cast<std::size_t>(n) + 2;
  return position < segment.size() ? std::string(1, segment[position]) : std::string();
}

Hl7Delimiters readDelimiters(std::string_view firstSegment) {
  // MSH-1 and the four encoding characters of MSH-2, in their order of appearance.
  return {delimiterOf(firstSegment, 1), delimiterOf(firstSegment, 2), delimiterOf(firstSegment, 3),
          delimiterOf(firstSegment, 4), delimiterOf(firstSegment, 5)};
}

std::string viewerLine(const Hl7Segments& segments, std::size_t k) {
  std::string line = std::to_string(k);
  line += '>';
  line += segments.segment(k);
  return line;
}

}  // namespace vellumar::hl7
