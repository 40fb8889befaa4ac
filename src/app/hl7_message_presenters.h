#pragma once
// The HL7 message list (one line per message: date, type, control id, patient) and one message's
// segments, whose Select opens the segment view of the message's own delimiters and version.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/lines_presenter.h"
#include "hl7/hl7_file.h"
#include "shell/app_state.h"

namespace vellumar::app {

inline constexpr std::string_view kMessagesButton = "Messages";
inline constexpr std::string_view kMessageListTitle = "HL7 Messages";

// Every message of a file, numbered from 1.
class Hl7MessageListPresenter final : public LinesPresenter {
 public:
  Hl7MessageListPresenter(ui::Port& port, std::shared_ptr<const hl7::Hl7Segments> segments);

  std::string title() const override { return std::string(kMessageListTitle); }
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_segments->messageCount(); }
  std::string line(std::size_t k) const override;
  std::vector<std::string> textAbove() const override;
  std::vector<Button> buttonsAbove() override;
  void activate() override { select(); }

  // Select: the current message's segments, shown modally.
  void select();
  void setDateFormat(const shell::DateFormat* format) { m_dateFormat = format; }

 private:
  std::shared_ptr<const hl7::Hl7Segments> m_segments;
  const shell::DateFormat* m_dateFormat = nullptr;
};

// The segments of one message, numbered within it.
class Hl7MessagePresenter final : public LinesPresenter {
 public:
  Hl7MessagePresenter(ui::Port& port, std::shared_ptr<const hl7::Hl7Segments> segments,
                      std::size_t message);

  std::string title() const override;
  std::string listHeader() const override;
  std::size_t lineCount() const override;
  // k, ">" and the message's segment k.
  std::string line(std::size_t k) const override;
  // The message's line of the list, then its delimiters as the viewer shows a file's.
  std::vector<std::string> textAbove() const override;
  std::vector<Button> buttonsAbove() override;
  void activate() override { select(); }

  // Select: the segment view of the current segment.
  void select();
  std::size_t message() const { return m_message; }
  // The file's segment number of the message's segment k.
  std::size_t fileSegment(std::size_t k) const { return m_first + k - 1; }
  void setDateFormat(const shell::DateFormat* format) { m_dateFormat = format; }

 private:
  std::shared_ptr<const hl7::Hl7Segments> m_segments;
  std::size_t m_message;
  std::size_t m_first;
  const shell::DateFormat* m_dateFormat = nullptr;
};

}  // namespace vellumar::app
