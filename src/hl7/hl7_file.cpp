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
#include <string_view>

#include "hl7/hl7_segment_fields.h"
#include "hl7/hl7_tables.h"
#include "hl7/hl7_texts.h"
#include "shell/regular_file.h"
#include "shell/trace.h"
#include "x12/mapped_file.h"

namespace vellumar::hl7 {
namespace {

using shell::trace;
using shell::traceErrorNumber;

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) {
    std::string refused;
    m_fd = shell::openRegularFile(path, refused);
  }
  ~ReadOnlyFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool isOpen() const { return m_fd >= 0; }
  int fd() const { return m_fd; }

 private:
  int m_fd = -1;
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

bool upperIs(std::string_view text, std::string_view identifier) {
  if (text.size() < identifier.size()) return false;
  for (std::size_t k = 0; k < identifier.size(); ++k) {
    if (std::toupper(static_cast<unsigned char>(text[k])) != identifier[k]) return false;
  }
  return true;
}

bool beginsWithMsh(std::string_view segment) {
  return upperIs(segment, "MSH");
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 32;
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

std::shared_ptr<x12::TextStore> readIntoStore(int fd, std::size_t expected,
                                              shell::Progress& progress, bool& cancelled) {
  // Uninitialised: every byte used is read into it, and zeroing 100 MB first costs as much.
  std::size_t capacity = expected + 1;
  auto store = std::make_shared<x12::TextStore>(capacity);
  std::size_t done = 0;
  while (true) {
    if (done == capacity) {  // the file grew while being read
      auto larger = std::make_shared<x12::TextStore>(capacity * 2);
      std::copy(store->data(), store->data() + done, larger->data());
      store = std::move(larger);
      capacity *= 2;
    }
    const std::size_t want = std::min(kReadBlock, capacity - done);
    long long got = readFully(fd, store->data() + done, want);
    if (got < 0) {
      trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
      break;
    }
    done += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < want) break;
    if (expected > 0) progress.setPercent(100.0 * static_cast<double>(done) / expected);
    if (progress.cancelRequested()) {
      cancelled = true;
      return nullptr;
    }
  }
  store->setSize(done);
  return store;
}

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

bool beginsLikeHl7(const std::string& path) {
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
  // What comes before the header is short; a head of this size holds it.
  char bytes[4096] = {};
  long long got = readFully(file.fd(), bytes, sizeof bytes);
  if (got < 0) {
    trace(" <ERROR> MSH Check FC-Read #" + traceErrorNumber(errno));
    return false;
  }
  std::string_view head(bytes, static_cast<std::size_t>(got));
  if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
  while (!head.empty() && (isControl(head.front()) || head.front() == ' ')) head.remove_prefix(1);
  return upperIs(head, "MSH") || upperIs(head, "FHS") || upperIs(head, "BHS");
}

Hl7Segments::Hl7Segments() : m_segments{Span{0, 0}} {}

std::string_view Hl7Segments::segment(std::size_t number) const {
  if (number < 1 || number > m_segments.size()) return {};
  const Span& span = m_segments[number - 1];
  if (span.length == 0) return {};
  return std::string_view(m_store->data() + span.offset, span.length);
}

std::size_t Hl7Segments::version(std::size_t number) const {
  if (m_messages.empty()) return kNewestVersion;
  auto after = std::upper_bound(m_messages.begin(), m_messages.end(), number,
                                [this](std::size_t wanted, std::size_t header) {
                                  return wanted < m_headers[header].segment;
                                });
  const std::size_t header = after == m_messages.begin() ? m_messages.front() : *std::prev(after);
  return m_headers[header].version;
}

const Hl7Segments::Header* Hl7Segments::delimiterHeader(std::size_t number) const {
  auto after = std::upper_bound(
      m_headers.begin(), m_headers.end(), number,
      [](std::size_t wanted, const Header& header) { return wanted < header.segment; });
  for (auto at = after; at != m_headers.begin();) {
    --at;
    if (at->kind != HeaderKind::BatchTrailer) return &*at;
  }
  for (const Header& header : m_headers) {
    if (header.kind != HeaderKind::BatchTrailer) return &header;
  }
  return nullptr;
}

Hl7Delimiters Hl7Segments::delimiters(std::size_t number) const {
  const Header* header = delimiterHeader(number);
  if (header == nullptr) return readDelimiters(segment(1));
  Hl7Delimiters result;
  std::string* const parts[] = {&result.field, &result.component, &result.repetition,
                                &result.escape, &result.subcomponent};
  for (std::size_t k = 0; k < header->delimiterCount; ++k) {
    parts[k]->assign(1, header->delimiters[k]);
  }
  return result;
}

std::size_t Hl7Segments::messageFirstSegment(std::size_t message) const {
  if (message < 1 || message > m_messages.size()) return 0;
  return m_headers[m_messages[message - 1]].segment;
}

std::size_t Hl7Segments::messageSegmentCount(std::size_t message) const {
  if (message < 1 || message > m_messages.size()) return 0;
  const std::size_t header = m_messages[message - 1];
  const std::size_t first = m_headers[header].segment;
  std::size_t end = header + 1 < m_headers.size() ? m_headers[header + 1].segment : count() + 1;
  // The empty entry a file's last empty line leaves belongs to no message.
  while (end - 1 > first && segment(end - 1).empty()) --end;
  return end - first;
}

std::size_t Hl7Segments::messageOf(std::size_t number) const {
  auto after = std::upper_bound(m_messages.begin(), m_messages.end(), number,
                                [this](std::size_t wanted, std::size_t header) {
                                  return wanted < m_headers[header].segment;
                                });
  if (after == m_messages.begin()) return 0;
  const std::size_t message = static_cast<std::size_t>(after - m_messages.begin());
  const std::size_t first = messageFirstSegment(message);
  return number < first + messageSegmentCount(message) ? message : 0;
}

Hl7Segments splitHl7(std::string_view bytes) {
  auto store = std::make_shared<x12::TextStore>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), store->data());
  store->setSize(bytes.size());
  Hl7Segments segments;
  Hl7Segments::split(std::move(store), segments);
  return segments;
}

