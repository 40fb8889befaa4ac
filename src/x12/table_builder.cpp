#include "x12/table_builder.h"

#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "x12/elements.h"
#include "x12/item_numbering.h"
#include "x12/segment_rules.h"

namespace vellumar::x12 {
namespace {

// A comma that is one of the file's own delimiters must stay a comma, or the file could not be
// split; every other comma is stored as a blank.
bool replacesCommas(const Delimiters& d) {
  return d.segmentTerminator != ',' && d.elementSeparator != ',' && d.subElementSeparator != ',';
}

bool isLineBreak(char byte) { return byte == '\r' || byte == '\n'; }

// Everything the two builds share: the rows being filled and the per-segment rules.
class RowWriter {
 public:
  RowWriter(SegmentTable& table, std::uint64_t rowCount)
      : m_table(table), m_bufferEnd(table.textStore()->data() + table.textStore()->size()) {
    m_table.rows().reserve(rowCount);
    m_kinds.reserve(rowCount);
  }

  // The gathered text [begin, separatorIndex) ended the identifier; the separator sits at
  // `separatorPosition`, 1-based, in the file.
  void endIdentifier(const char* text, std::uint64_t begin, std::uint64_t separatorIndex,
                     std::uint64_t separatorPosition) {
    const std::uint64_t length = separatorIndex - begin;
    m_identifierEnd = length < SegmentRow::kFarIdentifier ? static_cast<std::uint16_t>(length)
                                                          : SegmentRow::kFarIdentifier;
    m_gathered = headAt(text + begin, length);
    LevelDecision decision = decideLevel(m_gathered, m_levelInForce);
    m_level = static_cast<std::int8_t>(decision.level);
    m_filePosition =
        decision.filePositionBack != 0 ? separatorPosition - decision.filePositionBack : 0;
  }

  void endSegment(const char* text, std::uint64_t begin, std::uint64_t end, char separator) {
    if (end - begin > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("a segment is longer than 4 GiB");
    }
    const std::string_view segment(text + begin, end - begin);
    std::vector<SegmentRow>& rows = m_table.rows();
    SegmentRow row;
    row.textOffset = begin;
    row.textLength = static_cast<std::uint32_t>(end - begin);
    row.identifierEnd = m_identifierEnd;
    row.level = m_level;
    LoopLabel* previous = rows.empty() ? nullptr : &rows.back().loopLabel;
    row.loopLabel =
        decideLoopLabel(headAt(segment.data(), segment.size()), separator, previous, m_labels);
    rows.push_back(row);
    m_kinds.push_back(kindOf(segment, separator));
    if (m_filePosition != 0) m_table.setFilePosition(rows.size(), m_filePosition);
    m_identifierEnd = SegmentRow::kNoIdentifier;
    m_level = -1;
    m_filePosition = 0;
  }

  // Rows the terminator count promised but the bytes did not fill stay empty, as created; then
  // the items are numbered.
  void finish(std::uint64_t rowCount, std::uint64_t textEnd) {
    SegmentRow empty;
    empty.textOffset = textEnd;
    while (m_table.rows().size() < rowCount) {
      m_table.rows().push_back(empty);
      m_kinds.push_back(NumberingKind::Other);
    }
    numberItems(m_table, m_kinds);
  }

 private:
  HeadWord headAt(const char* text, std::uint64_t length) const {
    return headWord(std::string_view(text, length), static_cast<std::size_t>(m_bufferEnd - text));
  }

  // The numbering kind comes from the trimmed identifier: in the usual case, with nothing to trim,
  // that is the gathered text itself.
  NumberingKind kindOf(std::string_view segment, char separator) const {
    if (m_identifierEnd == SegmentRow::kNoIdentifier) return NumberingKind::Other;
    if (m_identifierEnd < SegmentRow::kFarIdentifier && m_identifierEnd > 0 && segment[0] > ' ' &&
        segment[m_identifierEnd - 1] != ' ') {
      return numberingKind(m_gathered, m_identifierEnd, segment, separator);
    }
    const std::string_view identifier =
        m_identifierEnd == SegmentRow::kFarIdentifier
            ? m_table.identifier(m_table.rowCount())
            : trimIdentifier(segment.substr(0, m_identifierEnd));
    return numberingKind(identifier, segment, separator);
  }

