#pragma once
// The element list of one segment and the window showing one element's value: their lines,
// titles and the Select that opens the element window over the list.

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/port.h"
#include "x12/delimiters.h"

namespace vellumar::x12 {

// Components of an element: 1 + the sub-element separators among all its characters but the last.
std::size_t componentCount(std::string_view element, char subElementSeparator);

// CTL39401A: "Element " + n in two characters + " = " + the element; a composite element shows
// its component count and " Subelements " before its text.
std::string elementLine(std::string_view segmentText, std::size_t n, const Delimiters& delimiters);

// CTLD39402: the element window, showing one element's value.
class ElementPresenter final : public ui::Presenter {
 public:
  ElementPresenter(std::string identifier, std::string segmentText, std::size_t elementNumber,
                   const Delimiters& delimiters);

  std::string title() const;  // "Segment " + identifier + " Element " + n
  static std::string_view caption() { return "Current Value:"; }
  std::string_view value() const;
  std::size_t elementNumber() const { return m_elementNumber; }

 private:
  std::string m_identifier;
  std::string m_segmentText;
  std::size_t m_elementNumber;
  Delimiters m_delimiters;
};

// CTLD39401: the element list window of one segment, one line per element after the identifier.
class ElementListPresenter final : public ui::Presenter {
 public:
  ElementListPresenter(ui::Port& port, std::string identifier, std::string segmentText,
                       const Delimiters& delimiters);

  std::string title() const;  // identifier + " Segment "
  static std::string_view listHeader() { return "Line Data"; }
  std::size_t lineCount() const { return m_lineCount; }
  std::string line(std::size_t n) const;  // n from 1

  std::size_t currentLine() const { return m_currentLine; }
  void setCurrentLine(std::size_t n);

  // Select: shows the element window of the current line's element.
  void select();

  const std::string& identifier() const { return m_identifier; }

 private:
  ui::Port& m_port;
  std::string m_identifier;
  std::string m_segmentText;
  Delimiters m_delimiters;
  std::size_t m_lineCount;
  std::size_t m_currentLine = 1;
};

}  // namespace vellumar::x12
