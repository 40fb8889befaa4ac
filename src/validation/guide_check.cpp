/*
 * Checks one transaction set against the implementation guide chosen for its GS08. addGuideErrors
 * picks the guide, lets SetWalk place the rows from the ST to the last one, and finally compares
 * the HL04 codes with the hierarchy. During the walk the guide walker returns a place for each row
 * and calls back when something required was passed over; both paths append to the set's errors.
 * GuideKnowledge caches the identifiers of each guide under a lock. loopOfRow repeats the walk
 * without an observer to find the loop of a single row.
 */
#include "validation/guide_check.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "guides/guide_chooser.h"
#include "guides/guide_walk.h"
#include "validation/element_check.h"
#include "validation/segment_syntax.h"

namespace vellumar::validation {
namespace {

using guides::Node;
using guides::NodeId;

// The loop identifier an acknowledgement names: a loop of the guide, not an envelope or table.
std::string_view loopId(NodeId loop) {
  // The empty result is passed on as an error's loop, where it means that no loop is named.
  if (loop == guides::kNoNode) return {};
  const Node node(loop);
  if (!node.isLoop() || node.loop().kind() != guides::LoopKind::kLoop) return {};
  return node.loop().id();
}

// The segment that opens a loop: its first child (a table wrapper's first segment inside).
NodeId openingSegment(NodeId loop) {
  // Goes down through first children until a segment is reached. A loop without children gives
  // kNoNode, which the caller has to test for.
  NodeId node = loop;
  while (node != guides::kNoNode && Node(node).isLoop()) node = Node(node).firstChild();
  return node;
}

bool isEnvelopeTrailer(std::string_view id) {
  return id == "SE" || id == "GE" || id == "IEA";
}

// Walks one set and is its own observer. It keeps references to the input, the knowledge and the
// set, so these must outlive it. The current row is shared through m_row between run and the
// callback.
class SetWalk final : public guides::WalkObserver {
 public:
  SetWalk(const GuideCheckInput& input, GuideKnowledge& knowledge, SetResult& set,
          guides::Guide guide)
      : m_input(input),
        m_knowledge(knowledge),
        m_set(set),
        m_guide(guide),
        m_elements{input.table, input.implementationCodes, input.repetitionSeparator, input.rules} {
  }

  void run() {
    const x12::SegmentTable& table = m_input.table;
    // The errors found before the walk (envelope, balancing) take the loop the walk finds; the
    // walk appends to the errors, so they are named by index, in row order.
    std::vector<std::size_t> earlier;
    for (std::size_t i = 0; i < m_set.errors.size(); ++i) {
      if (m_set.errors[i].loop.empty()) earlier.push_back(i);
    }
    // Stable, so that errors of the same row keep the order in which they were found.
    std::stable_sort(earlier.begin(), earlier.end(), [this](std::size_t a, std::size_t b) {
      return m_set.errors[a].row < m_set.errors[b].row;
    });
    std::size_t nextIndex = 0;
    guides::GuideWalker walker(m_guide, this);
    // The first row placed is the ST, with no ISA or GS before it, so the walker must be set to
    // the group level before any row is given to it.
    walker.resumeAtGroup();
    for (m_row = m_set.stRow; m_row <= m_set.lastRow; ++m_row) {
      const guides::SegmentPlace place = walker.placeRow(table, m_row);
      // Rows and sorted errors advance together. An error whose row lies before the current one is
      // stepped over without a loop, so that it cannot hold up those behind it. With errors in
      // rows 5, 5 and 8, row 5 settles two and row 8 the third.
      for (; nextIndex < earlier.size() && m_set.errors[earlier[nextIndex]].row <= m_row;
           ++nextIndex) {
        ValidationError& error = m_set.errors[earlier[nextIndex]];
        if (error.row == m_row) error.loop = std::string(loopId(place.loop));
      }
      if (!place.placed()) {
        unplaced(place);
        continue;
      }
      placed(place);
    }
    // The loop leaves m_row one past the end. It is set back because finish may still report
    // missing parts, and missingRequired takes row and position from m_row.
    m_row = m_set.lastRow;
    walker.finish();
  }

