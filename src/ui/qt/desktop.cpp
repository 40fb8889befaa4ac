/*
 * Joins the load flow, the recent-file stores, the main window and the workbench through callbacks
 * that capture the desktop itself. The constructor fills the main window's hooks and puts
 * decorators on the port; workbenchHooks() does the same job for the workbench, which is created
 * only on first request. Two pieces of state link the callbacks: m_viewed, the context of the
 * innermost open viewer, which decides whether a listing gets a Validate action, and
 * m_workbenchWanted, a workbench window waiting for modal windows to close before it comes
 * forward.
 */
#include "ui/qt/desktop.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/deidentify_flow.h"
#include "app/file_information_presenter.h"
#include "app/hl7_viewer_presenter.h"
#include "app/hl7_workbench_document.h"
#include "app/report_writer.h"
#include "app/segment_viewer_presenter.h"
#include "app/validation_presenter.h"
#include "app/workbench_document.h"
#include "output/segment_dump_print.h"
#include "ui/qt/button_choice_window.h"
#include "ui/qt/field_selection_window.h"
#include "ui/qt/lines_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/special_windows.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/workbench/open_in_workbench.h"
#include "ui/qt/workbench/workbench_window.h"
#include "x12/envelope_index.h"
#include "x12/table_cutting.h"

namespace vellumar::ui::qt {

namespace {

constexpr int kStatusMilliseconds = 15000;

// X12VIEWMRUR: the value of every key from "1" on, "" where a key is empty.
std::vector<std::string> toolbarStoreValues(const shell::ToolbarRecentFiles& files) {
  // Key n lands at index n - 1, whatever order the items come in. Items with keys 1 and 3 give
  // three values with an empty second one, so a gap keeps its position. Keys below 1 are skipped,
  // since they would index before the start.
  std::vector<std::string> values;
  for (const shell::RecentFileItem& item : files.dropDownItems()) {
    if (item.key < 1) continue;
    if (values.size() < static_cast<std::size_t>(item.key)) values.resize(item.key);
    values[item.key - 1] = item.caption;
  }
  return values;
}

// While it lives, the windows the port shows stand over the workbench window the person is in,
// rather than over the main window behind it.
class DialogsOverWorkbench {
 public:
  // The previous parent is remembered even when no workbench window is active, so the destructor
  // can restore it unconditionally and nested scopes unwind in order.
  explicit DialogsOverWorkbench(QtPort& port) : m_port(port), m_previous(port.parentWindow()) {
    if (auto* workbench = qobject_cast<WorkbenchWindow*>(QApplication::activeWindow())) {
      m_port.setParentWindow(workbench);
    }
  }
  ~DialogsOverWorkbench() { m_port.setParentWindow(m_previous); }
  DialogsOverWorkbench(const DialogsOverWorkbench&) = delete;
  DialogsOverWorkbench& operator=(const DialogsOverWorkbench&) = delete;

