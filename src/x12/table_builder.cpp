#include "x12/table_builder.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/parallel_parts.h"
#include "x12/elements.h"
#include "x12/envelope_index.h"
#include "x12/file_reader.h"
#include "x12/item_numbering.h"
#include "x12/segment_rules.h"

namespace vellumar::x12 {
namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kMaxTextOffset = (std::uint64_t{1} << 40) - 1;
// From this length on an identifier is looked at apart from the known ones.
constexpr std::uint64_t kLongIdentifier = 0xFE;

// A comma that is one of the file's own delimiters must stay a comma, or the file could not be
// split; every other comma is stored as a blank.
bool replacesCommas(const Delimiters& d) {
  return d.segmentTerminator != ',' && d.elementSeparator != ',' && d.subElementSeparator != ',';
}

bool isLineBreak(char byte) {
  return byte == '\r' || byte == '\n';
}

void checkRowFits(std::uint64_t offset, std::uint64_t length) {
  if (length > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a segment is longer than 4 GiB");
  }
  if (offset > kMaxTextOffset) throw std::length_error("a file beyond 1 TiB");
}

SegmentRow emptyRow(std::uint64_t offset) {
  SegmentRow row;
  row.textOffsetLow = static_cast<std::uint16_t>(offset);
  row.textLength = 0;
  row.setLevelAndLabel(-1, LoopLabel::None);
  return row;
}

// Moves the percentage along; checked once per segment, it redraws only at whole-percent steps.
class ProgressTicker {
 public:
  ProgressTicker(shell::Progress& progress, std::uint64_t size)
      : m_progress(progress), m_size(size) {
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

// Classifies the bytes 64 at a time into bit masks (bit i: byte base + i), so that finding the
// next separator or terminator is a shift and a count of trailing zeros, not a byte loop.
class ByteClasses {
 public:
  ByteClasses(const char* text, std::uint64_t size, const Delimiters& d, bool commas)
      : m_text(text),
        m_size(size),
        m_terminator(d.segmentTerminator),
        m_separator(d.elementSeparator),
        m_comma(commas ? ',' : '\r') {}

  // The first terminator (or, with `withSeparator`, separator or terminator) at or after `from`;
  // the size when there is none. `special` is set when a line break that is not the terminator,
  // or a comma to be replaced, lies in between.
  template <bool withSeparator>
  std::uint64_t find(std::uint64_t from, bool& special) {
    for (;;) {
      std::uint64_t offset = from - m_base;
      if (offset >= 64) {
        if (from >= m_size) return m_size;
        load(from);
        offset = 0;
      }
      const std::uint64_t hits =
          (withSeparator ? (m_terminators | m_separators) : m_terminators) >> offset;
      const std::uint64_t specials = m_specials >> offset;
      if (hits != 0) {
        const unsigned at = static_cast<unsigned>(__builtin_ctzll(hits));
        special |= (specials & ((std::uint64_t{1} << at) - 1)) != 0;
        return from + at;
      }
      special |= specials != 0;
      from = m_base + 64;
    }
  }

 private:
#if defined(__SSE2__)
  static std::uint64_t bitsOf(__m128i matches) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(matches)));
  }
#endif

  void load(std::uint64_t base) {
    const char* bytes = m_text + base;
    std::uint64_t valid = ~std::uint64_t{0};
    alignas(16) char tail[64];
    if (m_size - base < 64) {
      const std::size_t count = static_cast<std::size_t>(m_size - base);
      std::memcpy(tail, bytes, count);
      std::memset(tail + count, 0, 64 - count);
      bytes = tail;
      valid = (std::uint64_t{1} << count) - 1;
    }
    std::uint64_t terminators = 0, separators = 0, specials = 0;
#if defined(__SSE2__)
    const __m128i terminator = _mm_set1_epi8(m_terminator);
    const __m128i separator = _mm_set1_epi8(m_separator);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(m_comma);
    __m128i special[4];
    __m128i anySpecial = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
      const __m128i chunk =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + std::ptrdiff_t{16} * part));
      const int shift = 16 * part;
      terminators |= bitsOf(_mm_cmpeq_epi8(chunk, terminator)) << shift;
      separators |= bitsOf(_mm_cmpeq_epi8(chunk, separator)) << shift;
      special[part] =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
                       _mm_cmpeq_epi8(chunk, comma));
      anySpecial = _mm_or_si128(anySpecial, special[part]);
    }
    // Line breaks and commas are rare inside segments: their positions are worked out only when
    // the block has one.
    if (_mm_movemask_epi8(anySpecial) != 0) {
      for (int part = 0; part < 4; ++part) specials |= bitsOf(special[part]) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i) {
      const char byte = bytes[i];
      terminators |= std::uint64_t{byte == m_terminator} << i;
      separators |= std::uint64_t{byte == m_separator} << i;
      specials |= std::uint64_t{isLineBreak(byte) || byte == m_comma} << i;
    }
