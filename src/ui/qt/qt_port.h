#pragma once
// The desktop's implementation of the UI port: Qt message boxes, file dialogs, the "Send to:"
// chooser, prompts, the meter window, printing with preview, PDF, clipboard and modal windows.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/port.h"
#include "ui/qt/modal_runner.h"
#include "ui/qt/window_registry.h"

namespace vellumar::app {
class LinesPresenter;
}

namespace vellumar::ui::qt {

class MeterWindow;

class QtPort final : public Port {
 public:
  explicit QtPort(QWidget* parentWindow = nullptr);
  ~QtPort() override;
  QtPort(const QtPort&) = delete;
  QtPort& operator=(const QtPort&) = delete;

  // The main window: parent of every dialog and print preview.
  void setParentWindow(QWidget* parentWindow) { m_parent = parentWindow; }
  QWidget* parentWindow() const { return m_parent.data(); }
  // Replaces exec() for every modal dialog the port shows (tests play the person here).
  void setModalRunner(ModalRunner runner) { m_runner = std::move(runner); }
  // Every window shows its own modal dialogs through here, so tests can play them too.
  int runModal(QDialog& dialog) { return m_runner(dialog); }

  WindowRegistry& windows() { return m_windows; }
  template <std::derived_from<Presenter> P, typename F>
  void registerWindow(F factory) {
    m_windows.registerWindow<P>(std::move(factory));
  }

  MeterWindow& meterWindow();

  // Called with every lines presenter before its window is made: the desktop adds its own
  // actions there (Validate in every listing).
  void setLinesDecorator(std::function<void(app::LinesPresenter&)> decorator) {
    m_decorateLines = std::move(decorator);
  }

  // Called with every window the port makes, before it is shown: the desktop adds its own
  // actions there (Open in Workbench in every window of a file).
  void setWindowDecorator(std::function<void(QDialog&)> decorator) {
    m_decorateWindow = std::move(decorator);
  }
  // The file named by setDocument, as given; empty for none.
  const std::string& documentPath() const { return m_documentPath; }

  using Port::askYesNo;
  Answer askYesNo(Question question, std::string_view title, std::string_view text,
                  DefaultButton defaultButton) override;
  void showMessage(std::string_view title, std::string_view text) override;
  // The main window's message bar; the trace when there is none.
  void showStatus(std::string_view text) override;
  void setStatusSink(std::function<void(const QString&)> sink) { m_statusSink = std::move(sink); }
  void showTimedMessage(std::string_view title, std::string_view text,
                        std::chrono::milliseconds duration) override;

  std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) override;
  std::optional<std::string> chooseFileToSave(const FileDialog& dialog) override;
  // CTL394PRTR
  Destination chooseDestination() override;
  // CTL394SEEK
  using ui::Port::promptText;
  std::optional<std::string> promptText(ui::Question question, std::string_view title,
                                        std::string_view initial, int maxLength) override;
  // CTL394GOTO
  std::optional<long long> promptNumber(std::string_view title, long long initial) override;

  ProgressMeter& meter() override;

  void setClipboardText(std::string_view text) override;
  // Always a job: without a configured printer the preview still offers printing to a file.
  std::unique_ptr<PageSink> beginPrintJob(std::string_view title, Orientation orientation,
                                          const PageGrid& grid) override;
  std::unique_ptr<PdfDocument> beginPdf(const std::string& path) override;

  bool openInTextEditor(const std::string& path) override;
  bool openInBrowser(const std::string& url) override;
  bool openDocument(const std::string& path) override;

  void show(Presenter& presenter) override;
  void setDocument(std::string_view path) override;
  // Tests: showing a presenter that no window can show throws instead of saying so.
  void setStrictWindows(bool strict) { m_strictWindows = strict; }

 private:
  QString m_document;  // the file name the windows' titles end with
  std::string m_documentPath;
  std::optional<std::string> runFileDialog(const FileDialog& dialog, bool save);
  // Says so in a box when no program opened the file; returns `opened`.
  bool saidUnlessOpened(bool opened, const std::string& path);

  QPointer<QWidget> m_parent;
  ModalRunner m_runner = execRunner();
  WindowRegistry m_windows;
  std::unique_ptr<MeterWindow> m_meter;
  std::function<void(app::LinesPresenter&)> m_decorateLines;
  std::function<void(QDialog&)> m_decorateWindow;
  std::function<void(const QString&)> m_statusSink;
  bool m_strictWindows = false;
};

// The file dialog's name filters for a mask such as "*.*" or "*.X12;*.TXT".
QStringList nameFiltersForMask(const QString& mask);

// The box shown when no editor, browser or other program opened a file for the person.
inline constexpr std::string_view kOpenFailedTitle = "Open File";
std::string openFailedText(std::string_view path);

}  // namespace vellumar::ui::qt
