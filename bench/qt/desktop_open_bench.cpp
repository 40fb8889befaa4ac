// How fast the desktop shows a large file. By default: load it, open the segment viewer window on
// it (without a modal loop) and time the first show, then moving the current line to the last row
// and back. With --merged-listing: open the file as a person does, through the load flow,
// answering "No" to the batch question, and time until the merged claims listing's window is
// shown; run the whole process under ../shared/bench/ratio.py to compare it with `count`.
// Usage: desktop_open_bench [--merged-listing] [FILE]
//        (default bench/data/claims500.837; runs offscreen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <string>

#include "app/lines_presenter.h"
#include "app/load_flow.h"
#include "app/segment_viewer_presenter.h"
#include "app/viewer_registry.h"
#include "shell/app_state.h"
#include "shell/huge_page_heap.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"
#include "ui/qt/lines_window.h"
#include "ui/qt/qt_port.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

using namespace vellumar;

namespace {

// The load flow as the desktop runs it; the scripted port plays the person: "No" to the batch
// question, and the window of the listing shown for real and closed once it is on screen.
int openMergedListing(const std::string& path) {
  QElapsedTimer clock;
  clock.start();
  ui::ScriptedPort port;
  port.expectYesNo(ui::Answer::No);
  qint64 shown = -1;
  std::size_t lines = 0;
  port.expectShow([&](ui::Presenter& presenter) {
    auto* listing = dynamic_cast<app::LinesPresenter*>(&presenter);
    if (listing == nullptr) return;
    ui::qt::LinesWindow window(*listing);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return;
    QApplication::processEvents();
    shown = clock.elapsed();
    lines = listing->lineCount();
    window.close();
  });
  shell::AppState state;
  app::LoadFlow flow(port, state, app::viewers());
  const app::LoadResult result = flow.open(path);
  if (result.outcome != app::LoadOutcome::Opened || shown < 0) {
    std::fprintf(stderr, "desktop_open_bench: %s did not open to a listing (%s)\n", path.c_str(),
                 result.message.c_str());
    return 1;
  }
  std::printf("file: %s\nmerged listing of %zu lines shown after %lld ms\n", path.c_str(), lines,
              static_cast<long long>(shown));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  shell::restartWithHugePageHeap(argv);  // as the desktop program starts
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const bool merged = argc > 1 && std::string(argv[1]) == "--merged-listing";
  // The large file the benchmark script writes, beside this source in bench/data.
  const std::string path = argc > (merged ? 2 : 1)
                               ? std::string(argv[merged ? 2 : 1])
                               : QFileInfo(QStringLiteral(__FILE__))
                                     .dir()
                                     .absoluteFilePath(QStringLiteral("../data/claims500.837"))
                                     .toStdString();
  if (merged) return openMergedListing(path);

  QElapsedTimer clock;
  clock.start();
  x12::LoadedFile file = x12::loadX12File(path);
  if (file.status != x12::LoadStatus::Loaded) {
    std::fprintf(stderr, "desktop_open_bench: %s\n", file.message.c_str());
    return 1;
  }
  const qint64 loaded = clock.elapsed();

  ui::qt::QtPort port;
  app::SegmentViewerPresenter presenter(port, file.table, path);
  ui::qt::LinesWindow window(presenter);
  const qint64 built = clock.elapsed();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "desktop_open_bench: the window was never exposed\n");
    return 1;
  }
  QApplication::processEvents();
  const qint64 shown = clock.elapsed();

  ui::qt::LineListView* list = window.list();
  const std::size_t rows = file.table.rowCount();
  QElapsedTimer scroll;
  scroll.start();
  list->showLine(rows);
  QApplication::processEvents();
  const bool atEnd = presenter.currentLine() == rows;
  list->showLine(1);
  QApplication::processEvents();
  const qint64 lastAndBack = scroll.elapsed();
  const bool atStart = presenter.currentLine() == 1;
  window.close();

  std::printf("file: %s (%zu rows)\n", path.c_str(), rows);
  std::printf("load: %lld ms\n", static_cast<long long>(loaded));
  std::printf("first show (load included): %lld ms\n", static_cast<long long>(shown));
  std::printf("window only: %lld ms (building it %lld ms, showing it %lld ms)\n",
              static_cast<long long>(shown - loaded), static_cast<long long>(built - loaded),
              static_cast<long long>(shown - built));
  std::printf("last row and back: %lld ms%s\n", static_cast<long long>(lastAndBack),
              atEnd && atStart ? "" : " (the current row did not follow!)");
  return atEnd && atStart ? 0 : 1;
}