#endif
    m_terminators = terminators & valid;
    m_separators = separators & valid;
    m_specials = specials & ~terminators & valid;
    m_base = base;
  }

  const char* m_text;
  std::uint64_t m_size;
  char m_terminator;
  char m_separator;
  char m_comma;                                  // a line break again when commas are kept
  std::uint64_t m_base = std::uint64_t{0} - 64;  // no block loaded yet
  std::uint64_t m_terminators = 0;
  std::uint64_t m_separators = 0;
  std::uint64_t m_specials = 0;
};

// Drops the line breaks of the segment [begin, end) and turns its commas into blanks, moving the
// rest of the segment back over what was dropped. Returns the stored length; `identifierLength`
// (the bytes before the separator at `separatorAt`) becomes that of the stored text.
std::uint64_t normaliseSegment(char* text, std::uint64_t begin, std::uint64_t end,
                               std::uint64_t separatorAt, std::uint64_t& identifierLength,
                               bool commas) {
  std::uint64_t write = begin;
  for (std::uint64_t read = begin; read < end; ++read) {
    if (read == separatorAt) identifierLength = write - begin;
    const char byte = text[read];
    if (isLineBreak(byte)) continue;
    text[write++] = commas && byte == ',' ? ' ' : byte;
  }
  return write - begin;
}

// Stand-ins for the state carried into the second half of a split build, replaced once the first
// half's final state is known. Both only ever pass from row to row unchanged.
// Both fit a row's four bits and are no level or label the rules give.
constexpr int kInheritedLevel = SegmentRow::kHighestLevel;
constexpr LoopLabel kInheritedLabel = static_cast<LoopLabel>(0x0F);

// The per-segment rules of the fast build, filling one row from a complete, stored segment.
class RowFiller {
 public:
  // Fills rows from `firstRow` on, with the bytes up to `bufferEnd`; `inherits`: the level in
  // force and the remembered label come from rows before `firstRow` that another thread fills.
  // Rows refer to run k of this filler's rows by record k (run 0: the one in force where they
  // begin).
  RowFiller(const char* bufferEnd, char separator, SegmentRow* rows, std::uint64_t firstRow,
            bool inherits)
      : m_rows(rows),
        m_firstRow(firstRow),
        m_bufferEnd(bufferEnd),
        m_separator(separator),
        m_run(0),
        // A later part's lists are only appended to the first's.
        m_rowRuns(!inherits),
        m_wide(!inherits) {
    for (Rules& rules : m_known) rules.key = kNoKey;
    if (inherits) {
      m_levelInForce = kInheritedLevel;
      m_labels.remembered = kInheritedLabel;
      m_settled = false;
    }
  }

  // Row `index` (from 0) holds the text at [begin, begin + length) of `text`, whose identifier
  // takes the first `identifierLength` bytes (kNone: no separator); the separator was at
  // `separatorPosition`, 1-based, in the file.
  void fill(std::uint64_t index, const char* text, std::uint64_t begin, std::uint64_t length,
            std::uint64_t identifierLength, std::uint64_t separatorPosition) {
    checkRowFits(begin, length);
    const char* segment = text + begin;
    const HeadWord head = headOf(segment, length);
    const Rules& rules = rulesFor(head, segment, length, identifierLength);
    SegmentRow& row = m_rows[index];
    row.textOffsetLow = static_cast<std::uint16_t>(begin);
    row.textLength = SegmentRow::shortLength(length);
    if ((begin >> WideTexts::kLowBits) != m_wide.lastHigh() || length >= SegmentRow::kLongText) {
      m_wide.note(index + 1, begin, length);
    }
    const int level = applyLevelRule(rules.level, m_levelInForce);
    LoopLabel label = LoopLabel::None;
    if (index == m_firstRow) {
      m_firstLabelRule = rules.label;
      label = applyLabelRule(rules.label, nullptr, m_labels);
    } else {
      // The rule may resolve the row before.
      SegmentRow& before = m_rows[index - 1];
      LoopLabel previous = before.loopLabel();
      label = applyLabelRule(rules.label, &previous, m_labels);
      if (previous != before.loopLabel()) before.setLoopLabel(previous);
    }
    row.setLevelAndLabel(level, label);
    if (!m_settled && m_levelInForce != kInheritedLevel && m_labels.remembered != kInheritedLabel) {
      m_settled = true;
      m_settledRow = index;
    }
    if (rules.level.filePositionBack != 0) {
      // The position lies in the row's own text, a few bytes from where it begins.
      const std::uint64_t position = separatorPosition - rules.level.filePositionBack;
      const std::uint64_t fromText = position - begin;
      const bool far = fromText > std::uint64_t{INT32_MAX};  // after an identifier of gigabytes
      m_positions.push_back({static_cast<std::uint32_t>(index + 1),
                             far ? FilePositionEntry::kFar : static_cast<std::int32_t>(fromText)});
      if (far) m_farPositions.emplace_back(index + 1, position);
    }
    if (rules.envelope != 0) m_envelopes.emplace_back(index + 1, rules.envelope);
    m_startedRun = false;
    if (rules.kind != NumberingKind::Other) {
      const std::string_view whole(segment, static_cast<std::size_t>(length));
      const std::size_t runs = m_runs.runCount();
      switch (rules.kind) {
        case NumberingKind::HlOther:
          m_runs.add(hlKind(whole, m_separator));
          break;
        case NumberingKind::Set:
          m_runs.add(NumberingKind::Set, setFamily(element(whole, 1, m_separator)));
          break;
        default:
          m_runs.add(rules.kind);
          break;
      }
      if (m_runs.runCount() != runs) {
        m_startedRun = true;
        ++m_run;
      }
    }
    if (m_startedRun || index == m_firstRow) m_rowRuns.append(index + 1, m_run);
  }

