#pragma once
// The element list window of one segment and the window showing one element's value, with the
// Select that opens the element window over the list.

#include <cstddef>
#include <string>
#include <string_view>

#include <optional>
#include <vector>

#include "app/lines_presenter.h"
#include "guides/guide.h"
#include "ui/port.h"
#include "x12/delimiters.h"

namespace vellumar::app {

// CTLD39402: the element window, showing one element's value.
class ElementPresenter final : public ui::Presenter {
 public:
  // `segment`: the definition the segment's implementation guide gives it, if any.
  ElementPresenter(std::string identifier, std::string segmentText, std::size_t elementNumber,
                   const x12::Delimiters& delimiters,
                   std::optional<guides::SegmentDef> segment = std::nullopt);

  std::string title() const;  // "Segment " + identifier + " Element " + n
  static std::string_view caption() { return "Current Value:"; }
  std::string_view value() const;
  std::size_t elementNumber() const { return m_elementNumber; }
  // From the guide: the element's reference designator and name ("NM101 Entity Identifier
  // Code"); empty without a guide.
  std::string elementName() const;
  // What the value means: a coded value's meaning, or for a composite one line a component
  // ("CLM05-01 Place of Service Code: 11 = Office"); empty when nothing is known.
  std::string valueMeaning() const;

 private:
  std::string m_identifier;
  std::string m_segmentText;
  std::size_t m_elementNumber;
  x12::Delimiters m_delimiters;
  std::optional<guides::SegmentDef> m_segment;
};

// CTLD39401: the element list window of one segment, one line per element after the identifier.
class ElementListPresenter final : public LinesPresenter {
 public:
  ElementListPresenter(ui::Port& port, std::string identifier, std::string segmentText,
                       const x12::Delimiters& delimiters,
                       std::optional<guides::SegmentDef> segment = std::nullopt);

  static constexpr std::string_view kListHeader = "Line Data";
  std::string title() const override;  // identifier + " Segment "
  std::string listHeader() const override { return std::string(kListHeader); }
  std::size_t lineCount() const override { return m_lineCount; }
  std::string line(std::size_t n) const override;  // n from 1
  // The element's reference designator: the identifier and the two-digit position ("NM103").
  std::string lineToolTip(std::size_t n) const override;
  // The element's name in the segment's guide.
  std::string lineNote(std::size_t n) const override;
  std::vector<Button> buttonsAbove() override;
  void activate() override { select(); }

  // Select: shows the element window of the current line's element.
  void select();

  const std::string& identifier() const { return m_identifier; }

 private:
  std::string m_identifier;
  std::string m_segmentText;
  x12::Delimiters m_delimiters;
  std::size_t m_lineCount;
  std::optional<guides::SegmentDef> m_segment;
};

}  // namespace vellumar::app
