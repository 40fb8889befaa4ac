/*
 * Stands in for a person and a desktop. Calls that put a question take their answer through
 * next(), from one queue shared by every kind of question, so the order matters across kinds too.
 * The other calls log a line and return a fixed or configured result without touching the queue.
 * Print output goes through a sink into its entry in printJobs, so the port must outlive the sinks
 * it hands out.
 */
#include "ui/scripted_port.h"

namespace vellumar::ui {

void RecordingPageSink::drawText(double line, int column, std::string_view text) {
  // Text drawn before any beginPage() opens the first page itself, since back() on an empty vector
  // is undefined.
  if (m_job.pages.empty()) m_job.pages.emplace_back();
  m_job.pages.back().push_back({line, column, std::string(text)});
}

// Only the texts are replaced: percents carry over from an earlier opening, so cancelAfter counts
// across openings.
void RecordingMeter::open(std::string_view openedTitle, std::string_view openedCaption) {
  title = openedTitle;
  caption = openedCaption;
  isOpen = true;
  ++openCount;
}

// T is the kind of question asked. The call is logged before the checks, so after a throw calls()
// ends with the one that failed, and a mismatched answer stays at the front of the queue.
template <typename T>
T ScriptedPort::next(const std::string& call) {
  m_calls.push_back(call);
  if (m_answers.empty()) throw UnexpectedCall("no answer scripted for " + call);
  if (!std::holds_alternative<T>(m_answers.front())) {
    throw UnexpectedCall("a different question was scripted than " + call);
  }
  T answer = std::move(std::get<T>(m_answers.front()));
  m_answers.pop_front();
  return answer;
}

Answer ScriptedPort::askYesNo(Question, std::string_view title, std::string_view text,
                              DefaultButton defaultButton) {
  std::string call = "askYesNo|" + std::string(title) + "|" + std::string(text) +
                     (defaultButton == DefaultButton::No ? "|default No" : "");
  YesNo scripted = next<YesNo>(call);
  // The answer has already left the queue, so the callback may queue or consume further answers.
  if (scripted.meanwhile) scripted.meanwhile();
  return scripted.answer;
}

void ScriptedPort::showMessage(std::string_view title, std::string_view text) {
  m_calls.push_back("showMessage|" + std::string(title) + "|" + std::string(text));
}

void ScriptedPort::showTimedMessage(std::string_view title, std::string_view text,
                                    std::chrono::milliseconds duration) {
  m_calls.push_back("showTimedMessage|" + std::string(title) + "|" + std::string(text) + "|" +
                    std::to_string(duration.count()));
}

std::optional<std::string> ScriptedPort::chooseFileToOpen(const FileDialog& dialog) {
  return next<OpenFile>("chooseFileToOpen|" + dialog.title + "|" + dialog.mask).path;
}

std::optional<std::string> ScriptedPort::chooseFileToSave(const FileDialog& dialog) {
  return next<SaveFile>("chooseFileToSave|" + dialog.title + "|" + dialog.defaultName).path;
}

Destination ScriptedPort::chooseDestination() {
  return next<Destination>("chooseDestination");
}

std::optional<std::string> ScriptedPort::promptText(Question, std::string_view title,
                                                    std::string_view initial, int maxLength) {
  return next<Text>("promptText|" + std::string(title) + "|" + std::string(initial) + "|" +
                    std::to_string(maxLength))
      .text;
}

std::optional<long long> ScriptedPort::promptNumber(std::string_view title, long long initial) {
  return next<Number>("promptNumber|" + std::string(title) + "|" + std::to_string(initial)).number;
}

void ScriptedPort::setClipboardText(std::string_view text) {
  m_calls.emplace_back("setClipboardText");
  clipboard = text;
}

std::unique_ptr<PageSink> ScriptedPort::beginPrintJob(std::string_view title,
                                                      Orientation orientation,
                                                      const PageGrid& grid) {
  m_calls.push_back("beginPrintJob|" + std::string(title));
  // Without a printer the attempt is still logged, but no job is added.
  if (!m_hasPrinter) return nullptr;
  printJobs.push_back({std::string(title), orientation, grid, {}, false});
  // The job takes the settings as they stand now; a later setPrintPreviews() does not change it.
  printJobs.back().previews = m_printPreviews;
  printJobs.back().deviceChosen = m_deviceChosen;
  return std::make_unique<RecordingPageSink>(printJobs.back());
}

std::unique_ptr<PdfDocument> ScriptedPort::beginPdf(const std::string& path) {
  m_calls.push_back("beginPdf|" + path);
  return nullptr;
}

bool ScriptedPort::openInTextEditor(const std::string& path) {
  m_calls.push_back("openInTextEditor|" + path);
  openedInEditor.push_back(path);
  return true;
}

bool ScriptedPort::openInBrowser(const std::string& url) {
  m_calls.push_back("openInBrowser|" + url);
  openedInBrowser.push_back(url);
  return true;
}

bool ScriptedPort::openDocument(const std::string& path) {
  m_calls.push_back("openDocument|" + path);
  openedDocuments.push_back(path);
  return true;
}

void ScriptedPort::show(Presenter& presenter) {
  Show person = next<Show>("show");
  // The callback runs inside show(), so questions asked meanwhile take the answers queued after
  // this one.
  if (person.person) person.person(presenter);
}

}  // namespace vellumar::ui
