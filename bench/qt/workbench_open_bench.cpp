// How fast the workbench shows a large file (X12 or HL7): the window opens the file in a tab and
// the run ends once its tree and segment list are on screen (run the whole process under
// ../shared/bench/ratio.py beside `vellumar count`, or `vellumar hl7 FILE 1`, on the same file).
// With --scroll it then times, in the process, going to the file's last segment (the list
// scrolled there, the tree fetched down to it) and expanding its loop.
// Usage: workbench_open_bench [--scroll] FILE   (runs offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <string>

#include "shell/huge_page_heap.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_tree_model.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar;

int main(int argc, char** argv) {
  shell::restartWithHugePageHeap(argv);  // as the desktop program starts
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);  // the person's own workbench settings stay untouched
  const bool scroll = argc > 2 && std::string(argv[1]) == "--scroll";
  if (argc < 2 || (scroll && argc < 3)) {
    std::fprintf(stderr, "usage: workbench_open_bench [--scroll] FILE\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[scroll ? 2 : 1]);
  QElapsedTimer clock;
  clock.start();
  ui::qt::WorkbenchWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.openFiles({path});
  ui::qt::WorkbenchTab* tab = window.currentTab();
  while (tab->busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  if (!tab->loaded()) {
    std::fprintf(stderr, "workbench_open_bench: %s\n", qPrintable(tab->failure()));
    return 1;
  }
  QApplication::processEvents();
  const qint64 opened = clock.elapsed();
  std::printf("file: %s\ntree and list of %zu segments shown after %lld ms\n", qPrintable(path),
              tab->panes()->lines().rowCount(), static_cast<long long>(opened));
  if (!scroll) return 0;

  clock.restart();
  const std::size_t last = tab->panes()->lines().rowCount();
  tab->goToRow(last);
  const QModelIndex node = tab->treeView()->currentIndex();
  tab->treeView()->expand(node.parent());
  QApplication::processEvents();
  const qint64 scrolled = clock.elapsed();
  std::printf("last segment (row %zu) current and its loop expanded after %lld ms\n",
              tab->currentRow(), static_cast<long long>(scrolled));
  // A segment in the middle of a set not yet walked: the set's walk is part of the cost.
  clock.restart();
  tab->goToRow(last / 2);
  tab->treeView()->expand(tab->treeView()->currentIndex().parent());
  QApplication::processEvents();
  std::printf("middle segment (row %zu) current and its loop expanded after %lld ms\n",
              tab->currentRow(), static_cast<long long>(clock.elapsed()));
  return 0;
}
