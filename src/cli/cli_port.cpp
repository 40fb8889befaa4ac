/*
 * Answers the UI port's questions from the command's flags, and turns a question that no flag
 * answers into a thrown MissingAnswer with a message and an exit code. Yes/no questions and text
 * prompts go to the command's own callback first, and only then to the fixed rules here. Shown
 * messages and failed print jobs are printed at once and also remembered in two booleans, so a
 * flow that goes on can still be reported as failed. Selection windows are answered on their first
 * showing and exited on later ones.
 */
#include "cli/cli_port.h"

#include <unistd.h>

#include "app/batch_selection_presenter.h"
#include "cli/output.h"

namespace vellumar::cli {
namespace {

// Where stderr is not a terminal, a redrawn percentage would only litter a log.
class SilentMeter final : public ui::ProgressMeter {
 public:
  void open(std::string_view, std::string_view) override {}
  void setPercent(int) override {}
  void setMessage(std::string_view) override {}
  void close() override {}
};

SilentMeter& silentMeter() {
  static SilentMeter meter;
  return meter;
}

// Picks line k of a selection window, or says that there is no such line.
void choose(app::BatchSelectionPresenter& selection, std::size_t k, std::string_view what) {
  // Lines count from 1, so 0 is refused too. With three sets and k = 5 the message reads "there is
  // no set 5 (the interchange holds 3; choose --set 1..3)".
  if (k < 1 || k > selection.choiceCount()) {
    throw MissingAnswer("there is no " + std::string(what) + " " + std::to_string(k) + " (the " +
                            (what == "set" ? "interchange" : "file") + " holds " +
                            std::to_string(selection.lineCount()) + "; choose --" +
                            std::string(what) + " 1.." + std::to_string(selection.lineCount()) +
                            ")",
                        kUsage);
  }
  // select() takes no line, so the line must be made current first.
  selection.setCurrentLine(k);
  selection.select();
}

}  // namespace

// The meter is chosen once, here. m_meter may point at this object's own m_terminalMeter, so a
// copied port would point into the original; services is kept by reference and must outlive the
// port.
CliPort::CliPort(Answers answers, const Services& services)
    : m_answers(std::move(answers)),
      m_services(services),
      m_meter(::isatty(STDERR_FILENO) ? static_cast<ui::ProgressMeter*>(&m_terminalMeter)
                                      : &silentMeter()) {}

ui::Answer CliPort::askYesNo(ui::Question question, std::string_view title, std::string_view text,
                             ui::DefaultButton) {
  if (m_answers.answer) {
    if (const auto answer = m_answers.answer(Question{true, question, title, text})) {
      // Exactly "yes" means Yes; every other text the callback returns means No.
      return *answer == "yes" ? ui::Answer::Yes : ui::Answer::No;
    }
  }
  switch (question) {
    case ui::Question::SetsOneByOne:
      // --merge is looked at first, so it wins when --set is given as well.
      if (m_answers.merge) return ui::Answer::No;
      if (m_answers.set) return ui::Answer::Yes;
      throw MissingAnswer("holds several sets; choose --set K or --merge", kUsage);
    case ui::Question::NonStandardFile:
      if (m_answers.nonStandard) return ui::Answer::Yes;
      // Carries kNotX12 instead of kUsage, so the exit code tells an unsuitable file from a
      // missing flag.
      throw MissingAnswer(
          "does not begin with an ISA interchange header; use --non-standard to read it from the "
          "first ISA found",
          kNotX12);
    case ui::Question::NonStandardInEditor:
      return ui::Answer::No;  // a command never hands its file to an editor
    default:
      break;
  }
  // Any question without a case above ends here, so --yes also answers a newly added one until it
  // gets its own case.
  if (m_answers.yes) return ui::Answer::Yes;
  throw MissingAnswer(std::string(text) + " (answer with --yes)", kUsage);
}

void CliPort::showMessage(std::string_view, std::string_view text) {
  m_reportedError = true;
  printError(text);
}

void CliPort::showStatus(std::string_view text) {
  // Leaves m_reportedError alone: a warning by itself does not mark the command as failed.
  printError("warning: " + std::string(text));
}

std::optional<std::string> CliPort::chooseFileToOpen(const ui::FileDialog& dialog) {
  throw MissingAnswer("the command needs a file to open (" + dialog.title + ")", kUsage);
}

std::optional<std::string> CliPort::chooseFileToSave(const ui::FileDialog& dialog) {
  throw MissingAnswer("the command needs a file to write (" + dialog.title + "); use -o", kUsage);
}

ui::Destination CliPort::chooseDestination() {
  // The same test opens beginPrintJob, so without --print-to neither function starts a print.
  if (m_answers.printTo.empty()) return ui::Destination::Cancelled;
  return ui::Destination::Printer;
}

std::optional<std::string> CliPort::promptText(ui::Question question, std::string_view title,
                                               std::string_view, int) {
  if (m_answers.answer) {
    if (auto answer = m_answers.answer(Question{false, question, title, title})) return answer;
  }
  throw MissingAnswer("the command line cannot answer \"" + std::string(title) + "\"", kUsage);
}

std::optional<long long> CliPort::promptNumber(std::string_view title, long long) {
  throw MissingAnswer("the command line cannot answer \"" + std::string(title) + "\"", kUsage);
}

ui::ProgressMeter& CliPort::meter() {
  return *m_meter;
}

void CliPort::setClipboardText(std::string_view) {}

std::unique_ptr<ui::PageSink> CliPort::beginPrintJob(std::string_view, ui::Orientation orientation,
                                                     const ui::PageGrid& grid) {
  if (m_answers.printTo.empty()) return nullptr;
  if (!m_services.makePdfSink) {
    throw MissingAnswer("--print-to: this build of vellumar has no PDF writer", kFailure);
  }
  // A PDF that cannot be written fails the command, whenever the writer finds out.
  auto sink = m_services.makePdfSink(
      m_answers.printTo, orientation, grid,
      m_answers.yes ? shell::ReplaceExisting::Yes : shell::ReplaceExisting::No,
      [this](const std::string& error) {
        // This may run after beginPrintJob has returned, and it captures this, so the port must
        // outlive the sink.
        m_printFailed = true;
        printError(error);
      });
  // If the error callback has already run, its reason is printed; this line covers a null sink
  // that came without one.
  if (!sink && !m_printFailed) {
    m_printFailed = true;
    printError(m_answers.printTo + ": cannot be written");
  }
  return sink;
}

std::unique_ptr<ui::PdfDocument> CliPort::beginPdf(const std::string& path) {
  if (!m_services.makePdfDocument) {
    throw MissingAnswer("PDF: this build of vellumar has no PDF writer", kFailure);
  }
  return m_services.makePdfDocument(path);
}

bool CliPort::openInTextEditor(const std::string&) {
  return false;
}

bool CliPort::openInBrowser(const std::string&) {
  return false;
}

bool CliPort::openDocument(const std::string&) {
  return false;
}

void CliPort::show(ui::Presenter& presenter) {
  if (auto* interchanges = dynamic_cast<app::InterchangeSelectionPresenter*>(&presenter)) {
    // The desktop offers the choice again after each pass; one answer is one pass.
    if (++m_interchangeSelections > 1) return interchanges->exit();
    if (!m_answers.interchange) {
      throw MissingAnswer("holds " + std::to_string(interchanges->lineCount()) +
                              " interchanges; choose --interchange 1.." +
                              std::to_string(interchanges->lineCount()),
                          kUsage);
    }
    return choose(*interchanges, *m_answers.interchange, "interchange");
  }
  if (auto* sets = dynamic_cast<app::SetSelectionPresenter*>(&presenter)) {
    // The counter belongs to the port, not to one window: the first showing makes it 1 and
    // chooses, the second makes it 2 and exits, or the same set would be chosen again.
    if (++m_setSelections > 1) return sets->exit();
    if (!m_answers.set) {
      throw MissingAnswer("holds " + std::to_string(sets->lineCount()) + " sets; choose --set 1.." +
                              std::to_string(sets->lineCount()) + " or --merge",
                          kUsage);
    }
    return choose(*sets, *m_answers.set, "set");
  }
  // No flag could answer another window, so this is a logic_error and not a MissingAnswer.
  throw std::logic_error("the command line shows no windows");
}

}  // namespace vellumar::cli