 private:
  QtPort& m_port;
  // A QPointer turns null if the previous parent is destroyed while a dialog is up, so the
  // destructor then hands the port null instead of a dangling pointer.
  QPointer<QWidget> m_previous;
};

}  // namespace

// The initialisers copy startDirectory, so it may be moved into m_app only in the body, after the
// last of them has run. The load flow and the stores also use m_port and m_app, which therefore
// have to stay declared before them in the class.
Desktop::Desktop(std::filesystem::path startDirectory)
    : m_loadFlow(m_port, m_app, app::viewers(), startDirectory,
                 [this](const app::ViewerEntry& entry, app::ViewerContext& context) {
                   // The windows shown while the viewer is open validate its table.
                   app::ViewerContext* outer = m_viewed;
                   m_viewed = &context;
                   std::string result = app::openViewer(entry, context);
                   // Viewers can nest: this brings back the enclosing viewer's context, or null
                   // after the outermost one, when addValidateAction stops offering its action.
                   m_viewed = outer;
                   return result;
                 }),
      m_toolbarFiles(m_app.productCode, startDirectory),
      m_menuFiles(m_app.productCode, startDirectory) {
  m_app.startDirectory = std::move(startDirectory);
  registerSpecialWindows(m_port);
  // The decorator reads m_viewed each time it is called, not now, so it follows whichever viewer
  // is open at that moment.
  m_port.setLinesDecorator([this](app::LinesPresenter& lines) { addValidateAction(lines); });

  MainWindowHooks hooks;
  hooks.openX12File = [this](const std::string& path) {
    const app::LoadResult result = m_loadFlow.open(path);
    // Only files that loaded go on the recent lists.
    return result.outcome == app::LoadOutcome::Opened ? result.path : std::string();
  };
  hooks.recordToolbarFile = [this](const std::string& path) { m_toolbarFiles.record(path); };
  hooks.toolbarFiles = [this] { return toolbarStoreValues(m_toolbarFiles); };
  hooks.addMenuFile = [this](const std::string& path) { m_menuFiles.add(path); };
  hooks.menuFiles = [this] { return m_menuFiles.entries(); };
  hooks.clearMenuFiles = [this] { m_menuFiles.clear(); };
  hooks.removeToolbarFile = [this](const std::string& path) { m_toolbarFiles.remove(path); };
  hooks.removeMenuFile = [this](const std::string& path) { m_menuFiles.remove(path); };
  hooks.viewHl7File = [this](const std::string& folder) {
    app::viewHl7File(m_port, folder, {}, &m_app.dateFormat);
  };
  hooks.deidentifyX12File = [this] {
    app::deidentifyX12File(m_port, m_app.startDirectory.string());
  };
  hooks.deidentifyX12FileStrictly = [this] {
    app::deidentifyX12FileStrictly(m_port, m_app.startDirectory.string());
  };
  hooks.validateX12File = [this] { app::validateX12File(m_port, m_app.startDirectory.string()); };
  hooks.showX12FileInformation = [this] {
    app::FileInformationPresenter information(m_port, m_controlReport);
    m_port.show(information);
  };
  hooks.openInWorkbench = [this](const std::vector<std::string>& paths) { openInWorkbench(paths); };
  hooks.showInWorkbench = [this](const std::string& path) { openFromProgramWindow(path, nullptr); };
  // The hooks are moved away here, so each must be assigned before this line.
  m_window = std::make_unique<MainWindow>(m_port, std::move(hooks),
                                          pathToQString(m_app.startDirectory.string()));
  m_port.setStatusSink([window = m_window.get()](const QString& text) {
    window->statusBar()->showMessage(text, kStatusMilliseconds);
  });
  m_port.setWindowDecorator([this](QDialog& window) { addWorkbenchAction(window); });
  // The last program window closing hands the focus back; the workbench asked for takes it.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, m_window.get(), [this] {
    // Focus also changes while other modal windows are still open; the request then stays pending
    // until a change comes with none active. The pointer is also null when the wanted window has
    // been destroyed meanwhile.
    if (m_workbenchWanted == nullptr || QApplication::activeModalWidget() != nullptr) return;
    WorkbenchWindow* wanted = m_workbenchWanted;
    // Cleared before activating, because activation changes the focus window itself and would
    // otherwise run this handler again for the same request.
    m_workbenchWanted = nullptr;
    wanted->raise();
    wanted->activateWindow();
  });
}

// Defined here, where MainWindow is a complete type: the header only forward-declares it, and the
// unique_ptr member needs the full type to delete it.
Desktop::~Desktop() = default;

void Desktop::addValidateAction(app::LinesPresenter& lines) {
  // Nothing is added outside a viewer, nor to the validation listing itself. The loop below keeps
  // a presenter that already has the action, for instance one shown a second time, from getting it
  // twice.
  if (m_viewed == nullptr || dynamic_cast<app::ValidationPresenter*>(&lines) != nullptr) return;
  for (const app::Button& action : lines.actions()) {
    if (action.caption == app::kValidateActionCaption) return;
  }
  // Copied so the action stays tied to the viewer open now; m_viewed may point to another one by
  // the time the action runs.
  app::ViewerContext* context = m_viewed;
  lines.addAction({std::string(app::kValidateActionCaption), [context, &lines] {
                     app::validateViewedTable(*context);
                     lines.tableChanged();
                   }});
}