  // Room for the sparse lists of `rows` rows, in address space: pages are used only as filled,
  // and the lists are not copied as they grow. Most files have an HL or CLP, and a new run, in
  // far fewer than one row in four.
  void reserveFor(std::uint64_t rows) {
    m_positions.reserve(static_cast<std::size_t>(rows / 4));
    m_rowRuns.reserve(static_cast<std::size_t>(rows / 4), static_cast<std::size_t>(rows));
    m_runs.reserve(static_cast<std::size_t>(rows / 4));
  }

  const ItemRuns& runs() const { return m_runs; }
  SegmentRow* rows() { return m_rows; }
  std::uint32_t currentRun() const { return m_run; }
  // Where the runs of this filler's rows begin (row from 1, slot).
  NumberRuns& rowRuns() { return m_rowRuns; }
  bool lastRowStartedRun() const { return m_startedRun; }
  std::vector<FilePositionEntry>& filePositions() { return m_positions; }
  const std::vector<std::pair<std::size_t, std::uint64_t>>& farPositions() const {
    return m_farPositions;
  }
  const WideTexts& wideTexts() const { return m_wide; }
  // The rows (from 1) that the envelope index lists, with their marks.
  const std::vector<std::pair<std::size_t, std::uint8_t>>& envelopeRows() const {
    return m_envelopes;
  }
  int levelInForce() const { return m_levelInForce; }
  LoopLabel remembered() const { return m_labels.remembered; }
  // The rows that may hold inherited stand-ins: from the first row up to this one.
  std::uint64_t lastUnsettledRow(std::uint64_t otherwise) const {
    return m_settled ? m_settledRow : otherwise;
  }
  // The label rule of the first row, whose previous row this filler did not see.
  LabelRule firstLabelRule() const { return m_firstLabelRule; }

 private:
  // What the rules do with a segment, all decided by its first six bytes and how long its
  // identifier is; most files use a few dozen such beginnings, so each is worked out once.
  struct Rules {
    HeadWord key;
    LevelRule level;
    LabelRule label;
    NumberingKind kind;     // HlOther: an HL, whose HL03 decides
    std::uint8_t envelope;  // EnvelopeMark bits
  };
  static constexpr HeadWord kNoKey = ~HeadWord{0};

  const Rules& rulesFor(HeadWord head, const char* segment, std::uint64_t length,
                        std::uint64_t identifierLength) {
    const HeadWord text = head & prefixMask(length);
    std::uint64_t lengthCode = 0;  // no identifier
    if (identifierLength != kNone) {
      // An identifier with blanks around it is trimmed first: worked out each time.
      if (identifierLength == 0 || identifierLength >= kLongIdentifier || segment[0] <= ' ' ||
          segment[identifierLength - 1] == ' ') {
        m_unusual = decide(text, segment, length, identifierLength);
        return m_unusual;
      }
      lengthCode = identifierLength < 4 ? identifierLength : 4;
    }
    const HeadWord key = (text & prefixMask(6)) | (lengthCode << 48);
    Rules& known = m_known[(key * 0x9E3779B97F4A7C15u) >> (64 - kKnownBits)];
    if (known.key != key) {
      known = decide(text, segment, length, identifierLength);
      known.key = key;
    }
    return known;
  }

  Rules decide(HeadWord text, const char* segment, std::uint64_t length,
               std::uint64_t identifierLength) const {
    Rules rules{kNoKey, LevelRule{}, labelRuleFor(text, m_separator), NumberingKind::Other, 0};
    if (identifierLength == kNone) return rules;
    const HeadWord gathered = text & prefixMask(identifierLength);
    rules.level = levelRuleFor(gathered);
    const std::string_view whole(segment, static_cast<std::size_t>(length));
    const std::string_view identifier = trimIdentifier(whole.substr(0, identifierLength));
    rules.kind = identifierKind(headWord(identifier), identifier.size());
    rules.envelope = envelopeMarks(identifier);
    return rules;
  }

  // The first eight bytes at `segment` (fewer near the end of the buffer), unmasked.
  HeadWord headOf(const char* segment, std::uint64_t length) const {
    if (m_bufferEnd - segment >= 8) return headWord({segment, 8}, 8);
    return headWord({segment, static_cast<std::size_t>(length)});
  }

  static constexpr int kKnownBits = 8;

