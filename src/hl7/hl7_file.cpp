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
#include <optional>
#include <string_view>

#include "hl7/hl7_segment_fields.h"
#include "hl7/hl7_segment_walk.h"
#include "hl7/hl7_tables.h"
#include "hl7/hl7_texts.h"
#include "shell/regular_file.h"
#include "shell/trace.h"
#include "x12/mapped_file.h"

namespace vellumar::hl7 {
namespace {

using detail::DeclaredVersions;
using detail::HeaderKind;
using detail::headerKind;
using detail::isControl;
using detail::kByteOrderMark;
using detail::upperIs;
using detail::walkSegments;
using shell::ReadOnlyFile;
using shell::trace;
using shell::traceErrorNumber;

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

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

bool beginsWithMsh(std::string_view segment) {
  return upperIs(segment, "MSH");
}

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
    if (expected > 0)
      progress.setPercent(100.0 * static_cast<double>(done) / static_cast<double>(expected));
    if (progress.cancelRequested()) {
      cancelled = true;
      return nullptr;
    }
  }
  store->setSize(done);
  return store;
}

}  // namespace

namespace {

// The first bytes of a file into `bytes`, with the check's trace lines when it cannot be read;
// how many were read, or nothing.
std::optional<std::size_t> readHead(const std::string& path, char* bytes, std::size_t size) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    trace("no file " + path);
    return std::nullopt;
  }
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("<ERROR> MSH Check FC-Open #" + traceErrorNumber(errno));
    return std::nullopt;
  }
  const long long got = readFully(file.fd(), bytes, size);
  if (got < 0) {
    trace(" <ERROR> MSH Check FC-Read #" + traceErrorNumber(errno));
    return std::nullopt;
  }
  return static_cast<std::size_t>(got);
}

}  // namespace

bool startsWithMsh(const std::string& path) {
  char bytes[3] = {};
  const std::optional<std::size_t> got = readHead(path, bytes, sizeof bytes);
  return got == 3u && beginsWithMsh(std::string_view(bytes, 3));
}

bool beginsLikeHl7(const std::string& path) {
  // What comes before the header is short; a head of this size holds it.
  char bytes[4096] = {};
  const std::optional<std::size_t> got = readHead(path, bytes, sizeof bytes);
  if (!got) return false;
  std::string_view head(bytes, *got);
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
  DeclaredVersions versions;
  bool finished = false;
  const bool walked =
      walkSegments(base, size, progress, [&](char* start, std::size_t length, bool ended) {
        if (finished) return;
        if (length == 0 && !ended) {  // nothing after the last line end
          finished = true;
          return;
        }
        const Span span{static_cast<std::uint64_t>(start - base), length};
        // As in the viewer's list: a segment replaces an empty last entry, so empty lines between
        // segments leave nothing, while one ending the file leaves an empty last entry.
        if (segments.back().length != 0) {
          segments.push_back(span);
        } else {
          segments.back() = span;
        }
        const std::string_view text(start, length);
        const HeaderKind kind = headerKind(text);
        if (kind == HeaderKind::None) return;
        Header header{segments.size(), 0, {}, 0, kind};
        if (kind == HeaderKind::Message) header.version = versions.of(text);
        for (std::size_t k = 3; k < 8 && k < text.size(); ++k) {
          header.delimiters[header.delimiterCount++] = text[k];
        }
        if (kind == HeaderKind::Message) result.m_messages.push_back(result.m_headers.size());
        result.m_headers.push_back(header);
      });
  if (!walked) return false;
  into = std::move(result);
  return true;
}

std::shared_ptr<x12::TextStore> loadHl7Bytes(const std::string& path, shell::Progress& progress,
                                             bool& cancelled) {
  cancelled = false;
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(errno));
    return nullptr;
  }
  struct stat info {};
  const bool regular = ::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode);
  const std::size_t expected = regular ? static_cast<std::size_t>(info.st_size) : 0;
  // A regular file is split where it lies; anything else (a pipe, a file that cannot be
  // mapped) is read into memory first.
  std::shared_ptr<x12::TextStore> store = expected > 0 ? x12::mapWholeFile(file) : nullptr;
  if (store == nullptr) store = readIntoStore(file.fd(), expected, progress, cancelled);
  return store;
}

Hl7ReadResult readHl7File(const std::string& path, shell::Progress& progress) {
  Hl7ReadResult result;
  progress.open(kMeterTitle, kMeterCaption);
  bool cancelled = false;
  std::shared_ptr<x12::TextStore> store = loadHl7Bytes(path, progress, cancelled);
  if (store == nullptr) {
    progress.close();
    if (cancelled) result.status = Hl7ReadStatus::Cancelled;
    return result;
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
