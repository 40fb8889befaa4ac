/*
 * Turns a file's bytes into numbered segments and answers which message a segment lies in and
 * which delimiters and version apply to it. loadHl7Bytes supplies a store, mapped or read; split
 * walks it once in place and records the segments' spans and the numbers of the header segments.
 * The lookups search those numbers by halving, which relies on their rising order, and read
 * delimiters and version from the header's text at each call. Hl7Segments shares ownership of the
 * store, so a view from segment() needs that store kept alive. The MSH checks stand apart and read
 * just the head of a file.
 */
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

// The most one read asks for, and so the distance between two looks at the Cancel button.
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

bool beginsWithMsh(std::string_view segment) {
  return upperIs(segment, "MSH");
}

// Reads until a read comes back short. The result is nullptr only on Cancel; after a read error it
// holds the bytes that arrived before it.
std::shared_ptr<x12::TextStore> readIntoStore(const ReadOnlyFile& file, std::size_t expected,
                                              shell::Progress& progress, bool& cancelled) {
  // Uninitialised: every byte used is read into it, and zeroing 100 MB first costs as much.
  std::size_t capacity = expected + 1;
  // The one byte beyond the expected size lets the last read fall short: for 10 bytes expected, 11
  // are asked for, 10 come, and the loop ends without enlarging the store.
  auto store = std::make_shared<x12::TextStore>(capacity);
  std::size_t done = 0;
  while (true) {
    if (done == capacity) {  // the file grew while being read
      // Doubling keeps the copying in proportion to the size when nothing is known beforehand:
      // with 0 expected the capacity goes 1, 2, 4, 8 and so on.
      auto larger = std::make_shared<x12::TextStore>(capacity * 2);
      std::copy(store->data(), store->data() + done, larger->data());
      store = std::move(larger);
      capacity *= 2;
    }
    const std::size_t want = std::min(kReadBlock, capacity - done);
    // At its own offset: the open file may have been read from before.
    long long got = file.readAt(store->data() + done, want, done);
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
  // The capacity is larger than what was read, so the size is set to the bytes that hold data.
  store->setSize(done);
  return store;
}

}  // namespace

namespace {

// The first bytes of a file into `bytes`, with the check's trace lines when it cannot be read;
// how many were read, or nothing.
std::optional<std::size_t> readHead(const ReadOnlyFile& file, char* bytes, std::size_t size) {
  if (!file.isOpen()) {
    // ENOTDIR means that a part of the path before the last is not a directory, so the file is
    // just as absent as with ENOENT.
    if (file.errorNumber() == ENOENT || file.errorNumber() == ENOTDIR) {
      trace("no file " + file.path());
    } else {
      trace("<ERROR> MSH Check FC-Open #" + traceErrorNumber(file.errorNumber()));
    }
    return std::nullopt;
  }
  const long long got = file.readAt(bytes, size, 0);
  if (got < 0) {
    trace(" <ERROR> MSH Check FC-Read #" + traceErrorNumber(errno));
    return std::nullopt;
  }
  return static_cast<std::size_t>(got);
}

}  // namespace

bool startsWithMsh(const std::string& path) {
  char bytes[3] = {};
  const std::optional<std::size_t> got = readHead(ReadOnlyFile(path), bytes, sizeof bytes);
  // A file of fewer than three bytes fails on the count, before its zero-filled remainder is
  // looked at.
  return got == 3u && beginsWithMsh(std::string_view(bytes, 3));
}

bool beginsLikeHl7(const std::string& path) {
  return beginsLikeHl7(ReadOnlyFile(path));
}

bool beginsLikeHl7(const ReadOnlyFile& file) {
  // What comes before the header is short; a head of this size holds it.
  char bytes[4096] = {};
  const std::optional<std::size_t> got = readHead(file, bytes, sizeof bytes);
  if (!got) return false;
  std::string_view head(bytes, *got);
  if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
  while (!head.empty() && (isControl(head.front()) || head.front() == ' ')) head.remove_prefix(1);
  // BTS and FTS are headers to split but are not accepted here, as they close a batch and do not
  // open a file.
  return upperIs(head, "MSH") || upperIs(head, "FHS") || upperIs(head, "BHS");
}

Hl7Segments::Hl7Segments() {
  // The one empty entry makes count() 1 from the start, and split can look at the last entry
  // without testing for an empty list.
  m_segments.push(0, 0);
}

std::string_view Hl7Segments::segment(std::size_t number) const {
  if (number < 1 || number > m_segments.size()) return {};
  const std::uint64_t length = m_segments.length(number - 1);
  // This test also guards m_store, which is null in an object that was never split; its one entry
  // has length 0.
  if (length == 0) return {};
  return std::string_view(m_store->data() + m_segments.offset(number - 1), length);
}

