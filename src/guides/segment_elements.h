#pragma once
// A segment's elements as the guide names them: each element, or each component of a composite
// that has a value, with its reference designator, its definition, its value and what a coded
// value means.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

#include "guides/code_meaning.h"
#include "guides/guide.h"
#include "x12/delimiters.h"

namespace vellumar::guides {

struct ElementItem {
  std::string_view ref;   // NM109, CLM05-01; for a segment the guide does not place, NM109 too
  std::string_view name;  // empty where the guide does not name it
  std::string_view value;
  std::string_view meaning;
  std::optional<ElementDef> definition;
  int position = 0;   // from 1
  int component = 0;  // 0: the whole element
};

// Calls visit(const ElementItem&) for each element of `text` (a segment's stored text) in order:
// every element up to the last one present, empty ones too; a composite with a value gives one
// item for each component up to its last. Without a definition the references are built from the
// identifier. The texts an item holds live until visit returns.
template <typename Visit>
void forEachElement(std::string_view identifier, std::string_view text,
                    const x12::Delimiters& delimiters, const std::optional<SegmentDef>& segment,
                    Visit&& visit) {
  char generic[24];
  const int shown = static_cast<int>(identifier.size() > 8 ? 8 : identifier.size());
  auto genericRef = [&](int position, int component) {
    const int written =
        component == 0
            ? std::snprintf(generic, sizeof generic, "%.*s%02d", shown, identifier.data(), position)
            : std::snprintf(generic, sizeof generic, "%.*s%02d-%02d", shown, identifier.data(),
                            position, component);
    return std::string_view(generic, written > 0 ? static_cast<std::size_t>(written) : 0);
  };
  // The definitions come in position order: one cursor walks them beside the elements.
  const std::size_t entries = segment ? segment->entryCount() : 0;
  const data::ElementRecord* defs = segment ? segment->firstEntry() : nullptr;
  std::size_t entry = 0;
  std::size_t at = text.find(delimiters.elementSeparator);
  int position = 0;
  while (at != std::string_view::npos) {
    ++position;
    const std::size_t next = text.find(delimiters.elementSeparator, at + 1);
    const std::string_view value = text.substr(
        at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    at = next;
    while (entry < entries && (defs[entry].component != 0 || defs[entry].position < position)) {
      ++entry;
    }
    std::optional<ElementDef> def;
    if (entry < entries && defs[entry].position == position) def = ElementDef(defs + entry);
    const bool composite = def && def->isComposite();
    const bool split =
        !value.empty() && (composite || (!def && value.find(delimiters.subElementSeparator) !=
                                                     std::string_view::npos));
    if (!split) {
      ElementItem item;
      item.ref = def ? def->ref() : genericRef(position, 0);
      item.name = def ? def->name() : std::string_view();
      item.value = value;
      item.meaning = def && !composite ? codeMeaning(*def, value) : std::string_view();
      item.definition = def;
      item.position = position;
      visit(static_cast<const ElementItem&>(item));
      continue;
    }
    std::size_t begin = 0;
    int component = 0;
    while (true) {
      ++component;
      const std::size_t end = value.find(delimiters.subElementSeparator, begin);
      const std::string_view part =
          value.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
      std::optional<ElementDef> partDef;
      if (composite && component <= def->componentCount() && entry + component < entries) {
        partDef = ElementDef(defs + entry + component);
      }
      ElementItem item;
      item.ref = partDef ? partDef->ref() : genericRef(position, component);
      item.name = partDef ? partDef->name() : std::string_view();
      item.value = part;
      item.meaning = partDef ? codeMeaning(*partDef, part) : std::string_view();
      item.definition = partDef;
      item.position = position;
      item.component = component;
      visit(static_cast<const ElementItem&>(item));
      if (end == std::string_view::npos) break;
      begin = end + 1;
    }
  }
}

}  // namespace vellumar::guides