  SegmentRow* m_rows;
  std::uint64_t m_firstRow;
  const char* m_bufferEnd;
  char m_separator;
  int m_levelInForce = 0;
  LoopLabelState m_labels;
  bool m_settled = true;
  std::uint64_t m_settledRow = 0;
  LabelRule m_firstLabelRule;
  ItemRuns m_runs;
  std::uint32_t m_run;  // the slot of the current run
  NumberRuns m_rowRuns;
  bool m_startedRun = false;
  std::vector<FilePositionEntry> m_positions;
  std::vector<std::pair<std::size_t, std::uint64_t>> m_farPositions;
  WideTexts m_wide;
  std::vector<std::pair<std::size_t, std::uint8_t>> m_envelopes;
  Rules m_unusual{};
  Rules m_known[1 << kKnownBits];
};

// The fast build handles every delimiter set in which the separator ends an identifier and the
// terminator ends a segment unambiguously.
bool fastBuildHandles(const Delimiters& d) {
  // A blank delimiter would also match the blank a comma is turned into.
  bool blankDelimiter = d.elementSeparator == ' ' || d.segmentTerminator == ' ';
  return d.elementSeparator != d.segmentTerminator && !isLineBreak(d.elementSeparator) &&
         !(replacesCommas(d) && blankDelimiter);
}

// One stretch of the bytes, [from, to), whose segments become rows from `firstRow` on, up to
// `rowLimit`. The progress (when given) follows this stretch; `stop` asks the build to stop early.
struct Stretch {
  std::uint64_t from;
  std::uint64_t to;
  std::uint64_t firstRow;
  std::uint64_t rowLimit;
};

// Faults in the fresh pages of rows [first, last) in one go: the kernel does that far faster than
// one page fault at a time as the rows are written. Only a hint; nothing changes without it.
void prepareRows(SegmentRow* rows, std::uint64_t first, std::uint64_t last) {
#if defined(MADV_POPULATE_WRITE)
  constexpr std::uint64_t kWorthIt = std::uint64_t{4} << 20;
  if ((last - first) * sizeof(SegmentRow) < kWorthIt) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin =
      (reinterpret_cast<std::uintptr_t>(rows + first) + page - 1) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(rows + last) / page * page;
  char* const firstByte = reinterpret_cast<char*>(rows + first);
  if (end > begin) {
    ::madvise(firstByte + (begin - reinterpret_cast<std::uintptr_t>(firstByte)), end - begin,
              MADV_POPULATE_WRITE);
  }
#else
  (void)rows;
  (void)first;
  (void)last;
#endif
}

// Returns the number of rows filled; false in `complete` when stopped early.
std::uint64_t buildStretch(char* text, const Stretch& stretch, const Delimiters& d,
                           RowFiller& filler, ProgressTicker* ticker, std::atomic<bool>& stop,
                           bool& complete) {
  const bool commas = replacesCommas(d);
  const char terminator = d.segmentTerminator;
  const char separator = d.elementSeparator;
  const std::uint64_t size = stretch.to;
  ByteClasses classes(text, size, d, commas);

  // Each segment's text is normalised within its own bytes, so a segment without line breaks or
  // commas inside it (the usual case) is used where it lies, untouched.
  std::uint64_t read = stretch.from;
  std::uint64_t row = stretch.firstRow;
  complete = true;
  prepareRows(filler.rows(), stretch.firstRow, stretch.rowLimit);
  while (row < stretch.rowLimit) {
    if (ticker != nullptr && !ticker->at(read - stretch.from)) {
      stop.store(true, std::memory_order_relaxed);
      complete = false;
      break;
    }
    if (stop.load(std::memory_order_relaxed)) {
      complete = false;
      break;
    }
    while (read < size && isLineBreak(text[read]) && text[read] != terminator) ++read;
    const std::uint64_t begin = read;
    bool special = false;
    const std::uint64_t boundary = classes.find<true>(begin, special);
    if (boundary >= size) break;
    std::uint64_t separatorAt = kNone;
    std::uint64_t end = boundary;
    if (text[boundary] == separator) {
      separatorAt = boundary;
      end = classes.find<false>(boundary + 1, special);
      if (end >= size) break;
    }
    std::uint64_t identifierLength = separatorAt == kNone ? kNone : separatorAt - begin;
    std::uint64_t length = end - begin;
    if (special) {
      length = normaliseSegment(text, begin, end, separatorAt, identifierLength, commas);
    }
    filler.fill(row, text, begin, length, identifierLength, separatorAt + 1);
    ++row;
    read = end + 1;
  }
  return row - stretch.firstRow;
}

// The most parts a build is split into, and the fewest bytes worth a part of their own.
constexpr unsigned kMostBuildParts = 8;
constexpr std::uint64_t kBuildPartBytes = std::uint64_t{16} << 20;

// How many parts the bytes [from, size) are built in.
unsigned buildParts(std::uint64_t from, std::uint64_t size, std::uint64_t parallelFrom,
                    unsigned wanted) {
  if (size - from < parallelFrom || size - from < 2) return 1;
  if (wanted != 0) return wanted;
  const unsigned bySize = shell::partCount(static_cast<std::size_t>(size - from), kBuildPartBytes);
  return std::clamp(bySize, 2U, kMostBuildParts);
}

