#pragma once
// A port for tests: answers are queued in advance, every call is recorded, and a question that was
// not expected throws UnexpectedCall so the test fails at the point where the logic went astray.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ui/port.h"

namespace vellumar::ui {

class UnexpectedCall : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// What a recording sink saw: pages of positioned texts.
struct DrawnText {
  double line;
  int column;
  std::string text;
  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

class RecordingPageSink final : public PageSink {
 public:
  struct Job {
    std::string title;
    Orientation orientation = Orientation::Portrait;
    PageGrid grid;
    std::vector<std::vector<DrawnText>> pages;
    bool finished = false;
    bool abandoned = false;
    // A sink like the desktop's, which previews; the person's choice of a device for printing
    // without the preview, and whether it was asked for.
    bool previews = false;
    bool deviceChosen = true;
    bool withoutPreview = false;
  };
  explicit RecordingPageSink(Job& job) : m_job(job) {}
  void beginPage() override { m_job.pages.emplace_back(); }
  void drawText(double line, int column, std::string_view text) override;
  void endPage() override {}
  void finish() override { m_job.finished = true; }
  void abandon() override { m_job.abandoned = true; }
  bool previews() const override { return m_job.previews; }
  bool printWithoutPreview() override {
    m_job.withoutPreview = true;
    return m_job.deviceChosen;
  }

 private:
  Job& m_job;
};

class RecordingMeter final : public ProgressMeter {
 public:
  void open(std::string_view title, std::string_view caption) override;
  void setPercent(int percent) override { percents.push_back(percent); }
  void setMessage(std::string_view text) override { messages.emplace_back(text); }
  void close() override { isOpen = false; }
  bool cancelRequested() const override {
    return cancelAfter >= 0 && static_cast<int>(percents.size()) > cancelAfter;
  }

  std::string title, caption;
  bool isOpen = false;
  int openCount = 0;
  int cancelAfter = -1;  // ask to cancel once this many percentages were shown
  std::vector<int> percents;
  std::vector<std::string> messages;
};

class ScriptedPort final : public Port {
 public:
  // Queue the answers, in the order the logic will ask.
  void expectYesNo(Answer answer) { m_answers.emplace_back(YesNo{answer, {}}); }
  // The person does `meanwhile` (changes a file, say) while the question waits, then answers.
  void expectYesNo(Answer answer, std::function<void()> meanwhile) {
    m_answers.emplace_back(YesNo{answer, std::move(meanwhile)});
  }
  void expectFileToOpen(std::optional<std::string> path) {
    m_answers.emplace_back(OpenFile{std::move(path)});
  }
  void expectFileToSave(std::optional<std::string> path) {
    m_answers.emplace_back(SaveFile{std::move(path)});
  }
  void expectDestination(Destination destination) { m_answers.emplace_back(destination); }
  void expectText(std::optional<std::string> text) {
    m_answers.emplace_back(Text{std::move(text)});
  }
  void expectNumber(std::optional<long long> number) { m_answers.emplace_back(Number{number}); }
  // The callback plays the person in front of the shown window.
  void expectShow(std::function<void(Presenter&)> person) {
    m_answers.emplace_back(Show{std::move(person)});
  }
  void setHasPrinter(bool hasPrinter) { m_hasPrinter = hasPrinter; }
  // Print jobs preview as the desktop's do; `deviceChosen` answers printing without a preview.
  void setPrintPreviews(bool previews, bool deviceChosen = true) {
    m_printPreviews = previews;
    m_deviceChosen = deviceChosen;
  }

  // Every call, one line each, such as "askYesNo| WARNING : ...|Do you wish ...".
  const std::vector<std::string>& calls() const { return m_calls; }
  bool allAnswersUsed() const { return m_answers.empty(); }

  std::string clipboard;
  std::deque<RecordingPageSink::Job> printJobs;  // a deque keeps live sinks valid
  RecordingMeter recordingMeter;
  std::vector<std::string> openedInEditor, openedInBrowser, openedDocuments;
  std::vector<std::string> statusTexts;  // the notes that need no answer, in order

  using Port::askYesNo;
  Answer askYesNo(Question question, std::string_view title, std::string_view text,
                  DefaultButton defaultButton) override;
  void showMessage(std::string_view title, std::string_view text) override;
  void showStatus(std::string_view text) override { statusTexts.emplace_back(text); }
  void showTimedMessage(std::string_view title, std::string_view text,
                        std::chrono::milliseconds duration) override;
  std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) override;
  std::optional<std::string> chooseFileToSave(const FileDialog& dialog) override;
  Destination chooseDestination() override;
  using Port::promptText;
  std::optional<std::string> promptText(Question question, std::string_view title,
                                        std::string_view initial, int maxLength) override;
  std::optional<long long> promptNumber(std::string_view title, long long initial) override;
  ProgressMeter& meter() override { return recordingMeter; }
  void setClipboardText(std::string_view text) override;
  std::unique_ptr<PageSink> beginPrintJob(std::string_view title, Orientation orientation,
                                          const PageGrid& grid) override;
  std::unique_ptr<PdfDocument> beginPdf(const std::string& path) override;
  bool openInTextEditor(const std::string& path) override;
  bool openInBrowser(const std::string& url) override;
  bool openDocument(const std::string& path) override;
  void show(Presenter& presenter) override;

 private:
  struct YesNo {
    Answer answer;
    std::function<void()> meanwhile;
  };
  struct OpenFile {
    std::optional<std::string> path;
  };
  struct SaveFile {
    std::optional<std::string> path;
  };
  struct Text {
    std::optional<std::string> text;
  };
  struct Number {
    std::optional<long long> number;
  };
  struct Show {
    std::function<void(Presenter&)> person;
  };
  using Scripted = std::variant<YesNo, OpenFile, SaveFile, Destination, Text, Number, Show>;

  template <typename T>
  T next(const std::string& call);

  std::deque<Scripted> m_answers;
  std::vector<std::string> m_calls;
  bool m_hasPrinter = true;
  bool m_printPreviews = false;
  bool m_deviceChosen = true;
};

}  // namespace vellumar::ui