  SegmentTable& m_table;
  const char* m_bufferEnd;
  std::vector<NumberingKind> m_kinds;
  HeadWord m_gathered = 0;
  int m_levelInForce = 0;
  LoopLabelState m_labels;
  std::uint16_t m_identifierEnd = SegmentRow::kNoIdentifier;
  std::int8_t m_level = -1;
  std::uint64_t m_filePosition = 0;
};

// Moves the percentage along; checked once per segment, it redraws only at whole-percent steps.
class ProgressTicker {
 public:
  ProgressTicker(shell::Progress& progress, std::uint64_t size) : m_progress(progress), m_size(size) {
    advance(0);
  }
  // False when the person asked to stop.
  bool at(std::uint64_t position) {
    if (position < m_next) return true;
    advance(position);
    return !m_progress.cancelRequested();
  }

 private:
  void advance(std::uint64_t position) {
    if (m_size == 0) {
      m_next = std::numeric_limits<std::uint64_t>::max();
      return;
    }
    std::uint64_t percent = position * 100 / m_size;
    m_progress.setPercent(static_cast<double>(percent));
    m_next = (percent + 1) * m_size / 100 + ((percent + 1) * m_size % 100 != 0);
  }

  shell::Progress& m_progress;
  std::uint64_t m_size;
  std::uint64_t m_next = 0;
};

// The first byte at or after `at` that needs attention in a segment's body: the terminator, a
// line break or (when they are replaced) a comma.
const char* findBodyStop(const char* at, const char* end, char terminator, bool commas) {
#if defined(__SSE2__)
  const __m128i term = _mm_set1_epi8(terminator);
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i comma = _mm_set1_epi8(commas ? ',' : terminator);
  while (end - at >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, term), _mm_cmpeq_epi8(chunk, comma)),
        _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return at + __builtin_ctz(static_cast<unsigned>(mask));
    at += 16;
  }
#endif
  for (; at < end; ++at) {
    char byte = *at;
    if (byte == terminator || isLineBreak(byte) || (commas && byte == ',')) return at;
  }
  return end;
}

// The fast build handles every delimiter set in which the separator ends an identifier and the
// terminator ends a segment unambiguously.
bool fastBuildHandles(const Delimiters& d) {
  // A blank delimiter would also match the blank a comma is turned into.
  bool blankDelimiter = d.elementSeparator == ' ' || d.segmentTerminator == ' ';
  return d.elementSeparator != d.segmentTerminator && !isLineBreak(d.elementSeparator) &&
         !(replacesCommas(d) && blankDelimiter);
}