  void missingRequired(NodeId node, NodeId loop) override {
    const Node missing(node);
    // The trailers and envelopes are the envelope check's: a set walked alone never sees them.
    if (missing.isLoop() ? missing.loop().kind() == guides::LoopKind::kExplicit
                         : isEnvelopeTrailer(missing.segment().id())) {
      return;
    }
    // Row and position are those of the segment at which the gap was noticed, while the identifier
    // is replaced below by that of the missing segment.
    ValidationError error = segmentError("3", "");
    if (missing.isLoop()) {
      // A missing loop is reported under the segment that would have opened it, or under the
      // loop's own identifier when it has none.
      const NodeId opener = openingSegment(node);
      error.segment = opener == guides::kNoNode ? std::string(missing.loop().id())
                                                : std::string(Node(opener).segment().id());
      error.loop = std::string(loopId(node));
      error.text = "The required loop " + std::string(missing.loop().id()) + " (" +
                   std::string(missing.loop().name()) + ") is missing before this segment";
    } else {
      error.segment = std::string(missing.segment().id());
      error.loop = std::string(loopId(loop));
      error.text = "The required segment " + error.segment + " (" +
                   std::string(missing.segment().name()) + ")" +
                   (error.loop.empty() ? std::string() : " of loop " + error.loop) +
                   " is missing before this segment";
    }
    // At the SE the gap may be anywhere in the set, so the ending is exchanged: "... is missing
    // before this segment" becomes "... is missing from the set". Both texts above must therefore
    // end in exactly these words.
    if (m_row == m_set.lastRow && m_set.seRow == m_row) {
      error.text.replace(error.text.size() - std::string_view("before this segment").size(),
                         std::string_view::npos, "from the set");
    }
    m_set.errors.push_back(std::move(error));
  }

 private:
  ValidationError segmentError(const char* code, std::string text) const {
    ValidationError error;
    error.level = ErrorLevel::Segment;
    error.row = m_row;
    // Counted from 1 at the ST, as in the envelope findings.
    error.position = m_row - m_set.stRow + 1;
    error.segment = std::string(m_input.table.identifier(m_row));
    error.code = code;
    error.text = std::move(text);
    return error;
  }

  void unplaced(const guides::SegmentPlace& place) {
    const std::string_view id = m_input.table.identifier(m_row);
    // An identifier X12 cannot have is said by the syntax check already.
    if (!isSegmentIdentifier(id)) return;
    // The whole guide is searched, not just the loop the walk stands in: an identifier found in
    // any loop gives code 2, one found nowhere code 1.
    const bool known = m_knowledge.knows(m_guide.index(), id);
    ValidationError error = segmentError(
        known ? "2" : "1", known ? "The guide has no place for a " + std::string(id) +
                                       " segment here; it belongs elsewhere in the set"
                                 : "The guide has no " + std::string(id) + " segment at all");
    error.loop = std::string(loopId(place.loop));
    m_set.errors.push_back(std::move(error));
  }

