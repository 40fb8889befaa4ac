#include "claims837/single_item_extract.h"

#include <algorithm>
#include <optional>

#include "claims837/claim_search_rules.h"
#include "shell/trace.h"
#include "x12/elements.h"

namespace vellumar::claims837 {
namespace {

constexpr std::size_t kNoRow = 0;

std::optional<std::uint32_t> itemOf(const x12::SegmentTable& table, std::size_t row,
                                    x12::ItemNumbering numbering) {
  switch (numbering) {
    case x12::ItemNumbering::File:
      return table.itemInFile(row);
    case x12::ItemNumbering::Interchange:
      return table.itemInInterchange(row);
    case x12::ItemNumbering::Set:
      break;
  }
  return table.itemInSet(row);
}

bool carries(const x12::SegmentTable& table, std::size_t row, int item,
             x12::ItemNumbering numbering) {
  const auto number = itemOf(table, row, numbering);
  return number && static_cast<int>(*number) == item;
}

bool isExactly(const x12::SegmentTable& table, std::size_t row, std::string_view id) {
  return table.identifier(row) == id;
}

bool isHl(const x12::SegmentTable& table, std::size_t row) {
  return x12::beginsWith(table.identifier(row), "HL");
}

bool isProviderHl(const x12::SegmentTable& table, std::size_t row) {
  return isHl(table, row) && x12::beginsWith(table.element(row, 3), "20");
}

// The first row of the item: from the index when it agrees with the table, else by a scan.
std::size_t itemStartRow(const x12::SegmentTable& table, const std::vector<std::size_t>& index,
                         int item, x12::ItemNumbering numbering) {
  const auto k = static_cast<std::size_t>(item);
  if (k <= index.size()) {
    const std::size_t row = index[k - 1];
    if (row >= 1 && row <= table.rowCount() && carries(table, row, item, numbering)) return row;
  }
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (carries(table, row, item, numbering)) return row;
  }
  return kNoRow;
}

// The ST of the set that holds `row`; the table's first ST when there is no row.
std::size_t setHeaderRow(const x12::SegmentTable& table, std::size_t row) {
  for (std::size_t r = row; r >= 1 && row != kNoRow; --r) {
    if (isExactly(table, r, "ST")) return r;
  }
  for (std::size_t r = 1; r <= table.rowCount(); ++r) {
    if (isExactly(table, r, "ST")) return r;
  }
  return kNoRow;
}

// The last row before `row` (or the first row anywhere when there is none) with the identifier.
std::size_t envelopeRow(const x12::SegmentTable& table, std::size_t row, std::string_view id) {
  for (std::size_t r = row; r >= 1 && row != kNoRow; --r) {
    if (isExactly(table, r, id)) return r;
  }
  if (row != kNoRow) return kNoRow;
  for (std::size_t r = 1; r <= table.rowCount(); ++r) {
    if (isExactly(table, r, id)) return r;
  }
  return kNoRow;
}

// The row after the set's last row: its SE, or whatever envelope segment comes first when the set
// lacks one.
std::size_t setEndRow(const x12::SegmentTable& table, std::size_t st) {
  std::size_t row = st + 1;
  for (; row <= table.rowCount(); ++row) {
    if (x12::beginsWith(table.identifier(row), "SE")) break;
    if (isExactly(table, row, "ST") || isExactly(table, row, "GE") ||
        isExactly(table, row, "IEA") || isExactly(table, row, "GS") ||
        isExactly(table, row, "ISA")) {
      break;
    }
  }
  return row;
}

// The 837 billing-provider loop (its HL*20 up to the next HL) that the item's rows lie under, when
// it is not the item's own first rows.
RowRange providerLoop(const x12::SegmentTable& table, std::size_t itemStart, std::size_t from) {
  const RowRange run = billingProviderRun(table, itemStart);
  const std::size_t hl = run.first;
  if (hl <= from || hl >= itemStart || !isProviderHl(table, hl)) {
    return {};
  }
  std::size_t end = hl + 1;
  while (end < itemStart && !isHl(table, end)) ++end;
  return {hl, end};
}

class ExtractWriter {
 public:
  explicit ExtractWriter(const x12::Delimiters& delimiters) : m_delimiters(delimiters) {}
  void segment(std::string_view text) {
    // Blanks before an identifier are the indentation of a file laid out in lines, not data.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    m_text += text;
    m_text += m_delimiters.segmentTerminator;
  }
  void trailer(std::string_view id, std::string_view first, std::string_view second) {
    const char separator = m_delimiters.elementSeparator;
    segment(std::string(id) + separator + std::string(first) + separator + std::string(second));
  }
  std::string take() { return std::move(m_text); }

