#include "cli/explain_json.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_text.h"
#include "guides/segment_elements.h"

namespace vellumar::cli {
namespace {

// Kinds of a value's bytes, as bits.
constexpr std::uint8_t kEndsElement = 1;
constexpr std::uint8_t kEndsComponent = 2;
constexpr std::uint8_t kEscaped = 4;  // a byte JSON does not hold as it stands

constexpr bool needsEscape(unsigned char c) {
  return c < 0x20 || c >= 0x7F || c == '"' || c == '\\';
}

// Bytes a JSON string holds as they stand (DEL and above go the slow way, which tells valid UTF-8
// from Windows-1252).
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0; c < 256; ++c)
    plain[static_cast<std::size_t>(c)] = !needsEscape(static_cast<unsigned char>(c));
  return plain;
}();

bool isPlain(std::string_view text) {
  for (const char c : text) {
    if (!kPlain[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// The inside of a JSON string for a file's text, as every JSON of the command line writes it.
void appendInside(std::string& out, std::string_view text) {
  if (isPlain(text)) {
    out.append(text);
    return;
  }
  const std::string dumped = dumpJson(nlohmann::json(jsonText(text)));
  out.append(dumped, 1, dumped.size() - 2);
}

// A JSON string of program text (guide names), quotes included.
std::string quoted(std::string_view text) {
  if (isPlain(text)) return '"' + std::string(text) + '"';
  return dumpJson(nlohmann::json(std::string(text)));
}

// Pieces are copied in strides of this many bytes: every piece, and every place written to, has
// that much room after it.
constexpr std::size_t kStride = 32;

// A piece of the text made once: offset and length in Pieces::text.
struct Piece {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  bool mayMean = false;  // of an element head: some value of the element means something
};

// The pieces that do not depend on a row's values, in one text.
struct Pieces {
  std::string text;
  std::vector<Piece> elementHeads;  // per element definition: {"ref":…,"name":…,"value":"
  std::vector<Piece> placeHeads;    // per node: ,"loop":…,"loop_name":…,"name":…,"elements":[
  std::size_t longestElementHead = 0;
  std::size_t longestPlaceHead = 0;

  Piece add(const std::string& piece) {
    const Piece made{static_cast<std::uint32_t>(text.size()),
                     static_cast<std::uint32_t>(piece.size())};
    text += piece;
    return made;
  }

  Pieces() {
    elementHeads.resize(guides::data::kElementCount);
    for (std::size_t i = 0; i < guides::data::kElementCount; ++i) {
      const guides::ElementDef element(&guides::data::kElements[i]);
      elementHeads[i] = add("{\"ref\":" + quoted(element.ref()) +
                            ",\"name\":" + quoted(element.name()) + ",\"value\":\"");
      longestElementHead = std::max<std::size_t>(longestElementHead, elementHeads[i].length);
      elementHeads[i].mayMean = guides::mayHaveMeaning(element);
    }
    placeHeads.resize(guides::data::kNodeCount);
    for (guides::NodeId id = 0; id < guides::data::kNodeCount; ++id) {
      const guides::Node node(id);
      // A loop's piece serves the rows that stand in it without a place of their own.
      const guides::NodeId loop = node.isLoop() ? id : node.parent();
      const std::string_view loopId =
          loop == guides::kNoNode ? std::string_view() : guides::Node(loop).loop().id();
      const std::string_view loopName =
          loop == guides::kNoNode ? std::string_view() : guides::Node(loop).loop().name();
      const std::string_view name = node.isLoop() ? std::string_view() : node.segment().name();
      placeHeads[id] = add(",\"loop\":" + quoted(loopId) + ",\"loop_name\":" + quoted(loopName) +
                           ",\"name\":" + quoted(name) + ",\"elements\":[");
      longestPlaceHead = std::max<std::size_t>(longestPlaceHead, placeHeads[id].length);
    }
    text.append(kStride, '\0');
  }

  const char* at(Piece piece) const { return text.data() + piece.offset; }
};

const Pieces& pieces() {
  static const Pieces made;
  return made;
}

constexpr std::string_view kNoGuideHead = R"(,"loop":"","loop_name":"","name":"","elements":[)";
constexpr std::string_view kNoMeaning = R"(","meaning":""})";
constexpr std::string_view kMeaningHead = R"(","meaning":")";
// Room a row's beginning needs: {"row":N,"id":" and the identifier's first bytes.
constexpr std::size_t kRowHeadRoom = 64;

// Writes into a block through a pointer, asking the block for room ahead.
class Cursor {
 public:
  explicit Cursor(shell::ByteBlock& block)
      : p(block.end(kAhead)), m_block(block), m_limit(p + kAhead) {}
  ~Cursor() { m_block.setEnd(p); }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // At least `room` bytes (and a stride more) writable at p.
  void ensure(std::size_t room) {
    if (static_cast<std::size_t>(m_limit - p) >= room + kStride) return;
    m_block.setEnd(p);
    const std::size_t asked = std::max(room + kStride, kAhead);
    p = m_block.end(asked);
    m_limit = p + asked;
  }
  // Where p stands, as an offset from the block's start: unlike p, it outlives the block growing.
  std::size_t offset() const { return static_cast<std::size_t>(p - m_block.data()); }
  // Back to an offset taken before; what was written after it is dropped.
  void rewind(std::size_t to) { p -= offset() - to; }
  void put(std::string_view text) {
    ensure(text.size());
    std::memcpy(p, text.data(), text.size());
    p += text.size();
  }
  // A piece of the pieces' text, copied in strides (room for it ensured).
  void putPiece(const char* from, std::size_t length) {
    for (std::size_t i = 0; i < length; i += kStride) std::memcpy(p + i, from + i, kStride);
    p += length;
  }
  template <std::size_t N>
  void putFixed(std::string_view text) {
    std::memcpy(p, text.data(), N);
    p += N;
  }

  static constexpr std::size_t kAhead = std::size_t{1} << 16;
  char* p;

 private:
  shell::ByteBlock& m_block;
  char* m_limit = nullptr;
};

// The meanings of short values looked up last, by element definition and value: a file's codes
// repeat from row to row, and a look-up in the code lists costs far more than this.
class MeaningCache {
 public:
  std::string_view meaning(const guides::data::ElementRecord* def, std::string_view value) {
    if (value.size() > sizeof(std::uint64_t))
      return guides::codeMeaning(guides::ElementDef(def), value);
    // Packed by shifts: a copy of a varying length and a read of it as a whole would stall.
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
      packed |= std::uint64_t{static_cast<unsigned char>(value[i])} << (8 * i);
    }
    const auto index = static_cast<std::uint32_t>(def - guides::data::kElements);
    Entry& entry = m_entries[slotOf(index, packed, value.size())];
    if (entry.index != index || entry.packed != packed || entry.length != value.size()) {
      entry = Entry{index, static_cast<std::uint32_t>(value.size()), packed,
                    guides::codeMeaning(guides::ElementDef(def), value)};
    }
    return entry.meaning;
  }

 private:
  struct Entry {
    std::uint32_t index = ~std::uint32_t{0};
    std::uint32_t length = 0;
    std::uint64_t packed = 0;
    std::string_view meaning;
  };
  static constexpr unsigned kBits = 9;
  static std::size_t slotOf(std::uint32_t index, std::uint64_t packed, std::size_t length) {
    const std::uint64_t mixed =
        (packed + length) * 0x9E3779B97F4A7C15ull ^ index * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
  }
  std::array<Entry, std::size_t{1} << kBits> m_entries{};
};

// Writes the rows of one stretch.
class RowWriter {
 public:
  RowWriter(const x12::SegmentTable& table, const guides::GuidePlaces& places,
            const std::array<std::uint8_t, 256>& kinds, shell::ByteBlock& out)
      : m_table(table),
        m_places(places),
        m_kinds(kinds),
        m_made(pieces()),
        m_delimiters(table.delimiters()),
        m_out(out) {}

  void row(std::size_t row, bool comma) {
    m_out.ensure(kRowHeadRoom + m_made.longestPlaceHead);
    if (comma) *m_out.p++ = ',';
    m_out.putFixed<7>(R"({"row":)");
    m_out.p = std::to_chars(m_out.p, m_out.p + 24, row).ptr;
    m_out.putFixed<7>(R"(,"id":")");
    const std::string_view id = m_table.identifier(row);
    putText(id);
    m_out.ensure(m_made.longestPlaceHead + 1);
    *m_out.p++ = '"';
    const std::string_view text = m_table.text(row);
    std::optional<guides::SegmentDef> segment;
    if (const guides::NodeId node = m_places.segment(row); node != guides::kNoNode) {
      segment = guides::Node(node).segment();
      const Piece head = m_made.placeHeads[node];
      m_out.putPiece(m_made.at(head), head.length);
      const std::size_t elements = m_out.offset();
      if (placedElements(text, *segment)) {
        m_out.put("]}");
        return;
      }
      m_out.rewind(elements);  // the general walk writes them
    } else if (const guides::NodeId loop = m_places.loop(row); loop != guides::kNoNode) {
      const Piece head = m_made.placeHeads[loop];
      m_out.putPiece(m_made.at(head), head.length);
    } else {
      m_out.put(kNoGuideHead);
    }
    generalElements(id, text, segment);
    m_out.put("]}");
  }

 private:
  // A text of the file or of the guides' code meanings, escaped where it must be.
  void putText(std::string_view text) {
    if (isPlain(text)) {
      m_out.put(text);
      return;
    }
    m_scratch.clear();
    appendInside(m_scratch, text);
    m_out.put(m_scratch);
  }

  // `","meaning":…}` of an element whose value is `value`; room for the empty one is there.
  void putMeaning(const guides::data::ElementRecord* def, bool mayMean, std::string_view value) {
    const std::string_view meaning = mayMean ? m_meanings.meaning(def, value) : std::string_view();
    if (meaning.empty()) {
      m_out.putFixed<kNoMeaning.size()>(kNoMeaning);
      return;
    }
    m_out.put(kMeaningHead);
    putText(meaning);
    m_out.put("\"}");
  }

  // Copies the value at `at` up to the first byte of a kind in `stops` and returns where it
  // ended; a byte that must be escaped has the whole value up to `ends` written the slow way.
  // Room for the rest of the segment's text is there.
  const char* putValue(const char* at, const char* end, std::uint8_t ends) {
    const char* const begin = at;
    char* const written = m_out.p;
    char* p = written;
    const std::uint8_t stops = ends | kEscaped;
    while (at < end) {
      const char c = *at;
      if ((m_kinds[static_cast<unsigned char>(c)] & stops) != 0) break;
      *p++ = c;
      ++at;
    }
    if (at == end || (m_kinds[static_cast<unsigned char>(*at)] & ends) != 0) {
      m_out.p = p;
      return at;
    }
    while (at < end && (m_kinds[static_cast<unsigned char>(*at)] & ends) == 0) ++at;
    m_out.p = written;
    putText(std::string_view(begin, static_cast<std::size_t>(at - begin)));
    m_out.ensure(kNoMeaning.size());
    return at;
  }

  // One element or component with its value: head, value and meaning.
  const char* putElement(const guides::data::ElementRecord* def, const char* at, const char* end,
                         std::uint8_t ends, bool& first) {
    // One look for room: the comma, the head, the rest of the text as it stands, an empty meaning.
    m_out.ensure(1 + m_made.longestElementHead + static_cast<std::size_t>(end - at) +
                 kNoMeaning.size());
    if (!first) *m_out.p++ = ',';
    first = false;
    const Piece head = m_made.elementHeads[static_cast<std::size_t>(def - guides::data::kElements)];
    m_out.putPiece(m_made.at(head), head.length);
    const char* const begin = at;
    at = putValue(at, end, ends);
    putMeaning(def, head.mayMean, std::string_view(begin, static_cast<std::size_t>(at - begin)));
    return at;
  }

  // The elements of a placed segment in one pass over its text. False, with what it wrote left
  // to the caller to take back, for a segment whose elements go beyond its definition: the
  // general walk writes those.
  bool placedElements(std::string_view text, const guides::SegmentDef& segment) {
    const guides::data::ElementRecord* defs = segment.firstEntry();
    const std::size_t entries = segment.entryCount();
    const char* at = text.data();
    const char* const end = at + text.size();
    const char separator = m_delimiters.elementSeparator;
    const char subSeparator = m_delimiters.subElementSeparator;
    while (at < end && *at != separator) ++at;
    std::size_t entry = 0;
    int position = 0;
    bool first = true;
    while (at < end) {
      ++at;  // past the separator
      ++position;
      if (at == end || *at == separator) continue;  // an element without a value says nothing
      while (entry < entries && (defs[entry].component != 0 || defs[entry].position < position)) {
        ++entry;
      }
      if (entry >= entries || defs[entry].position != position) return false;
      const guides::data::ElementRecord* def = defs + entry;
      if (def->componentCount == 0) {
        at = putElement(def, at, end, kEndsElement, first);
        continue;
      }
      // A composite: one entry a component, each with its own definition.
      for (std::size_t component = 1;; ++component) {
        if (component > def->componentCount || entry + component >= entries) return false;
        if (at < end && *at != separator && *at != subSeparator) {
          at = putElement(def + component, at, end, kEndsElement | kEndsComponent, first);
        }
        if (at == end || *at == separator) break;
        ++at;  // past the component separator
      }
    }
    return true;
  }

  // Any segment's elements, placed or not, named from the guide where it can.
  void generalElements(std::string_view id, std::string_view text,
                       const std::optional<guides::SegmentDef>& segment) {
    bool first = true;
    m_scratch.clear();
    guides::forEachElement(id, text, m_delimiters, segment, [&](const guides::ElementItem& item) {
      if (item.value.empty()) return;  // an element without a value says nothing
      if (!first) m_scratch += ',';
      first = false;
      if (item.definition) {
        const Piece head = m_made.elementHeads[static_cast<std::size_t>(item.definition->record() -
                                                                        guides::data::kElements)];
        m_scratch.append(m_made.at(head), head.length);
      } else {
        m_scratch.append("{\"ref\":\"");
        appendInside(m_scratch, item.ref);
        m_scratch.append("\",\"name\":\"\",\"value\":\"");
      }
      appendInside(m_scratch, item.value);
      if (item.meaning.empty()) {
        m_scratch.append(kNoMeaning);
      } else {
        m_scratch.append(kMeaningHead);
        appendInside(m_scratch, item.meaning);
        m_scratch.append("\"}");
      }
    });
    m_out.put(m_scratch);
  }

  const x12::SegmentTable& m_table;
  const guides::GuidePlaces& m_places;
  const std::array<std::uint8_t, 256>& m_kinds;
  const Pieces& m_made;
  const x12::Delimiters& m_delimiters;
  Cursor m_out;
  MeaningCache m_meanings;
  std::string m_scratch;  // the slow ways' text, its memory kept from row to row
};

}  // namespace

ExplainJson::ExplainJson(const x12::SegmentTable& table) : m_table(table) {
  for (int c = 0; c < 256; ++c) {
    if (needsEscape(static_cast<unsigned char>(c))) {
      m_byteKinds[static_cast<std::size_t>(c)] = kEscaped;
    }
  }
  const x12::Delimiters& delimiters = table.delimiters();
  m_byteKinds[static_cast<unsigned char>(delimiters.subElementSeparator)] |= kEndsComponent;
  m_byteKinds[static_cast<unsigned char>(delimiters.elementSeparator)] |= kEndsElement;
  pieces();  // made before the threads ask
}

void ExplainJson::appendRows(shell::ByteBlock& out, std::size_t from, std::size_t to,
                             std::size_t first, const guides::GuidePlaces& places) const {
  RowWriter writer(m_table, places, m_byteKinds, out);
  for (std::size_t row = from; row <= to; ++row) writer.row(row, row != first);
}

}  // namespace vellumar::cli