SegmentTable buildFast(const std::shared_ptr<TextStore>& store, std::uint64_t startOffset,
                       std::uint64_t rowCount, const Delimiters& d, shell::Progress& progress,
                       bool& cancelled) {
  SegmentTable table(store, d);
  RowWriter writer(table, rowCount);
  char* text = store->data();
  const std::uint64_t size = store->size();
  const bool commas = replacesCommas(d);
  const char terminator = d.segmentTerminator;
  const char separator = d.elementSeparator;
  ProgressTicker ticker(progress, size);
  std::array<bool, 256> stops{};
  for (char c : {separator, terminator, '\r', '\n'}) stops[static_cast<unsigned char>(c)] = true;
  if (commas) stops[static_cast<unsigned char>(',')] = true;

  // Each segment's text is normalised within its own bytes, so a segment without line breaks
  // inside it (the usual case) is used where it lies, without copying.
  std::uint64_t read = startOffset;
  std::uint64_t rows = 0;
  while (read < size && rows < rowCount) {
    if (!ticker.at(read)) {
      cancelled = true;
      return table;
    }
    while (read < size && isLineBreak(text[read]) && text[read] != terminator) ++read;
    const std::uint64_t segmentBegin = read;
    std::uint64_t write = read;
    bool ended = false;
    // The identifier: runs of ordinary bytes, then the byte that ends or interrupts them.
    while (read < size) {
      const std::uint64_t runStart = read;
      while (read < size && !stops[static_cast<unsigned char>(text[read])]) ++read;
      if (write != runStart) std::memmove(text + write, text + runStart, read - runStart);
      write += read - runStart;
      if (read == size) break;
      char byte = text[read];
      if (commas && byte == ',') byte = ' ';
      if (byte == separator) {
        writer.endIdentifier(text, segmentBegin, write, read + 1);
        text[write++] = byte;
        ++read;
        break;
      }
      ++read;
      if (byte == terminator) {
        writer.endSegment(text, segmentBegin, write, separator);
        ended = true;
        break;
      }
      if (isLineBreak(byte)) continue;
      text[write++] = byte;
    }
    // The body: runs between the bytes that need attention, moved only behind a dropped break.
    while (!ended && read < size) {
      const char* stop = findBodyStop(text + read, text + size, terminator, commas);
      const std::uint64_t run = static_cast<std::uint64_t>(stop - (text + read));
      if (write != read) std::memmove(text + write, text + read, run);
      write += run;
      read += run;
      if (read == size) break;
      const char byte = text[read++];
      if (byte == terminator) {
        writer.endSegment(text, segmentBegin, write, separator);
        ended = true;
      } else if (byte == ',') {
        text[write++] = ' ';
      }
    }
    if (ended) ++rows;
  }
  writer.finish(rowCount, size);
  return table;
}

}  // namespace

SegmentTable buildSegmentTableByteByByte(std::shared_ptr<TextStore> store,
                                         std::uint64_t startOffset, std::uint64_t rowCount,
                                         const Delimiters& d) {
  SegmentTable table(store, d);
  RowWriter writer(table, rowCount);
  char* text = store->data();
  const std::uint64_t size = store->size();
  const bool commas = replacesCommas(d);
  std::uint64_t write = 0;
  std::uint64_t segmentBegin = 0;
  std::uint64_t rows = 0;
  bool atSegmentStart = true;
  for (std::uint64_t read = startOffset; read < size && rows < rowCount; ++read) {
    char byte = text[read];
    if (commas && byte == ',') byte = ' ';
    if (byte == d.elementSeparator && atSegmentStart) {
      writer.endIdentifier(text, segmentBegin, write, read + 1);
      atSegmentStart = false;
      text[write++] = byte;
    } else if (byte == d.segmentTerminator) {
      writer.endSegment(text, segmentBegin, write, d.elementSeparator);
      segmentBegin = write;
      atSegmentStart = true;
      ++rows;
    } else if (!isLineBreak(byte)) {
      text[write++] = byte;
    }
  }
  writer.finish(rowCount, write);
  return table;
}

BuildResult buildSegmentTable(std::shared_ptr<TextStore> store, std::uint64_t startOffset,
                              std::uint64_t rowCount, const Delimiters& delimiters,
                              shell::Progress& progress) {
  BuildResult result;
  if (!fastBuildHandles(delimiters)) {
    result.table = buildSegmentTableByteByByte(std::move(store), startOffset, rowCount, delimiters);
    return result;
  }
  result.table = buildFast(store, startOffset, rowCount, delimiters, progress, result.cancelled);
  if (result.cancelled) return result;
  progress.setPercent(100);
  return result;
}

SegmentTable buildSegmentTableFromText(std::string_view bytes, const Delimiters& delimiters,
                                       std::uint64_t startOffset) {
  auto store = std::make_shared<TextStore>(bytes.size());
  std::memcpy(store->data(), bytes.data(), bytes.size());
  store->setSize(bytes.size());
  std::uint64_t rowCount = 0;
  for (std::uint64_t i = startOffset; i < bytes.size(); ++i) {
    if (bytes[i] == delimiters.segmentTerminator) ++rowCount;
  }
  shell::Progress silent;
  return buildSegmentTable(std::move(store), startOffset, rowCount, delimiters, silent).table;
}

}  // namespace vellumar::x12