// Where the bytes are split into `parts` parts: just after the first terminator from each
// part's share on; fewer when parts would be empty.
std::vector<std::uint64_t> splitPoints(const char* text, std::uint64_t from, std::uint64_t size,
                                       char terminator, unsigned parts) {
  std::vector<std::uint64_t> splits;
  for (unsigned k = 1; k < parts; ++k) {
    const std::uint64_t share = from + (size - from) / parts * k;
    const std::uint64_t after = std::max(share, splits.empty() ? from : splits.back());
    if (after >= size) break;
    const void* hit = std::memchr(text + after, terminator, static_cast<std::size_t>(size - after));
    if (hit == nullptr) break;
    const auto split = static_cast<std::uint64_t>(static_cast<const char*>(hit) - text) + 1;
    if (split >= size) break;
    splits.push_back(split);
  }
  return splits;
}

// Puts a later part's rows in line with those before: its stand-ins get the state in force where
// it begins (`level`, `remembered`), and its first row sees the row before.
void joinPart(int level, LoopLabel remembered, const RowFiller& second, SegmentRow* rows,
              std::uint64_t firstRow, std::uint64_t endRow) {
  const std::uint64_t unsettled = second.lastUnsettledRow(endRow - 1);
  for (std::uint64_t row = firstRow; row < endRow && row <= unsettled; ++row) {
    if (rows[row].level() == kInheritedLevel) rows[row].setLevel(level);
    if (rows[row].loopLabel() == kInheritedLabel) rows[row].setLoopLabel(remembered);
  }
  if (firstRow < endRow && firstRow > 0) {
    const LabelRule rule = second.firstLabelRule();
    const bool resolves = rule.action == LabelAction::ResolveOrRemembered ||
                          rule.action == LabelAction::ResolveOrNone;
    if (resolves && rows[firstRow - 1].loopLabel() == LoopLabel::Unresolved) {
      rows[firstRow - 1].setLoopLabel(rule.label);
      rows[firstRow].setLoopLabel(rule.label);
    }
  }
}

// Gives every run its item numbers: record k for run k of the first part, then each later
// part's runs but its run 0 (which continues the last run before), so that the runs' records are
// their own indices.
void numberRuns(SegmentTable& table, const std::vector<const ItemRuns*>& parts,
                bool lastRowStartsRun) {
  std::size_t count = 0;
  for (const ItemRuns* part : parts) count += part->runCount();
  count -= parts.size() - 1;
  ItemNumberRecords& records = table.numberRecords();
  // Every run takes the next record, in order; a run the pass never reaches stays unset.
  records.clear();
  records.reserve(count + 1);
  ItemRuns::number(parts, lastRowStartsRun,
                   [&](std::size_t, const ItemNumbers& numbers) { records.push_back(numbers); });
  while (records.size() < count) records.push_back(ItemNumbers{});
  // The last row is never numbered: it takes a record of its own, unless it started the last run.
  if (table.rows().empty() || lastRowStartsRun) return;
  records.push_back(ItemNumbers{});
  table.numberRuns().append(table.rowCount(), static_cast<std::uint32_t>(records.size() - 1));
}