 private:
  const x12::Delimiters& m_delimiters;
  std::string m_text;
};

}  // namespace

std::string singleItemExtract(const x12::SegmentTable& table,
                              const std::vector<std::size_t>& itemStartIndex, int itemNumber,
                              x12::ItemNumbering numbering) {
  if (table.empty()) return {};
  const std::size_t itemStart =
      itemNumber > 0 ? itemStartRow(table, itemStartIndex, itemNumber, numbering) : kNoRow;
  const std::size_t st = setHeaderRow(table, itemStart);
  const std::size_t isa = envelopeRow(table, st, "ISA");
  const std::size_t gs = envelopeRow(table, st, "GS");

  ExtractWriter out(table.delimiters());
  if (isa != kNoRow) out.segment(table.text(isa));
  if (gs != kNoRow && gs > isa) out.segment(table.text(gs));
  if (st != kNoRow) {
    const std::size_t end = setEndRow(table, st);
    std::size_t segments = 0;  // from the ST on
    auto copy = [&](std::size_t first, std::size_t last) {
      for (std::size_t row = first; row < last; ++row, ++segments) out.segment(table.text(row));
    };
    if (itemNumber == 0) {
      copy(st, end);
    } else {
      // The set's header: everything before its first HL or first numbered row. A cut set
      // numbers its header rows 0 (no item yet), which is no item either.
      std::size_t headerEnd = st + 1;
      while (headerEnd < end && !isHl(table, headerEnd) &&
             itemOf(table, headerEnd, numbering).value_or(0) == 0) {
        ++headerEnd;
      }
      copy(st, headerEnd);
      if (itemStart != kNoRow && itemStart < end) {
        const RowRange loop = providerLoop(table, itemStart, headerEnd - 1);
        if (loop.first != kNoRow) copy(loop.first, loop.end);
        // A later billing provider's loop carries the number of the group before it but belongs
        // to the groups after it.
        const std::size_t first = std::max(itemStart, headerEnd);
        std::size_t last = first;
        while (last < end && carries(table, last, itemNumber, numbering) &&
               (last == first || !isProviderHl(table, last))) {
          ++last;
        }
        copy(first, last);
      }
    }
    out.trailer("SE", std::to_string(segments + 1), table.element(st, 2));
  }
  if (gs != kNoRow && gs > isa) out.trailer("GE", st != kNoRow ? "1" : "0", table.element(gs, 6));
  if (isa != kNoRow) {
    out.trailer("IEA", gs != kNoRow && gs > isa ? "1" : "0", table.element(isa, 13));
  }
  return out.take();
}

std::string writeSingleItemExtract(const std::string& path, std::string_view text,
                                   shell::ReplaceExisting replace) {
  shell::AtomicFileWriter writer(path, replace);
  if (writer.failed()) {
    shell::trace(path + " <ERROR> FC-Create Write #" +
                 shell::traceErrorNumber(writer.errorNumber()));
    return writer.error();
  }
  if (!writer.write(text) || !writer.commit()) {
    shell::trace("Cfile <ERROR> FC-Fwrite #" + shell::traceErrorNumber(writer.errorNumber()));
    return writer.error();
  }
  return {};
}

bool writeSingleItemExtract(const std::string& path, std::string_view text) {
  return writeSingleItemExtract(path, text, shell::ReplaceExisting::Yes).empty();
}

}  // namespace vellumar::claims837