bool Hl7Segments::split(std::shared_ptr<x12::TextStore> store, Hl7Segments& into,
                        shell::Progress* progress) {
  Hl7Segments result;
  result.m_store = std::move(store);
  auto& segments = result.m_segments;
  const std::size_t size = result.m_store->size();
  // Most segments are longer than this; the estimate saves regrowing a large vector, and pages
  // of it that are never written cost nothing.
  segments.reserve(size / 48 + 1);
  char* const base = result.m_store->data();
  char* const end = base + size;
  char* read = base;
  char* nextReport = base + kReadBlock;
  DeclaredVersions versions;
  // Shows the share split every block, within long segments too; false when cancelled.
  auto carryOn = [&](char* at) {
    if (at < nextReport) return true;
    nextReport = at + kReadBlock;
    if (progress == nullptr) return true;
    progress->setPercent(100.0 * static_cast<double>(at - base) / static_cast<double>(size));
    return !progress->cancelRequested();
  };
  while (read < end) {
    if (!carryOn(read)) return false;
    // What senders put before a segment (an MLLP frame byte, a byte-order mark) is passed over
    // without moving the segment.
    while (read < end && !isLineEnd(*read)) {
      if (isControl(*read)) {
        ++read;
      } else if (std::string_view(read, static_cast<std::size_t>(end - read))
                     .starts_with(kByteOrderMark)) {
        read += kByteOrderMark.size();
      } else {
        break;
      }
    }
    // A segment runs to its line end; control bytes inside it are squeezed out in place, so a
    // segment is moved only when it holds one.
    char* const start = read;
    char* write = start;
    char* stop = end;
    while (read < end) {
      char* const limit = std::min(end, std::max(nextReport, read + 1));
      char* control = read + (findControlByte(read, limit) - read);
      if (write != read) std::memmove(write, read, static_cast<std::size_t>(control - read));
      write += control - read;
      read = control;
      if (read == end) break;
      if (read == limit) {
        if (!carryOn(read)) return false;
        continue;
      }
      if (isLineEnd(*read)) {
        stop = read;
        break;
      }
      ++read;  // another control byte: dropped
    }
    const bool ended = stop != end;
    if (ended) read = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    Span span{static_cast<std::uint64_t>(start - base), static_cast<std::uint64_t>(write - start)};
    // A line of blanks between messages is an empty line.
    if (span.length > 0 && *start == ' ' &&
        std::all_of(start, write, [](char c) { return c == ' '; })) {
      span.length = 0;
    }
    if (span.length == 0 && !ended) break;  // nothing after the last line end
    // As in the viewer's list: a segment replaces an empty last entry, so empty lines between
    // segments leave nothing, while one ending the file leaves an empty last entry.
    if (segments.back().length != 0) {
      segments.push_back(span);
    } else {
      segments.back() = span;
    }
    const std::string_view text(start, span.length);
    if (text.size() < 3) continue;
    Header header{segments.size(), 0, {}, 0, HeaderKind::Message};
    if (beginsWithMsh(text)) {
      header.version = versions.of(text);
    } else if (upperIs(text, "FHS") || upperIs(text, "BHS")) {
      header.kind = HeaderKind::BatchHeader;
    } else if (upperIs(text, "BTS") || upperIs(text, "FTS")) {
      header.kind = HeaderKind::BatchTrailer;
    } else {
      continue;
    }
    for (std::size_t k = 3; k < 8 && k < text.size(); ++k) {
      header.delimiters[header.delimiterCount++] = text[k];
    }
    if (header.kind == HeaderKind::Message) result.m_messages.push_back(result.m_headers.size());
    result.m_headers.push_back(header);
  }
  into = std::move(result);
  return true;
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
  const bool regular = ::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode);
  const std::size_t expected = regular ? static_cast<std::size_t>(info.st_size) : 0;
  // A regular file is split where it lies; anything else (a pipe, a file that cannot be
  // mapped) is read into memory first.
  std::shared_ptr<x12::TextStore> store = expected > 0 ? x12::mapWholeFile(path) : nullptr;
  if (store == nullptr) {
    bool cancelled = false;
    store = readIntoStore(file.fd(), expected, progress, cancelled);
    if (cancelled) {
      progress.close();
      result.status = Hl7ReadStatus::Cancelled;
      return result;
    }
  }
  if (!Hl7Segments::split(std::move(store), result.segments, &progress)) {
    progress.close();
    result.status = Hl7ReadStatus::Cancelled;
    result.segments = Hl7Segments();
    return result;
  }
  progress.setPercent(100);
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