SegmentTable buildFast(const std::shared_ptr<TextStore>& store, std::uint64_t startOffset,
                       const RowCount& count, const Delimiters& d, shell::Progress& progress,
                       bool& cancelled) {
  const std::uint64_t rowCount = count.rows;
  SegmentTable table(store, d);
  RowVector& rows = table.rows();
  rows.resize(rowCount);  // left uninitialised: every row is written below
  char* text = store->data();
  const std::uint64_t size = store->size();
  const char separator = d.elementSeparator;
  std::atomic<bool> stop{false};

  // Part k reads bytes [from[k], from[k + 1]) into rows [firstRow[k], firstRow[k + 1]); the
  // terminators before each split say where its rows begin.
  std::vector<std::uint64_t> from{startOffset};
  std::vector<std::uint64_t> firstRow{0};
  for (std::size_t k = 0; k < count.splits.size(); ++k) {
    if (count.rowsBefore[k] >= rowCount) break;
    from.push_back(count.splits[k]);
    firstRow.push_back(count.rowsBefore[k]);
  }
  const std::size_t parts = from.size();
  from.push_back(size);
  firstRow.push_back(rowCount);

  std::vector<std::unique_ptr<RowFiller>> fillers;
  for (std::size_t k = 0; k < parts; ++k) {
    // A filler reads no byte past its part, which another thread may be rewriting.
    fillers.push_back(std::make_unique<RowFiller>(text + from[k + 1], separator, rows.data(),
                                                  firstRow[k], k > 0));
  }
  // The first part's lists take the others' after them.
  fillers[0]->reserveFor(rowCount);
  for (std::size_t k = 1; k < parts; ++k) fillers[k]->reserveFor(firstRow[k + 1] - firstRow[k]);

  std::vector<std::uint64_t> built(parts, 0);
  std::vector<std::uint8_t> completed(parts, 1);
  // Part 0 here, with the progress; the others on threads of their own, or after part 0 when
  // none can be started. A part that fails stops the others.
  shell::runParts(static_cast<unsigned>(parts), [&](unsigned k) {
    try {
      bool complete = true;
      const Stretch stretch{from[k], from[k + 1], firstRow[k], firstRow[k + 1]};
      if (k == 0) {
        ProgressTicker ticker(progress, from[1] - startOffset);
        built[0] = buildStretch(text, stretch, d, *fillers[0], &ticker, stop, complete);
      } else {
        built[k] = buildStretch(text, stretch, d, *fillers[k], nullptr, stop, complete);
      }
      completed[k] = complete ? 1 : 0;
    } catch (...) {
      stop.store(true, std::memory_order_relaxed);
      throw;
    }
  });
  bool complete = std::all_of(completed.begin(), completed.end(), [](std::uint8_t c) { return c; });
  // Parts before the last fill every row they counted; the last may fill fewer.
  for (std::size_t k = 0; k + 1 < parts && complete; ++k) {
    complete = built[k] == firstRow[k + 1] - firstRow[k];
  }
  const std::size_t joined = complete ? parts : 1;  // a build stopped early keeps part 0's rows

  bool lastRowStartsRun = fillers[0]->lastRowStartedRun();
  int level = fillers[0]->levelInForce();
  LoopLabel remembered = fillers[0]->remembered();
  for (std::size_t k = 1; k < joined; ++k) {
    const RowFiller& part = *fillers[k];
    joinPart(level, remembered, part, rows.data(), firstRow[k], firstRow[k] + built[k]);
    // A part that set no level or label of its own passes on the state it was given.
    if (part.levelInForce() != kInheritedLevel) level = part.levelInForce();
    if (part.remembered() != kInheritedLabel) remembered = part.remembered();
    if (built[k] > 0) lastRowStartsRun = part.lastRowStartedRun();
  }
  for (std::size_t k = 0; k < joined; ++k) {
    for (const auto& [row, position] : fillers[k]->farPositions()) {
      table.noteFarFilePosition(row, position);
    }
    table.appendFilePositions(std::move(fillers[k]->filePositions()));
    table.appendWideTexts(fillers[k]->wideTexts());
  }
  NumberRuns& runs = table.numberRuns();
  runs = std::move(fillers[0]->rowRuns());
  auto recordOffset = static_cast<std::uint32_t>(fillers[0]->runs().runCount() - 1);
  for (std::size_t k = 1; k < joined; ++k) {
    runs.append(fillers[k]->rowRuns(), recordOffset);
    fillers[k]->rowRuns() = NumberRuns{};  // given back before the records are made
    recordOffset += static_cast<std::uint32_t>(fillers[k]->runs().runCount() - 1);
  }
  if (runs.empty() && rowCount > 0) runs.append(1, 0);  // no row filled: all in the first run
  const std::uint64_t builtRows = firstRow[joined - 1] + built[joined - 1];
  if (!complete) {
    cancelled = true;
    rows.resize(built[0]);
  } else {
    // Rows the terminator count promised but the bytes did not fill stay empty, as created.
    if (builtRows < rowCount) lastRowStartsRun = false;
    WideTexts emptyRows;
    for (std::uint64_t row = builtRows; row < rowCount; ++row) {
      rows[row] = emptyRow(size);
      emptyRows.note(row + 1, size, 0);
    }
    table.appendWideTexts(emptyRows);
  }
  std::vector<const ItemRuns*> itemRuns;
  for (std::size_t k = 0; k < joined; ++k) itemRuns.push_back(&fillers[k]->runs());
  numberRuns(table, itemRuns, lastRowStartsRun);
  if (complete) {
    auto index = std::make_shared<EnvelopeIndex>();
    for (const auto& filler : fillers) {
      for (const auto& [row, marks] : filler->envelopeRows()) index->add(row, marks, rowCount);
    }
    table.setEnvelopeIndex(std::move(index));
  }
  return table;
}

// The loop-label rules exactly as written: the first rule whose pattern the gathered text begins
// with decides. They run after every byte of a segment.
class LoopLabelRules {
 public:
  explicit LoopLabelRules(char e) {
    const std::string sep(1, e);
    const std::pair<std::string, LoopLabel> remembering[] = {
        {"PER" + sep + "IC", LoopLabel::L1000A},
        {"NM1" + sep + "41", LoopLabel::L1000A},
        {"NM1" + sep + "40", LoopLabel::L1000B},
        {"NM1" + sep + "85", LoopLabel::L2010AA},
        {"NM1" + sep + "87", LoopLabel::L2010AA},
        {"REF" + sep + "1C", LoopLabel::L2010AA},
        {"NM1" + sep + "IL", LoopLabel::L2010BA},
        {"NM1" + sep + "PR", LoopLabel::L2010BB},
        {"CLM", LoopLabel::L2300},
        {"LX", LoopLabel::L2400}};
    for (const auto& rule : remembering) m_remembering.push_back(rule);
    m_prvPt = "PRV" + sep + "PT";
  }

