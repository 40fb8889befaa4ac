#include "guides/table_walk.h"

#include <algorithm>
#include <vector>

#include "x12/envelope_index.h"
#include "x12/segment_table.h"

namespace vellumar::guides {
namespace {

// Identifiers compared character by character: the walk asks of every row.
constexpr bool is(std::string_view id, std::string_view wanted) {
  if (id.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (id[i] != wanted[i]) return false;
  }
  return true;
}

bool isEnvelopeIdentifier(std::string_view id) {
  switch (id.size()) {
    case 2:
      return is(id, "GS") || is(id, "GE");
    case 3:
      return is(id, "ISA") || is(id, "IEA") || is(id, "TA1");
    default:
      return false;
  }
}

}  // namespace

TableWalker::TableWalker(const x12::SegmentTable& table, std::size_t firstRow)
    : m_table(table), m_row(firstRow == 0 ? 1 : firstRow) {
  const x12::EnvelopeIndex& envelopes = table.envelopes();
  auto isa = std::upper_bound(envelopes.isaRows.begin(), envelopes.isaRows.end(), m_row);
  std::string_view version;
  if (isa != envelopes.isaRows.begin()) version = table.element(*(isa - 1), 12);
  useEnvelopeOf(version);
  // A walk that begins inside an interchange is where a GS has just been read.
  if (m_envelope && isa != envelopes.isaRows.begin() && *(isa - 1) < m_row) {
    m_envelope->resumeAtGroup();
  }
}

void TableWalker::useEnvelopeOf(std::string_view interchangeVersion) {
  const std::optional<Guide> guide = envelopeGuide(interchangeVersion);
  if (!guide) {
    m_envelope.reset();
  } else if (!m_envelope || !(m_envelope->guide() == *guide)) {
    m_envelope.emplace(*guide);
  }
}

void TableWalker::beginSet(std::size_t row) {
  m_choice = chooseGuide(guideKeyForSet(m_table, row));
  m_inSet = true;
  if (!m_choice.guide) {
    m_set.reset();
    return;
  }
  if (!m_set || !(m_set->guide() == *m_choice.guide)) m_set.emplace(*m_choice.guide);
  m_set->resumeAtGroup();
}

RowPlace TableWalker::next() {
  const std::size_t row = m_row++;
  if (row > m_table.rowCount()) return {};
  const std::string_view id = m_table.identifier(row);
  // Each place is made where it is returned: a copy of it would wait on the stores that made it.
  bool setStart = false;
  if (is(id, "ST")) {
    beginSet(row);
    setStart = true;
  } else if (isEnvelopeIdentifier(id)) {
    m_inSet = false;
    if (is(id, "ISA")) useEnvelopeOf(m_table.element(row, 12));
    if (!m_envelope) return {};
    return RowPlace{m_envelope->guide(),
                    m_envelope->place(id, m_table.text(row), m_table.delimiters()), false};
  }
  if (!m_inSet) {
    // Between sets: what the envelope holds (nothing but its own segments, so it is not placed).
    if (!m_envelope) return {};
    return RowPlace{m_envelope->guide(),
                    m_envelope->place(id, m_table.text(row), m_table.delimiters()), false};
  }
  if (is(id, "SE")) m_inSet = false;
  if (!m_set) return RowPlace{std::nullopt, SegmentPlace{}, setStart};
  return RowPlace{m_set->guide(), m_set->place(id, m_table.text(row), m_table.delimiters()),
                  setStart};
}

std::vector<std::size_t> walkPartStarts(const x12::SegmentTable& table, std::size_t parts) {
  std::vector<std::size_t> starts{1};
  const std::vector<std::size_t>& sets = table.envelopes().sets;
  if (parts <= 1 || sets.size() < 2) return starts;
  const std::size_t rows = table.rowCount();
  // Parts of about equal rows: the first ST at or after each share's first row.
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t wanted = rows / parts * k;
    auto at = std::lower_bound(sets.begin(), sets.end(), wanted);
    if (at == sets.end()) break;
    if (*at > starts.back()) starts.push_back(*at);
  }
  return starts;
}

}  // namespace vellumar::guides
