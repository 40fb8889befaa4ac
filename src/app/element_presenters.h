#pragma once
// The element list window of one segment and the window showing one element's value, with the
// Select that opens the element window over the list.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/lines_presenter.h"
#include "ui/port.h"
#include "x12/delimiters.h"

namespace vellumar::app {

// CTLD39402: the element window, showing one element's value.
class ElementPresenter final : public ui::Presenter {
 public:
  ElementPresenter(std::string identifier, std::string segmentText, std::size_t elementNumber,
                   const x12::Delimiters& delimiters);

  std::string title() const;  // "Segment " + identifier + " Element " + n
  static std::string_view caption() { return "Current Value:"; }
  std::string_view value() const;
  std::size_t elementNumber() const { return m_elementNumber; }

 private:
  std::string m_identifier;
  std::string m_segmentText;
  std::size_t m_elementNumber;
  x12::Delimiters m_delimiters;
};

// CTLD39401: the element list window of one segment, one line per element after the identifier.
class ElementListPresenter final : public LinesPresenter {
 public:
  ElementListPresenter(ui::Port& port, std::string identifier, std::string segmentText,
                       const x12::Delimiters& delimiters);

  static constexpr std::string_view kListHeader = "Line Data";
  std::string title() const override;  // identifier + " Segment "
  std::string listHeader() const override { return std::string(kListHeader); }
  std::size_t lineCount() const override { return m_lineCount; }
  std::string line(std::size_t n) const override;  // n from 1
  // The element's reference designator: the identifier and the two-digit position ("NM103").
  std::string lineToolTip(std::size_t n) const override;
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
};

}  // namespace vellumar::app