  void apply(std::string_view g, LoopLabel& label, LoopLabel* previous,
             LoopLabel& remembered) const {
    for (const auto& [pattern, value] : m_remembering) {
      if (beginsWith(g, pattern)) {
        label = remembered = value;
        return;
      }
    }
    if (beginsWith(g, "HL")) {
      label = LoopLabel::Unresolved;
      return;
    }
    auto resolvePrevious = [&](LoopLabel value) {
      if (previous != nullptr && *previous == LoopLabel::Unresolved) *previous = label = value;
    };
    if (beginsWith(g, m_prvPt)) return resolvePrevious(LoopLabel::L2000A);
    if (beginsWith(g, "SBR") || beginsWith(g, "PAT")) return resolvePrevious(LoopLabel::L2000B);
    for (const char* id : {"N3", "N4", "DMG", "HI", "SV1", "SV2", "SV3", "DTP", "PRV"}) {
      if (beginsWith(g, id)) {
        label = remembered;
        return;
      }
    }
  }

  // No pattern is longer than this, so bytes past it change nothing.
  static constexpr std::size_t kLongestPattern = 6;

 private:
  std::vector<std::pair<std::string, LoopLabel>> m_remembering;
  std::string m_prvPt;
};

// The level rules exactly as written: begins-with tests on the gathered text, in this order.
// `set` 0 means the level in force; `back` is how far column 9 lies before the separator.
struct WrittenLevelRule {
  const char* prefix;
  int set;
  int back;
};
constexpr WrittenLevelRule kLevelRules[] = {
    {"ISA", 1, 0}, {"GS", 2, 0},  {"ST", 3, 0},  {"BHT", 4, 0}, {"REF", 0, 0}, {"NM1", 0, 0},
    {"PER", 0, 0}, {"HL", 0, 2},  {"CLP", 0, 3}, {"N3", 0, 0},  {"N4", 0, 0},  {"SBR", 6, 0},
    {"PAT", 7, 0}, {"DMG", 0, 0}, {"CLM", 8, 0}, {"HI", 0, 0},  {"PRV", 0, 0}, {"DTP", 0, 0},
    {"LX", 9, 0},  {"SV1", 0, 0}, {"SV2", 0, 0}, {"SV3", 0, 0}, {"SVC", 0, 0}, {"SE", 3, 0},
    {"GE", 2, 0},  {"IEA", 1, 0},
};

// The numbering pass exactly as written, over a built table's rows.
void numberItemsAsWritten(SegmentTable& table) {
  const std::size_t b20 = countHlRows(table, HlLevelCode::BillingProvider);
  const std::size_t b22 = countHlRows(table, HlLevelCode::Subscriber);
  // Several billing providers and a different number of subscribers: the subscribers count.
  const bool subscribersCount = (b20 > 1 && b20 != b22) || b20 == 1;
  const bool providersCount = b20 > 1 && b20 == b22;
  std::uint32_t s = 0, f = 0, i = 0, p = 0;
  std::string setType;
  table.numberRecords() = ItemNumberRecords{};
  table.numberRuns().clear();
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (id == "ISA") {
      setType.clear();
      s = 0;
      i = 0;
    }
    if (id == "ST") {
      s = 0;
      setType = std::string(table.element(row, 1));
    }
    bool starts = false;
    const bool hl = beginsWith(id, "HL");
    const std::string_view hl03 = hl ? table.element(row, 3) : std::string_view{};
    if (hl && beginsWith(setType, "837")) {
      if (beginsWith(hl03, "20")) ++p;
      starts = (subscribersCount && beginsWith(hl03, "22")) ||
               (providersCount && beginsWith(hl03, "20"));
    } else if (hl && (beginsWith(setType, "270") || beginsWith(setType, "271") ||
                      beginsWith(setType, "277"))) {
      starts = beginsWith(hl03, "22");
    } else if (beginsWith(setType, "835")) {
      starts = beginsWith(id, "CLP");
    } else if (beginsWith(setType, "997")) {
      starts = beginsWith(id, "AK3") || beginsWith(id, "AK4");
    } else if (beginsWith(setType, "999")) {
      starts = beginsWith(id, "IK3") || beginsWith(id, "IK4");
    } else if (beginsWith(setType, "864")) {
      starts = beginsWith(id, "MSG");
    }
    if (starts) {
      ++s;
      ++f;
      ++i;
    }
    ItemNumbers numbers;
    if (s > 0) numbers = {s, f, i, 0};
    numbers.billingProviders = p;
    table.appendItemNumbers(row, numbers);
  }
  // The last row is never numbered.
  if (!table.empty()) table.appendItemNumbers(table.rowCount(), ItemNumbers{});
}

}  // namespace