void Desktop::addWorkbenchAction(QDialog& window) {
  // Taken by value now, since the port's document path may differ when the action is triggered.
  const std::string path = m_port.documentPath();
  // A question about the file or a choice of fields shows no file of its own.
  if (path.empty() || qobject_cast<ButtonChoiceWindow*>(&window) != nullptr ||
      qobject_cast<FieldSelectionWindow*>(&window) != nullptr) {
    return;
  }
  QDialog* shown = &window;
  offerOpenInWorkbench(window, [this, path, shown] {
    openFromProgramWindow(path, shown);
    if (auto* lines = qobject_cast<LinesWindow*>(shown)) {
      lines->statusLabel()->setText(
          QStringLiteral("Opened in the workbench, which takes over once this window is closed."));
    }
  });
}

void Desktop::openFromProgramWindow(const std::string& path, QWidget* over) {
  WorkbenchWindow& workbench = workbenchWindow();
  workbench.show();
  // The file's tab may be held by a window other than the first; when none is returned, the first
  // window is used.
  WorkbenchWindow* holder = workbench.showFile(pathToQString(path));
  if (holder == nullptr) holder = &workbench;
  holder->show();
  if (over == nullptr || !over->isVisible()) {
    holder->raise();
    holder->activateWindow();
    return;
  }
  // The window the person is in stays in front: the workbench cannot take input before it closes.
  m_workbenchWanted = holder;
  over->raise();
  over->activateWindow();
}

WorkbenchWindow& Desktop::workbenchWindow() {
  if (!m_workbench) {
    m_workbench = std::make_unique<WorkbenchWindow>(workbenchHooks());
    // Runs once, straight after creation, so last time's tabs are in place before the caller opens
    // its own files.
    m_workbench->reopenLastFiles();
  }
  return *m_workbench;
}

void Desktop::show(const std::string& file) {
  m_window->show();
  // With an error code, is_regular_file returns false on failure instead of throwing; such a path
  // goes on to the main window's openOnStart, as an empty one does.
  std::error_code error;
  if (!file.empty() && WorkbenchWindow::opensFilesByDefault() &&
      std::filesystem::is_regular_file(file, error)) {
    openInWorkbench({file});
    return;
  }
  m_window->openOnStart(file);
}

void Desktop::showWorkbench(const std::vector<std::string>& paths) {
  m_window->show();
  // Passing false keeps the file chooser away when no paths are given; the workbench then just
  // shows the tabs it reopened.
  openInWorkbench(paths, false);
}

void Desktop::openInWorkbench(const std::vector<std::string>& paths, bool askWhenNone) {
  workbenchWindow();
  m_workbench->show();
  m_workbench->raise();
  m_workbench->activateWindow();
  QStringList files;
  for (const std::string& path : paths) files.append(pathToQString(path));
  if (files.isEmpty() && askWhenNone) {
    m_workbench->chooseFiles();
  } else {
    m_workbench->openFiles(files);
  }
}

