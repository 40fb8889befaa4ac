/*
 * Turns a file's messages into numbered lines and, for a chosen one, its segments into lines
 * numbered from 1 again. Both presenters share one read-only set of segments through a shared
 * pointer, so opening a message copies no segment text. Select builds the next presenter on the
 * stack, hands on the date format and shows it; from a message, that next one is the segment view.
 */
#include "app/hl7_message_presenters.h"

#include <utility>

#include "app/hl7_viewer_presenter.h"
#include "hl7/hl7_message_list.h"
#include "hl7/hl7_texts.h"

namespace vellumar::app {

Hl7MessageListPresenter::Hl7MessageListPresenter(ui::Port& port,
                                                 std::shared_ptr<const hl7::Hl7Segments> segments)
    : LinesPresenter(port), m_segments(std::move(segments)) {}

std::string Hl7MessageListPresenter::listHeader() const {
  return hl7::messageListHeading();
}

std::string Hl7MessageListPresenter::line(std::size_t k) const {
  if (k < 1 || k > lineCount()) return {};
  return hl7::messageListLine(k, hl7::summarizeMessage(*m_segments, k));
}

std::vector<std::string> Hl7MessageListPresenter::textAbove() const {
  const std::size_t count = m_segments->messageCount();
  return {std::to_string(count) + (count == 1 ? " message" : " messages")};
}

std::vector<Button> Hl7MessageListPresenter::buttonsAbove() {
  return {{std::string(hl7::kExitButton), [this] { close(); }},
          {std::string(hl7::kSelectButton), [this] { select(); }}};
}

void Hl7MessageListPresenter::select() {
  if (lineCount() == 0) return;
  // Lines and messages are both numbered from 1, so the current line serves as the message number
  // unchanged. The date format has to be set before show, because the segment view opened from
  // there takes it from this presenter.
  Hl7MessagePresenter message(m_port, m_segments, currentLine());
  message.setDateFormat(m_dateFormat);
  m_port.show(message);
}

// m_first is looked up through the member, since the parameter has been moved from by then. This
// needs m_segments to stay declared before m_first.
Hl7MessagePresenter::Hl7MessagePresenter(ui::Port& port,
                                         std::shared_ptr<const hl7::Hl7Segments> segments,
                                         std::size_t message)
    : LinesPresenter(port),
      m_segments(std::move(segments)),
      m_message(message),
      m_first(m_segments->messageFirstSegment(message)) {}

std::string Hl7MessagePresenter::title() const {
  return std::string(hl7::kViewerTitle) + " - Message " + std::to_string(m_message);
}

std::string Hl7MessagePresenter::listHeader() const {
  return std::string(hl7::kListHeading);
}

std::size_t Hl7MessagePresenter::lineCount() const {
  return m_segments->messageSegmentCount(m_message);
}

std::string Hl7MessagePresenter::line(std::size_t k) const {
  if (k < 1 || k > lineCount()) return {};
  return shownSegmentLine(k, m_segments->segment(fileSegment(k)));
}

std::vector<std::string> Hl7MessagePresenter::textAbove() const {
  const hl7::Hl7Delimiters delimiters = m_segments->delimiters(m_first);
  const auto pair = [](const std::string& delimiter, std::string_view name) {
    return "(" + delimiter + ")" + std::string(name);
  };
  return {hl7::messageListHeading(),
          hl7::messageListLine(m_message, hl7::summarizeMessage(*m_segments, m_message)),
          pair(delimiters.field, hl7::kFieldSeparatorLabel),
          pair(delimiters.component, hl7::kComponentSeparatorLabel),
          pair(delimiters.subcomponent, hl7::kSubcomponentSeparatorLabel),
          pair(delimiters.repetition, hl7::kRepetitionSeparatorLabel),
          pair(delimiters.escape, hl7::kEscapeCharacterLabel)};
}

std::vector<Button> Hl7MessagePresenter::buttonsAbove() {
  return {{std::string(hl7::kExitButton), [this] { close(); }},
          {std::string(hl7::kSelectButton), [this] { select(); }}};
}

void Hl7MessagePresenter::select() {
  if (lineCount() == 0) return;
  // The view refers to the segment's text without owning it; m_segments keeps that text alive
  // while the view is shown.
  Hl7SegmentPresenter view = segmentViewOf(m_port, *m_segments, fileSegment(currentLine()));
  view.setDateFormat(m_dateFormat);
  m_port.show(view);
}

}  // namespace vellumar::app