SegmentTable buildSegmentTableByteByByte(std::shared_ptr<TextStore> store,
                                         std::uint64_t startOffset, std::uint64_t rowCount,
                                         const Delimiters& d) {
  char* text = store->data();
  const std::uint64_t size = store->size();
  SegmentTable table(std::move(store), d);
  RowVector& rows = table.rows();
  const bool commas = replacesCommas(d);
  // The row being gathered: its text is text[segmentBegin, write).
  std::uint64_t write = 0;
  std::uint64_t segmentBegin = 0;
  bool atSegmentStart = true;
  int levelInForce = 0;
  LoopLabel remembered = LoopLabel::None;
  const LoopLabelRules labelRules(d.elementSeparator);
  SegmentRow current = emptyRow(0);
  LoopLabel currentLabel = LoopLabel::None;
  WideTexts wide;
  std::uint64_t position = 0;
  // Set once the rows' texts are known: a position is kept by its distance from its text.
  std::vector<std::pair<std::size_t, std::uint64_t>> positions;
  for (std::uint64_t read = startOffset; read < size && rows.size() < rowCount; ++read) {
    char byte = text[read];
    if (commas && byte == ',') byte = ' ';
    if (byte == d.elementSeparator && atSegmentStart) {
      const std::string_view g(text + segmentBegin, write - segmentBegin);
      for (const WrittenLevelRule& rule : kLevelRules) {
        if (!beginsWith(g, rule.prefix)) continue;
        if (rule.set != 0) levelInForce = rule.set;
        current.setLevel(levelInForce);
        if (rule.back != 0) position = read + 1 - rule.back;
        break;
      }
      atSegmentStart = false;
      text[write++] = byte;
    } else if (byte == d.segmentTerminator) {
      checkRowFits(segmentBegin, write - segmentBegin);
      current.textOffsetLow = static_cast<std::uint16_t>(segmentBegin);
      current.textLength = SegmentRow::shortLength(write - segmentBegin);
      current.setLoopLabel(currentLabel);
      rows.push_back(current);
      wide.note(rows.size(), segmentBegin, write - segmentBegin);
      if (position != 0) positions.emplace_back(rows.size(), position);
      current = emptyRow(write);
      currentLabel = LoopLabel::None;
      position = 0;
      segmentBegin = write;
      atSegmentStart = true;
    } else if (!isLineBreak(byte)) {
      text[write++] = byte;
    }
    if (rows.size() >= rowCount) break;
    if (write - segmentBegin <= LoopLabelRules::kLongestPattern) {
      LoopLabel previous = rows.empty() ? LoopLabel::None : rows.back().loopLabel();
      labelRules.apply({text + segmentBegin, write - segmentBegin}, currentLabel,
                       rows.empty() ? nullptr : &previous, remembered);
      if (!rows.empty() && previous != rows.back().loopLabel()) rows.back().setLoopLabel(previous);
    }
  }
  while (rows.size() < rowCount) {
    rows.push_back(emptyRow(write));
    wide.note(rows.size(), write, 0);
  }
  table.appendWideTexts(wide);
  for (const auto& [row, at] : positions) table.setFilePosition(row, at);
  numberItemsAsWritten(table);
  return table;
}

RowCount countRows(const TextStore& bytes, std::uint64_t startOffset, char terminator,
                   std::uint64_t parallelFrom, unsigned parts) {
  RowCount count;
  const char* text = bytes.data();
  const std::uint64_t size = bytes.size();
  if (startOffset >= size) return count;
  count.splits = splitPoints(text, startOffset, size, terminator,
                             buildParts(startOffset, size, parallelFrom, parts));
  if (count.splits.empty()) {
    count.rows =
        countSegmentTerminatorsInParallel(text + startOffset, size - startOffset, terminator);
    return count;
  }
  // Counted before any part is normalised, each part on its own thread where one starts.
  std::vector<std::uint64_t> from{startOffset};
  from.insert(from.end(), count.splits.begin(), count.splits.end());
  from.push_back(size);
  std::vector<std::uint64_t> rows(from.size() - 1);
  shell::runParts(static_cast<unsigned>(rows.size()), [&](unsigned k) {
    rows[k] = countSegmentTerminators(text + from[k], from[k + 1] - from[k], terminator);
  });
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
    count.rows += rows[k];
    count.rowsBefore.push_back(count.rows);
  }
  count.rows += rows.back();
  return count;
}

BuildResult buildSegmentTable(std::shared_ptr<TextStore> store, std::uint64_t startOffset,
                              const RowCount& count, const Delimiters& delimiters,
                              shell::Progress& progress) {
  BuildResult result;
  if (!fastBuildHandles(delimiters)) {
    result.table =
        buildSegmentTableByteByByte(std::move(store), startOffset, count.rows, delimiters);
    return result;
  }
  result.table = buildFast(store, startOffset, count, delimiters, progress, result.cancelled);
  if (result.cancelled) return result;
  progress.setPercent(100);
  return result;
}

BuildResult buildSegmentTable(std::shared_ptr<TextStore> store, std::uint64_t startOffset,
                              std::uint64_t rowCount, const Delimiters& delimiters,
                              shell::Progress& progress, std::uint64_t parallelFrom,
                              unsigned parts) {
  RowCount count =
      countRows(*store, startOffset, delimiters.segmentTerminator, parallelFrom, parts);
  count.rows = rowCount;
  return buildSegmentTable(std::move(store), startOffset, count, delimiters, progress);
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
