/*
 * Finds the guide node that describes an envelope segment. The row form reads the interchange
 * version and set kind from the envelope rows above it, then hands them to the identifier form,
 * which searches the set guides for ST and SE and the version's envelope guide for the rest.
 */
#include "app/workbench_envelope_names.h"

#include <algorithm>
#include <optional>

#include "guides/guide_chooser.h"
#include "x12/envelope_index.h"

namespace vellumar::app {

namespace {

// Walks the guide's nodes in order, `endNode()` excluded, and returns the first segment with this
// identifier.
guides::NodeId segmentOfGuide(const guides::Guide& guide, std::string_view identifier) {
  for (guides::NodeId node = guide.firstNode(); node < guide.endNode(); ++node) {
    const guides::Node at(node);
    if (at.isSegment() && at.segment().id() == identifier) return node;
  }
  return guides::kNoNode;
}

// ST and SE as a set guide has them: one of the set's kind first, else the first guide's.
guides::NodeId setEnvelopeSegment(std::string_view identifier, std::string_view setId) {
  guides::NodeId any = guides::kNoNode;
  for (std::size_t index = 0; index < guides::guideCount(); ++index) {
    const guides::Guide guide(static_cast<std::uint32_t>(index));
    if (guide.setId().empty()) continue;  // the envelope's own
    // Once a fallback is held, only guides of the set's own kind are still worth searching. An
    // empty `setId` matches none of them, so the fallback is what comes back.
    if (any != guides::kNoNode && guide.setId() != setId) continue;
    const guides::NodeId node = segmentOfGuide(guide, identifier);
    if (node == guides::kNoNode) continue;
    if (guide.setId() == setId) return node;
    any = node;
  }
  return any;
}

// The row's value in the nearest envelope row at or before it among `starts`.
std::string_view elementOfEnvelope(const x12::SegmentTable& table,
                                   const std::vector<std::size_t>& starts, std::size_t row,
                                   std::size_t element) {
  // `starts` must be ascending. With starts 1 and 40, row 39 reads from row 1 and row 40 from
  // itself; a row before the first start gives an empty view.
  const auto after = std::upper_bound(starts.begin(), starts.end(), row);
  return after == starts.begin() ? std::string_view() : table.element(*(after - 1), element);
}

}  // namespace

guides::NodeId envelopeSegmentNode(std::string_view identifier, std::string_view interchangeVersion,
                                   std::string_view setId) {
  if (identifier == "ST" || identifier == "SE") return setEnvelopeSegment(identifier, setId);
  if (identifier != "ISA" && identifier != "IEA" && identifier != "GS" && identifier != "GE" &&
      identifier != "TA1") {
    return guides::kNoNode;
  }
  // A version without an envelope guide ends in kNoNode, with no other version tried.
  const std::optional<guides::Guide> envelope = guides::envelopeGuide(interchangeVersion);
  return envelope ? segmentOfGuide(*envelope, identifier) : guides::kNoNode;
}

guides::NodeId envelopeSegmentNodeOfRow(const x12::SegmentTable& table, std::size_t row) {
  const x12::EnvelopeIndex& envelopes = table.envelopes();
  const std::string_view identifier = table.identifier(row);
  const std::string_view version = elementOfEnvelope(table, envelopes.isaRows, row, 12);
  const std::string_view setId = identifier == "ST" || identifier == "SE"
                                     ? elementOfEnvelope(table, envelopes.sets, row, 1)
                                     : std::string_view();
  return envelopeSegmentNode(identifier, version, setId);
}

}  // namespace vellumar::app
