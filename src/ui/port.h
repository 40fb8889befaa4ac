#pragma once
// The one interface through which the logic reaches a person: questions, file choices, the
// destination chooser, prompts, the progress meter, printing, PDF documents, the clipboard,
// opening files in other programs and showing a presenter's window modally.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/progress_meter.h"

namespace vellumar::ui {

enum class Answer { Yes, No };

// Which button a yes/no question has as its default (a yes/no box or a no/yes box).
enum class DefaultButton { Yes, No };

// The "Send to:" chooser's answer; the letters are the ones the logic passes around.
enum class Destination { Printer, File, Clipboard, Cancelled, Closed };
char destinationLetter(Destination destination);  // 'A', 'B', 'C', 'Z', '\0' for Closed

enum class Orientation { Portrait = 1, Landscape = 2 };

// What a yes/no question or a text prompt asks, so that a face that answers questions itself
// (the command line) or shows some of them its own way (the desktop's search) knows them by
// identity and never by their wording.
enum class Question {
  Other,                // a question no face answers on its own
  NonStandardFile,      // read a file that does not begin with an interchange header?
  NonStandardInEditor,  // open such a file in the text editor instead?
  SetsOneByOne,         // see the sets of a batch one by one (or merged)?
  ReplaceFile,          // replace a file that exists?
  CreateMapFile,        // the map wizard: write a new map file?
  ReplaceMapFile,       // the map wizard: replace the map file that exists?
  IncludeMapField,      // the map wizard: take this field into the map?
  NonStandardHl7File,   // a file that does not begin like HL7: see it in the text editor?
  PreviewLongPrint,     // preview a print of thousands of pages rather than print it at once?
  ForgetMissingFile,    // a recent file that no longer exists: remove it from the list?
  // Text prompts.
  SearchText,                // a list's search: the text to find
  MapServiceLines,           // the map wizard: how many service lines
  MapSegments,               // the map wizard: how many segments of a repeated family of fields
  MapElements,               // the map wizard: how many elements per segment of such a family
  MapAdjustmentSegments,     // the map wizard: how many adjustment segments per service line
  MapAdjustmentOccurrences,  // the map wizard: how many adjustment occurrences per segment
  MapClaimAdjustments,       // the map wizard: how many more claim adjustments
  MapProviderAdjustments,    // the map wizard: how many more provider adjustments
};

struct FileDialog {
  std::string title;
  std::string mask;  // for example "*.*" or "*.X12"
  std::string initialDirectory;
  std::string defaultName;
};

// A page grid for listings: every position is a line and a column of a fixed-pitch font.
struct PageGrid {
  int linesPerPage = 66;    // the page height divided into this many line heights
  int columnsPerPage = 80;  // the page width divided into this many columns
  int fontLines = 60;       // the font's height is the page height divided by this
};

// One print job. Positions are grid lines (may be fractional for header nudges) and columns.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void beginPage() = 0;
  virtual void drawText(double line, int column, std::string_view text) = 0;
  virtual void endPage() = 0;
  // Ends the job; an interactive sink shows its preview here.
  virtual void finish() = 0;
  // Ends the job without it: the pages drawn so far are neither shown nor kept, and finish() is
  // not called. A sink that holds nothing until finish() needs nothing more.
  virtual void abandon() {}
  // Whether finish() shows the pages in a preview, which holds every page until it closes.
  virtual bool previews() const { return false; }
  // Before the first page: the job sends each page to a printer or PDF file as it is drawn,
  // without a preview, on a device the person chooses now; false when they chose none.
  virtual bool printWithoutPreview() { return false; }
};

// A PDF document fed in points from the bottom-left corner, as the report writers expect.
class PdfDocument {
 public:
  virtual ~PdfDocument() = default;
  // paper "LETTER", orientation 'P' or 'L', font size in points.
  virtual void newPage(std::string_view paper, char orientation, int fontSize) = 0;
  virtual void textAt(double y, double x, std::string_view text, std::string_view style) = 0;
  // Writes the file; false when it could not be written.
  virtual bool close() = 0;
  // Why the file could not be written: one line naming it and the system's reason ("" if unknown).
  virtual std::string failure() const { return {}; }
};

using ProgressMeter = shell::ProgressMeter;

// What every window's logic derives from; the port's implementation knows how to show each kind.
class Presenter {
 public:
  virtual ~Presenter() = default;
};

class Port {
 public:
  virtual ~Port() = default;

  virtual Answer askYesNo(Question question, std::string_view title, std::string_view text,
                          DefaultButton defaultButton) = 0;
  Answer askYesNo(std::string_view title, std::string_view text, DefaultButton defaultButton) {
    return askYesNo(Question::Other, title, text, defaultButton);
  }
  virtual void showMessage(std::string_view title, std::string_view text) = 0;
  // A note that needs no answer: the desktop's message bar, a warning line on the command line.
  virtual void showStatus(std::string_view text) = 0;
  // A message that closes itself after the given time.
  virtual void showTimedMessage(std::string_view title, std::string_view text,
                                std::chrono::milliseconds duration) = 0;

  virtual std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) = 0;
  virtual std::optional<std::string> chooseFileToSave(const FileDialog& dialog) = 0;
  virtual Destination chooseDestination() = 0;
  virtual std::optional<std::string> promptText(Question question, std::string_view title,
                                                std::string_view initial, int maxLength) = 0;
  std::optional<std::string> promptText(std::string_view title, std::string_view initial,
                                        int maxLength) {
    return promptText(Question::Other, title, initial, maxLength);
  }
  virtual std::optional<long long> promptNumber(std::string_view title, long long initial) = 0;

  virtual ProgressMeter& meter() = 0;

  virtual void setClipboardText(std::string_view text) = 0;
  // A print job on the default printer with a preview; nullptr when there is no printer.
  virtual std::unique_ptr<PageSink> beginPrintJob(std::string_view title, Orientation orientation,
                                                  const PageGrid& grid) = 0;
  virtual std::unique_ptr<PdfDocument> beginPdf(const std::string& path) = 0;

  // Starting other programs: each gets the path as one argument, never through a shell.
  virtual bool openInTextEditor(const std::string& path) = 0;
  virtual bool openInBrowser(const std::string& url) = 0;
  virtual bool openDocument(const std::string& path) = 0;

  // Shows the presenter's window and returns when it closes.
  virtual void show(Presenter& presenter) = 0;

  // The file that the windows shown from now on belong to ("" for none); the desktop names it in
  // their titles.
  virtual void setDocument(std::string_view path) { (void)path; }
};

// Names a file for the windows shown while it lives.
class DocumentScope {
 public:
  DocumentScope(Port& port, std::string_view path) : m_port(port) { m_port.setDocument(path); }
  ~DocumentScope() { m_port.setDocument({}); }
  DocumentScope(const DocumentScope&) = delete;
  DocumentScope& operator=(const DocumentScope&) = delete;

 private:
  Port& m_port;
};

}  // namespace vellumar::ui