  // The checks do not exclude one another: one segment may be out of order, not used and once too
  // many, and its elements are still checked at the end.
  void placed(const guides::SegmentPlace& place) {
    const guides::SegmentDef segment = Node(place.segment).segment();
    const std::string_view loop = loopId(place.loop);
    // Most segments are right: their name is only put together for an error.
    const auto add = [&](const char* code, std::string_view what) {
      ValidationError error =
          segmentError(code, std::string(segment.id()) + " (" + std::string(segment.name()) + ")" +
                                 std::string(what));
      error.loop = std::string(loop);
      m_set.errors.push_back(std::move(error));
    };
    // Namesakes at one position of the standard (AMT*D, AMT*F5 ...) may come in any order.
    if (place.outOfOrder) {
      const bool samePosition = m_lastSegment != guides::kNoNode &&
                                Node(m_lastSegment).segment().id() == segment.id() &&
                                Node(m_lastSegment).segment().position() == segment.position();
      if (!samePosition) add("7", " comes after segments the guide puts after it");
    }
    // Set after the order test, which would otherwise compare the segment with itself. Rows
    // without a place leave it unchanged.
    m_lastSegment = place.segment;
    if (segment.usage() == guides::Usage::kNotUsed) {
      add("2", " is not used in this set and must be left out");
    }
    // Equality instead of "greater than" reports an excess once: with a maximum of 2 the third use
    // is an error, and the fourth adds no other. A maximum of 0 sets no limit.
    if (segment.maxUse() != 0 && place.occurrence == segment.maxUse() + 1) {
      add("5", " is used more than the " + std::to_string(segment.maxUse()) +
                   " times its guide allows here");
    }
    // Looked at on the opening segment alone, so the other segments of a surplus iteration do not
    // repeat the error. As above, with 10 repeats allowed just the eleventh is reported.
    if (place.opensLoop && place.loop != guides::kNoNode && Node(place.loop).isLoop()) {
      const guides::LoopDef definition = Node(place.loop).loop();
      if (definition.repeat() != 0 && place.loopIteration == definition.repeat() + 1) {
        ValidationError error =
            segmentError("4", "Loop " + std::string(definition.id()) + " (" +
                                  std::string(definition.name()) + ") repeats more than the " +
                                  std::to_string(definition.repeat()) + " times its guide allows");
        error.loop = std::string(loop);
        m_set.errors.push_back(std::move(error));
      }
    }
    checkElements(m_elements, m_row, m_row - m_set.stRow + 1, segment, loop, m_set.errors);
  }

