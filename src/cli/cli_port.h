#pragma once
// The command line's face of the UI port: every question of the load flow and of the viewers is
// answered from the flags, never from a terminal; a question without an answer ends the command
// with a message naming the flag that answers it.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/services.h"
#include "cli/terminal_meter.h"
#include "ui/port.h"

namespace vellumar::cli {

// A question beyond the load flow's (the map wizard's): a yes/no question, or a prompt whose
// title is its text; `id` says which it is.
struct Question {
  bool yesNo = true;
  ui::Question id = ui::Question::Other;
  std::string_view title;
  std::string_view text;
};

// The flags that answer the load flow's and the viewers' questions.
struct Answers {
  std::optional<std::size_t> interchange;
  std::optional<std::size_t> set;
  bool merge = false;
  bool nonStandard = false;
  bool yes = false;     // replace an existing file
  std::string printTo;  // the PDF the printer destination writes to
  // A command's own answers ("yes", "no" or the prompt's text); absent leaves the question to the
  // rules above. It may throw MissingAnswer naming the flag that answers the question.
  std::function<std::optional<std::string>(const Question& question)> answer;
};

// Thrown when a question has no answer among the flags; carries the message and the exit code.
class MissingAnswer : public std::runtime_error {
 public:
  MissingAnswer(const std::string& message, int exitCode)
      : std::runtime_error(message), m_exitCode(exitCode) {}
  int exitCode() const { return m_exitCode; }

 private:
  int m_exitCode;
};

class CliPort final : public ui::Port {
 public:
  CliPort(Answers answers, const Services& services);

  using ui::Port::askYesNo;
  ui::Answer askYesNo(ui::Question question, std::string_view title, std::string_view text,
                      ui::DefaultButton defaultButton) override;
  // Messages are the command's errors: one line on stderr.
  void showMessage(std::string_view title, std::string_view text) override;
  void showStatus(std::string_view text) override;
  void showTimedMessage(std::string_view, std::string_view, std::chrono::milliseconds) override {}

  std::optional<std::string> chooseFileToOpen(const ui::FileDialog& dialog) override;
  std::optional<std::string> chooseFileToSave(const ui::FileDialog& dialog) override;
  ui::Destination chooseDestination() override;
  using ui::Port::promptText;
  std::optional<std::string> promptText(ui::Question question, std::string_view title,
                                        std::string_view initial, int maxLength) override;
  std::optional<long long> promptNumber(std::string_view title, long long initial) override;

  ui::ProgressMeter& meter() override;

  void setClipboardText(std::string_view text) override;
  std::unique_ptr<ui::PageSink> beginPrintJob(std::string_view title, ui::Orientation orientation,
                                              const ui::PageGrid& grid) override;
  std::unique_ptr<ui::PdfDocument> beginPdf(const std::string& path) override;

  bool openInTextEditor(const std::string& path) override;
  bool openInBrowser(const std::string& url) override;
  bool openDocument(const std::string& path) override;

  // Answers the interchange and set selections from --interchange and --set.
  void show(ui::Presenter& presenter) override;

  // Whether a message was shown: the command has failed even if the flow went on.
  bool reportedError() const { return m_reportedError; }
  // Whether the print destination opened a PDF that could not be written.
  bool printFailed() const { return m_printFailed; }

 private:
  Answers m_answers;
  const Services& m_services;
  TerminalMeter m_terminalMeter;
  ui::ProgressMeter* m_meter;
  std::size_t m_interchangeSelections = 0;
  std::size_t m_setSelections = 0;
  bool m_reportedError = false;
  bool m_printFailed = false;
};

}  // namespace vellumar::cli
