#pragma once
// Where the file information scan sends its envelope tree: node by node, in the order the scan
// adds them, so a caller can keep the tree (the window) or print it as it comes (the command line).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace vellumar::utilities {

// The nodes a CLM or CLP segment adds all at once: one per field of the segment.
enum class FieldNodes {
  Claim,       // "CLM " + field k for every field k, then a node holding CLM02 alone
  Remittance,  // "CLP " + field k for every field k
};

class InformationSink {
 public:
  // A sink's handle of a node it was given; kNoNode stands for no node.
  using NodeRef = std::uint64_t;
  static constexpr NodeRef kNoNode = std::numeric_limits<NodeRef>::max();

  virtual ~InformationSink() = default;

  // The root node (the file path), given first and once.
  virtual NodeRef addRoot(std::string_view text) = 0;
  // A last child of `parent`; under kNoNode nothing is added and kNoNode comes back.
  virtual NodeRef add(NodeRef parent, std::string_view text) = 0;
  // The field nodes of one segment (its text without the terminator) as last children of
  // `parent`; under kNoNode nothing is added. Field nodes never have children.
  virtual void addFields(NodeRef parent, FieldNodes kind, std::string_view segment,
                         char elementSeparator) = 0;
};

// The text before the fields of a kind: "CLM " or "CLP ".
constexpr std::string_view fieldPrefix(FieldNodes kind) {
  return kind == FieldNodes::Claim ? "CLM " : "CLP ";
}

// Walks the fields of a segment without its terminator: field 1 is the identifier as read,
// field k + 1 element k. Every separator starts one more field, so "A*" has two.
class FieldWalk {
 public:
  FieldWalk(std::string_view segment, char separator) : m_rest(segment), m_separator(separator) {}

  // The next field, false after the last. Fields are short: a plain loop beats a library search.
  bool next(std::string_view& field) {
    if (m_done) return false;
    const char* const begin = m_rest.data();
    const char* const end = begin + m_rest.size();
    const char* at = begin;
    while (at != end && *at != m_separator) ++at;
    field = std::string_view(begin, static_cast<std::size_t>(at - begin));
    if (at == end) {
      m_done = true;
    } else {
      m_rest = std::string_view(at + 1, static_cast<std::size_t>(end - at - 1));
    }
    return true;
  }

 private:
  std::string_view m_rest;
  char m_separator;
  bool m_done = false;
};

}  // namespace vellumar::utilities