WorkbenchHooks Desktop::workbenchHooks() {
  WorkbenchHooks hooks;
  hooks.openSetViewer = [this](app::WorkbenchDocument& document, std::size_t row) {
    const std::vector<std::size_t>& sets = document.table().envelopes().sets;
    // Counts the sets starting at or before the row, which relies on ascending starts. With starts
    // 2, 10 and 20, row 12 gives 2, row 10 also gives 2, and row 1 gives 0. The result is thus the
    // one-based number of the set holding the row.
    const auto k =
        static_cast<std::size_t>(std::upper_bound(sets.begin(), sets.end(), row) - sets.begin());
    const ui::DocumentScope named(m_port, document.path());
    app::LoadResult result;
    // Before the first set the whole file is shown, as it is: only a set is cut out.
    if (k == 0) {
      m_loadFlow.dispatch(document.table(), app::LoadFlow::Pass::Whole, document.path(),
                          m_app.startDirectory.string(), result);
      return;
    }
    // The cut table is a local of this hook, so it lasts only until dispatch returns.
    x12::SegmentTable set = x12::cutSet(document.table(), k);
    m_loadFlow.dispatch(set, app::LoadFlow::Pass::Set, document.path(),
                        m_app.startDirectory.string(), result);
  };
  hooks.openSegmentViewer = [this](app::WorkbenchDocument& document, std::size_t row) {
    const ui::DocumentScope named(m_port, document.path());
    app::SegmentViewerPresenter viewer(
        m_port, document.table(), document.path(),
        output::SegmentDumpOptions{m_app.startDirectory.string(), {}});
    // Its lines are numbered as the workbench's rows: it opens on the row the person is on.
    viewer.setCurrentLine(row);
    m_port.show(viewer);
  };
  // The tab's own file, scanned or copied at once: the person chose it when opening the tab.
  hooks.showFileInformation = [this](app::WorkbenchDocument& document) {
    app::FileInformationPresenter information(m_port, m_controlReport);
    information.scan(document.path());
    m_port.show(information);
  };
  hooks.deidentify = [this](const std::string& path) { app::deidentifyBeside(m_port, path); };
  hooks.writeReport = [this](app::WorkbenchDocument& document) {
    const ui::DocumentScope named(m_port, document.path());
    // Trailing line breaks are stripped below, so "done\r\n" is returned as "done"; the empty
    // check comes first because back() needs at least one character.
    std::string status = app::writeReport(m_port, document.table(), m_app.dateFormat, {});
    while (!status.empty() && (status.back() == '\n' || status.back() == '\r')) status.pop_back();
    return status;
  };
  hooks.print = [this](app::WorkbenchDocument& document) {
    output::SegmentDumpOptions options;
    options.initialDirectory = m_app.startDirectory.string();
    output::printSegmentDump(m_port, document.path(), document.table(), options);
  };
  hooks.printPreview = [this](app::WorkbenchDocument& document) {
    output::SegmentDumpOptions options;
    options.initialDirectory = m_app.startDirectory.string();
    output::previewSegmentDump(m_port, document.path(), document.table(), options);
  };
  hooks.openHl7SegmentView = [this](app::Hl7WorkbenchDocument& document, std::size_t row) {
    const ui::DocumentScope named(m_port, document.path());
    app::Hl7SegmentPresenter view = app::segmentViewOf(m_port, document.segments(), row);
    view.setDateFormat(&m_app.dateFormat);
    m_port.show(view);
  };
  hooks.openHl7Viewer = [this](app::Hl7WorkbenchDocument& document) {
    const ui::DocumentScope named(m_port, document.path());
    app::viewHl7File(m_port, m_app.startDirectory.string(), document.path(), &m_app.dateFormat);
  };
  const auto overWorkbench = [this](auto hook) {
    // The hook is captured by copy: the wrapper is assigned over the very hook it wraps, and a
    // reference would make it call itself. The scope object lives until the inner call has
    // returned, so the parent is restored only after its dialogs are done, and the result, if any,
    // is passed through.
    return [this, hook](auto&&... arguments) {
      const DialogsOverWorkbench over(m_port);
      return hook(std::forward<decltype(arguments)>(arguments)...);
    };
  };
  // Wrapping comes after the assignments above, as it copies what each hook holds at this point. A
  // hook that shows windows but is not wrapped here would leave the port's parent window
  // unchanged.
  hooks.openSetViewer = overWorkbench(hooks.openSetViewer);
  hooks.openSegmentViewer = overWorkbench(hooks.openSegmentViewer);
  hooks.openHl7SegmentView = overWorkbench(hooks.openHl7SegmentView);
  hooks.openHl7Viewer = overWorkbench(hooks.openHl7Viewer);
  hooks.showFileInformation = overWorkbench(hooks.showFileInformation);
  hooks.deidentify = overWorkbench(hooks.deidentify);
  hooks.writeReport = overWorkbench(hooks.writeReport);
  hooks.print = overWorkbench(hooks.print);
  hooks.printPreview = overWorkbench(hooks.printPreview);
  return hooks;
}

}  // namespace vellumar::ui::qt