  const GuideCheckInput& m_input;
  GuideKnowledge& m_knowledge;
  SetResult& m_set;
  guides::Guide m_guide;
  ElementCheckContext m_elements;
  // The row being placed. It must be right before the walker is called, since missingRequired may
  // run inside that call.
  std::size_t m_row = 0;
  NodeId m_lastSegment = guides::kNoNode;
};

// HL04 says whether an HL has children: 1 when a later HL names it as parent, 0 when none does.
void checkHierarchyChildCodes(const x12::SegmentTable& table, SetResult& set) {
  struct Level {
    std::size_t row;
    std::string_view childCode;
    bool hasChildren = false;
  };
  std::unordered_map<std::string_view, Level> levels;
  // Identifiers in the order they first appear, because the map has no order of its own and the
  // errors should follow the rows.
  std::vector<std::string_view> order;
  for (std::size_t row = set.stRow; row <= set.lastRow; ++row) {
    if (table.identifier(row) != "HL") continue;
    const std::string_view id = table.element(row, 1);
    const std::string_view parent = table.element(row, 2);
    if (!parent.empty()) {
      // The parent is looked up before this HL is entered, so an HL that names itself does not
      // become its own child, and a parent that comes later is not found.
      if (auto found = levels.find(parent); found != levels.end()) found->second.hasChildren = true;
    }
    // With a repeated HL01 the first one stays: later children count for it, and the HL04 of the
    // repeat is not judged.
    if (levels.emplace(id, Level{row, table.element(row, 4)}).second) order.push_back(id);
  }
  for (std::string_view id : order) {
    const Level& level = levels.at(id);
    const bool says = level.childCode == "1";
    // Values other than 0 and 1 make no statement that could be compared with the hierarchy, so
    // they are passed over. For HL*1**20*1 followed by HL*2*1*22*0 both codes agree with what was
    // found.
    if (level.childCode.empty() || (level.childCode != "0" && !says)) continue;
    if (says == level.hasChildren) continue;
    ValidationError error;
    error.level = ErrorLevel::Element;
    error.row = level.row;
    error.position = level.row - set.stRow + 1;
    error.segment = "HL";
    error.element = "HL04";
    error.elementPosition = 4;
    error.dataElement = "736";
    error.code = "7";
    error.value = std::string(level.childCode);
    error.text = says ? "HL04 says this level has levels below it, but no later HL names it as "
                        "its parent"
                      : "HL04 says this level has no levels below it, but a later HL names it as "
                        "its parent";
    set.errors.push_back(std::move(error));
  }
}

}  // namespace

// The views own no text, so the guide data they point into must live as long as this cache.
struct GuideKnowledge::Known {
  std::mutex mutex;
  std::unordered_map<std::uint32_t, std::vector<std::string_view>> identifiers;  // sorted
};

GuideKnowledge::GuideKnowledge() : m_known(std::make_unique<Known>()) {}
// Defined here, where Known is complete, as the unique_ptr needs the full type to delete it.
GuideKnowledge::~GuideKnowledge() = default;

bool GuideKnowledge::knows(std::uint32_t guide, std::string_view identifier) {
  // Held over both the building and the search, so that threads asking for the same guide at once
  // build its list a single time.
  std::lock_guard lock(m_known->mutex);
  auto found = m_known->identifiers.find(guide);
  if (found == m_known->identifiers.end()) {
    const guides::Guide model(guide);
    std::vector<std::string_view> ids;
    for (NodeId node = model.firstNode(); node < model.endNode(); ++node) {
      if (Node(node).isSegment()) ids.push_back(Node(node).segment().id());
    }
    // Sorting has to come before unique, which removes neighbours only, and the binary search
    // below depends on it too.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    found = m_known->identifiers.emplace(guide, std::move(ids)).first;
  }
  return std::binary_search(found->second.begin(), found->second.end(), identifier);
}

// The guide number of a GS08: 005010X222 of 005010X222A1; empty when it names none.
std::string_view guideNumber(std::string_view release) {
  const std::size_t x = release.find('X');
  // The X and three more characters are required: "005010X222A1" has its X at index 6 and is cut
  // to 10 characters, while "005010X2" is too short and gives an empty view.
  if (x == std::string_view::npos || x + 4 > release.size()) return {};
  return release.substr(0, x + 4);
}

void addGuideErrors(const GuideCheckInput& input, GuideKnowledge& knowledge, SetResult& set) {
  const guides::GuideKey key = guides::guideKeyForSet(input.table, set.stRow);
  const guides::GuideChoice choice = guides::chooseGuide(key);
  // A near guide of another number holds another transaction's rules (the institutional claim's
  // for a dental one) and would reject what the set's own guide allows; only the errata of one
  // guide (X222, X222A1) are close enough to judge by.
  const bool judgedByAnother =
      choice.guide && choice.nearest &&
      (guideNumber(key.release).empty() || guideNumber(key.release) != guideNumber(choice.release));
  if (!choice.guide || judgedByAnother) {
    // The set's guide name is not set on this path, and loopOfRow reads an empty name as "not
    // judged by a guide".
    set.note = "no implementation guide for GS08 " +
               std::string(input.version.empty() ? std::string_view("(none)") : input.version) +
               "; syntax and envelopes checked";
    return;
  }
  set.guide = std::string(choice.guide->name());
  if (choice.nearest) set.note = choice.note;
  // The walk comes first, so the HL04 errors follow those of the segments in the set's list.
  SetWalk(input, knowledge, set, *choice.guide).run();
  checkHierarchyChildCodes(input.table, set);
}

std::string loopOfRow(const x12::SegmentTable& table, const SetResult& set, std::size_t row) {
  // A guide name was stored only after addGuideErrors accepted the choice, so the choice below
  // need not be judged again.
  if (set.guide.empty() || row < set.stRow || row > set.lastRow) return {};
  const guides::GuideChoice choice = guides::chooseGuide(guides::guideKeyForSet(table, set.stRow));
  if (!choice.guide) return {};
  guides::GuideWalker walker(*choice.guide);
  walker.resumeAtGroup();
  guides::SegmentPlace place;
  // A place depends on the rows before it, so the walk starts at the ST each time and keeps the
  // last place. The cost grows with the row's distance from the ST, which matters when many rows
  // are asked for.
  for (std::size_t at = set.stRow; at <= row; ++at) place = walker.placeRow(table, at);
  return std::string(loopId(place.loop));
}

}  // namespace vellumar::validation