// Needs m below m_messageCount. The first run starts at message 0, so upper_bound is then past the
// beginning and std::prev is valid. With runs (0, 1) and (2, 4), message 1 is header 1 + (1 - 0) =
// 2 and message 2 is header 4.
std::size_t Hl7Segments::messageHeader(std::size_t m) const {
  const auto entry = std::prev(
      std::upper_bound(m_messageHeaders.begin(), m_messageHeaders.end(), m,
                       [](std::size_t wanted, const auto& run) { return wanted < run.first; }));
  return entry->second + (m - entry->first);
}

std::size_t Hl7Segments::messageAtOrBefore(std::size_t number) const {
  // The first message whose MSH comes after the segment, less one.
  std::size_t low = 0;
  std::size_t high = m_messageCount;
  while (low < high) {
    // With MSH at segments 1, 5 and 9 and segment 6 wanted, `low` ends at 2, the message starting
    // at 9, and the answer is message 1 from 0. For a segment before the first MSH it ends at 0,
    // which becomes "none".
    const std::size_t middle = low + (high - low) / 2;
    if (number < headerSegment(messageHeader(middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low == 0 ? m_messageCount : low - 1;
}

std::size_t Hl7Segments::version(std::size_t number) const {
  if (m_messageCount == 0) return kNewestVersion;
  std::size_t message = messageAtOrBefore(number);
  // "None" is turned into the first message here, since a segment before it still needs a version.
  if (message == m_messageCount) message = 0;
  return DeclaredVersions().of(segment(headerSegment(messageHeader(message))));
}

std::size_t Hl7Segments::delimiterHeader(std::size_t number) const {
  const std::size_t headers = m_headerSegments.size();
  std::size_t after = 0;  // the first header after the segment
  for (std::size_t high = headers; after < high;) {
    const std::size_t middle = after + (high - after) / 2;
    if (number < headerSegment(middle)) {
      high = middle;
    } else {
      after = middle + 1;
    }
  }
  // Trailers declare no delimiters, so the search steps back over them. With FHS, MSH and BTS at
  // segments 1, 2 and 4, segment 5 gets `after` = 3, skips the BTS and uses the MSH. A header
  // finds itself, as the search above stops past an equal number.
  for (std::size_t at = after; at > 0; --at) {
    if (headerKind(segment(headerSegment(at - 1))) != HeaderKind::BatchTrailer) return at - 1;
  }
  // Nothing usable lies before the segment, so the first header that is no trailer serves.
  for (std::size_t at = 0; at < headers; ++at) {
    if (headerKind(segment(headerSegment(at))) != HeaderKind::BatchTrailer) return at;
  }
  return headers;
}

Hl7Delimiters Hl7Segments::delimiters(std::size_t number) const {
  const std::size_t header = delimiterHeader(number);
  if (header == m_headerSegments.size()) return readDelimiters(segment(1));
  const std::string_view text = segment(headerSegment(header));
  Hl7Delimiters result;
  std::string* const parts[] = {&result.field, &result.component, &result.repetition,
                                &result.escape, &result.subcomponent};
  // Characters 3 to 7 go to the parts in their order of appearance: in MSH|^~\& the "|" at 3 is
  // the field separator and "&" at 7 the subcomponent one. A shorter header leaves the later parts
  // empty.
  for (std::size_t k = 3; k < 8 && k < text.size(); ++k) parts[k - 3]->assign(1, text[k]);
  return result;
}

std::size_t Hl7Segments::messageFirstSegment(std::size_t message) const {
  if (message < 1 || message > m_messageCount) return 0;
  return headerSegment(messageHeader(message - 1));
}

std::size_t Hl7Segments::messageSegmentCount(std::size_t message) const {
  if (message < 1 || message > m_messageCount) return 0;
  const std::size_t header = messageHeader(message - 1);
  const std::size_t first = headerSegment(header);
  // The next header of whatever kind ends the message, so a BTS between two messages is counted in
  // neither. With the MSH at 2 and the next header at 6, segments 2 to 5 make 4. The last message
  // runs to the end of the list.
  std::size_t end = header + 1 < m_headerSegments.size() ? headerSegment(header + 1) : count() + 1;
  // The empty entry a file's last empty line leaves belongs to no message.
  while (end - 1 > first && segment(end - 1).empty()) --end;
  return end - first;
}

std::size_t Hl7Segments::messageOf(std::size_t number) const {
  const std::size_t before = messageAtOrBefore(number);
  if (before == m_messageCount) return 0;
  const std::size_t message = before + 1;
  const std::size_t first = messageFirstSegment(message);
  // messageAtOrBefore looks at starts alone, so the end is checked here: after a message of
  // segments 2 to 5, a BTS at 6 gives 0.
  return number < first + messageSegmentCount(message) ? message : 0;
}

Hl7Segments splitHl7(std::string_view bytes) {
  // split works on the bytes in place, so it gets a copy and the caller's bytes stay as they are.
  // The result owns that copy.
  auto store = std::make_shared<x12::TextStore>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), store->data());
  store->setSize(bytes.size());
  Hl7Segments segments;
  Hl7Segments::split(std::move(store), segments);
  return segments;
}

bool Hl7Segments::split(std::shared_ptr<x12::TextStore> store, Hl7Segments& into,
                        shell::Progress* progress) {
  // Built aside and moved over at the end, so `into` keeps its old content when the walk is
  // cancelled.
  Hl7Segments result;
  result.m_store = std::move(store);
  auto& segments = result.m_segments;
  const std::size_t size = result.m_store->size();
  char* const base = result.m_store->data();
  bool finished = false;
  const bool walked =
      walkSegments(base, size, progress, [&](char* start, std::size_t length, bool ended) {
        if (finished) return;
        if (length == 0 && !ended) {  // nothing after the last line end
          finished = true;
          return;
        }
        const auto offset = static_cast<std::uint64_t>(start - base);
        // As in the viewer's list: a segment replaces an empty last entry, so empty lines between
        // segments leave nothing, while one ending the file leaves an empty last entry.
        if (segments.length(segments.size() - 1) != 0) {
          // For MSH, an empty line and PID, MSH replaces the constructor's empty entry, the empty
          // line is pushed and PID replaces it, which leaves two segments.
          segments.push(offset, length);
        } else {
          segments.replaceLast(offset, length);
        }
        const HeaderKind kind = headerKind(std::string_view(start, length));
        if (kind == HeaderKind::None) return;
        if (kind == HeaderKind::Message) {
          // The index this header is about to get, as it is appended only at the end of the
          // callback.
          const std::size_t header = result.m_headerSegments.size();
          const std::size_t m = result.m_messageCount++;
          auto& runs = result.m_messageHeaders;
          // A new run starts only where the last one would predict another index. For FHS, MSH,
          // MSH, BTS, MSH the runs are (0, 1) and (2, 4), while a file of MSH messages alone needs
          // one.
          if (runs.empty() || runs.back().second + (m - runs.back().first) != header) {
            runs.emplace_back(m, header);
          }
        }
        // The size after the push or replacement is the number, from 1, of the segment just
        // stored.
        result.m_headerSegments.push_back(segments.size());
      });
  if (!walked) return false;
  into = std::move(result);
  return true;
}

std::shared_ptr<x12::TextStore> loadHl7Bytes(const std::string& path, shell::Progress& progress,
                                             bool& cancelled) {
  return loadHl7Bytes(ReadOnlyFile(path), progress, cancelled);
}

std::shared_ptr<x12::TextStore> loadHl7Bytes(const ReadOnlyFile& file, shell::Progress& progress,
                                             bool& cancelled) {
  cancelled = false;
  if (!file.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(file.errorNumber()));
    return nullptr;
  }
  struct stat info {};
  const bool regular = ::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode);
  // An empty regular file also has 0 here and is read, not mapped. So is a special file that
  // reports size 0 yet has content.
  const std::size_t expected = regular ? static_cast<std::size_t>(info.st_size) : 0;
  // A regular file is split where it lies; anything else (a pipe, a file that cannot be
  // mapped) is read into memory first.
  std::shared_ptr<x12::TextStore> store = expected > 0 ? x12::mapWholeFile(file) : nullptr;
  if (store == nullptr) store = readIntoStore(file, expected, progress, cancelled);
  return store;
}

Hl7ReadResult readHl7File(const std::string& path, shell::Progress& progress) {
  return readHl7File(ReadOnlyFile(path), progress);
}

Hl7ReadResult readHl7File(const ReadOnlyFile& file, shell::Progress& progress) {
  Hl7ReadResult result;
  progress.open(kMeterTitle, kMeterCaption);
  bool cancelled = false;
  std::shared_ptr<x12::TextStore> store = loadHl7Bytes(file, progress, cancelled);
  // A file that could not be opened keeps the status Read with one empty segment; the status tells
  // only whether the user cancelled.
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
  // The range is checked before the conversion to an unsigned type, where a negative n would
  // become a huge position.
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
  // A number outside the list adds no text, so the row is then just the number and ">".
  line += segments.segment(k);
  return line;
}

}  // namespace vellumar::hl7
