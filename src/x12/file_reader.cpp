/*
 * Loads an open file into one buffer and counts the bytes equal to a given terminator in a block
 * of memory. The read sizes its buffer from fstat and trims it to the bytes that really arrived,
 * so a failure midway still leaves a usable prefix. The counters work on plain memory, so they
 * need no file and keep nothing between calls; the parallel one only splits the range and hands
 * each half to the serial one.
 */
#include "x12/file_reader.h"

#include <sys/stat.h>

#include <cerrno>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/parallel_parts.h"
#include "shell/regular_file.h"
#include "shell/trace.h"

namespace vellumar::x12 {

std::shared_ptr<TextStore> readWholeFile(const std::string& path) {
  return readWholeFile(shell::ReadOnlyFile(path));
}

std::shared_ptr<TextStore> readWholeFile(const shell::ReadOnlyFile& file) {
  constexpr std::size_t kBlock = 1'000'000;
  if (!file.isOpen()) return std::make_shared<TextStore>(0);
  struct stat info {};
  std::uint64_t size = 0;
  // A failed fstat or a reported size of zero leaves size at 0, so the loop is skipped and the
  // store is empty.
  if (::fstat(file.fd(), &info) == 0 && info.st_size > 0) {
    size = static_cast<std::uint64_t>(info.st_size);
  }
  auto store = std::make_shared<TextStore>(size);
  std::uint64_t done = 0;
  while (done < size) {
    // The last block is cut to what remains, so a read can't run past the buffer even when the
    // file has grown since fstat.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size - done));
    const long long got = file.readAt(store->data() + done, want, done);
    if (got < 0) {
      shell::trace("Cfile <ERROR> FC-Fread #" + shell::traceErrorNumber(errno));
      break;
    }
    if (got == 0) break;  // the file shrank while we read it
    done += static_cast<std::uint64_t>(got);
  }
  store->setSize(done);
  return store;
}

std::uint64_t countSegmentTerminators(const char* bytes, std::uint64_t size, char terminator) {
  std::uint64_t count = 0;
  std::uint64_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes a step: each match adds one to its byte lane, and the lanes are summed before
  // they can overflow; far cheaper than a search per terminator in a file of short segments.
  const __m128i wanted = _mm_set1_epi8(terminator);
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= size) {
    __m128i lanes = _mm_setzero_si128();
    // A lane gains at most one per step, so 255 steps just fit a byte. For 4096 bytes the first
    // round covers 4080 and a second takes the last 16.
    for (int step = 0; step < 255 && i + 16 <= size; ++step, i += 16) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      // A matching lane compares to 0xFF, which is -1, so subtracting it adds one.
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, wanted));
    }
    // Sums the lanes into two 64-bit halves, which are then added together.
    __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  // Takes the tail of under 16 bytes, or the whole input without SSE2.
  for (; i < size; ++i) count += bytes[i] == terminator;
  return count;
}

std::uint64_t countSegmentTerminatorsInParallel(const char* bytes, std::uint64_t size,
                                                char terminator) {
  constexpr std::uint64_t kWorthAThread = std::uint64_t{4} << 20;
  if (size < kWorthAThread) return countSegmentTerminators(bytes, size, terminator);
  // Any split point is correct because a terminator is one byte and can't straddle the halves; an
  // odd size gives the second half the extra byte.
  const std::uint64_t middle = size / 2;
  std::uint64_t counts[2] = {0, 0};
  shell::runParts(2, [&](unsigned part) {
    counts[part] = part == 0 ? countSegmentTerminators(bytes, middle, terminator)
                             : countSegmentTerminators(bytes + middle, size - middle, terminator);
  });
  return counts[0] + counts[1];
}

}  // namespace vellumar::x12
