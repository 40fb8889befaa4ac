// The segment viewer, element list and element windows over a real 837: the list model, the
// buttons and keys, and Select opening the element windows through the port.
#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/segment_viewer_presenter.h"
#include "corpus_file.h"
#include "scripted_person.h"
#include "ui/qt/element_window.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"
#include "ui/qt/lines_window.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/special_windows.h"
#include "x12/file_loader.h"

using namespace vellumar;
using namespace vellumar::ui::qt;
using namespace vellumar::ui::qt::testing;

namespace {

// Set while the program's statics are initialised, before QTEST_MAIN creates the application. An
// empty path means the corpus is missing, which init() turns into a skip.
const QString kCorpusFile = corpusFile(QStringLiteral("837P/pyx12__simple_837p.txt"));

// Rows count from 1 here, as in the table and the presenter, while model indexes count from 0: row
// 3 reads index 2.
QString lineShown(const LinesWindow& window, int row) {
  return window.model()->data(window.model()->index(row - 1), Qt::DisplayRole).toString();
}

// Rows start at 1, which leaves 0 free to mean that no segment has this identifier.
std::size_t firstRowOf(const x12::SegmentTable& table, std::string_view identifier) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == identifier) return row;
  }
  return 0;
}

}  // namespace

// QtTest runs init() before and cleanup() after each test slot. Every test builds its own port,
// presenter and window, so the loaded file is the only thing they share.
class SegmentViewerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void showsTheTableThroughAListModel();
  void changeViewUpdatesHeaderAndLines();
  void keysMoveTheCurrentRow();
  void enterOnALineOpensTheElementListAndItsElements();
  void doubleClickSelectsTheLineClicked();
  void goToAndSearchMoveTheList();
  void portShowsTheRegisteredWindowAndExitCloses();

 private:
  // Loaded afresh by init() for each test; the expected rows, texts and counts are read from its
  // table.
  x12::LoadedFile m_file;
};

// A skip or a failed check in init() keeps the test function from running, so the tests may take a
// loaded table for granted.
void SegmentViewerWindowTest::init() {
  if (kCorpusFile.isEmpty()) QSKIP("the shared corpus is not here");
  m_file = x12::loadX12File(kCorpusFile.toStdString());
  QCOMPARE(int(m_file.status), int(x12::LoadStatus::Loaded));
}

// Runs after a failed test too. A failed check returns early from the test and its local window is
// destroyed on the way out, so what is still visible here was left by something else.
void SegmentViewerWindowTest::cleanup() {
  const QStringList open = visibleTopLevelWindows();
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

void SegmentViewerWindowTest::showsTheTableThroughAListModel() {
  QtPort port;
  app::SegmentViewerPresenter presenter(port, m_file.table, kCorpusFile.toStdString());
  LinesWindow window(presenter);
  // Watches the model from here on and fails the test if its signals, indexes or row counts
  // contradict each other.
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // The comparison is exact, so the space at the end of the title, and of the header below,
  // counts.
  QCOMPARE(window.windowTitle(), QStringLiteral("View X12 "));
  QCOMPARE(window.headerLabel()->text(), QStringLiteral("- "));
  QCOMPARE(window.model()->rowCount(), int(m_file.table.rowCount()));
  for (int row = 1; row <= window.model()->rowCount(); ++row) {
    QCOMPARE(lineShown(window, row), QString::fromStdString(presenter.line(row)));
  }
  // The number shown is not the row: the ST on row 3 is number 1, and so row 5 is number 3.
  QVERIFY(lineShown(window, 3).startsWith(QStringLiteral("     1> - ST*837")));
  // 126 is the ASCII code of "~".
  QVERIFY(window.summaryLabel()->text().startsWith(QString::number(m_file.table.rowCount()) +
                                                   QStringLiteral(" Segments\nST=CHR(126)")));
  QCOMPARE(window.list()->currentLine(), std::size_t(1));
  // With uniform sizes the view need not measure every line, which matters for long files.
  QVERIFY(window.list()->uniformItemSizes());
  // Every button of the window, in dialog font 1.
  for (const char* caption : {"Change View", "Go To", "Search", "Select", "Print", "Exit"}) {
    QPushButton* button = window.button(QString::fromLatin1(caption));
    QVERIFY2(button != nullptr, caption);
    QVERIFY(button->font().bold());
  }
  window.close();
}

void SegmentViewerWindowTest::changeViewUpdatesHeaderAndLines() {
  QtPort port;
  app::SegmentViewerPresenter presenter(port, m_file.table, kCorpusFile.toStdString());
  LinesWindow window(presenter);
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  window.show();
  QSignalSpy changed(window.model(), &QAbstractItemModel::dataChanged);
  const QString before = lineShown(window, 5);

  // One entry per click, in the order the button goes through them. Row 5 is number 3, except in
  // the "+2" view, where it shows 3 + 2 = 5.
  const struct {
    const char* header;
    const char* lineStart;
  } views[] = {
      {"ID   Segment Error Note", "     3> - "},
      {"ID   Element Error Note", "     3> - "},
      {"Data Segment +2", "     5> - "},
      {"Loop     Segment ID", "     3>"},
      {"Data Segment", "     3> - "},
  };
  for (const auto& view : views) {
    QTest::mouseClick(window.button(QStringLiteral("Change View")), Qt::LeftButton);
    QCOMPARE(window.headerLabel()->text(), QString::fromLatin1(view.header));
    QVERIFY2(lineShown(window, 5).startsWith(QString::fromLatin1(view.lineStart)),
             qPrintable(lineShown(window, 5)));
    QCOMPARE(lineShown(window, 5), QString::fromStdString(presenter.line(5)));
  }
  // One signal per click: a change of view has to announce all its lines at once, not line by
  // line.
  QCOMPARE(changed.count(), 5);
  QCOMPARE(lineShown(window, 5), before);  // five changes bring the plain data back
  window.close();
}

void SegmentViewerWindowTest::keysMoveTheCurrentRow() {
  QtPort port;
  app::SegmentViewerPresenter presenter(port, m_file.table, kCorpusFile.toStdString());
  LinesWindow window(presenter);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  LineListView* list = window.list();
  const std::size_t last = m_file.table.rowCount();

  // Each move starts where the one before ended: 1, 2, 3, 2, last, 1, a page down, 1. Row 0 marks
  // the page down, whose target depends on the height of the list.
  const struct {
    Qt::Key key;
    std::size_t row;
  } moves[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3},     {Qt::Key_Up, 2},    {Qt::Key_End, last},
               {Qt::Key_Home, 1}, {Qt::Key_PageDown, 0}, {Qt::Key_PageUp, 1}};
  for (const auto& move : moves) {
    QTest::keyClick(list, move.key);
    if (move.row == 0) {
      QVERIFY(presenter.currentLine() > 2);  // a page down is more than one line
    } else {
      QCOMPARE(presenter.currentLine(), move.row);
    }
    QCOMPARE(list->currentLine(), presenter.currentLine());
  }
  window.close();
}

void SegmentViewerWindowTest::enterOnALineOpensTheElementListAndItsElements() {
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  // The runner keeps a pointer to person, so person has to live as long as the port may run
  // dialogs.
  port.setModalRunner(person.runner());
  app::SegmentViewerPresenter presenter(port, m_file.table, kCorpusFile.toStdString());
  LinesWindow window(presenter);
  window.show();

  const std::size_t nm1 = firstRowOf(m_file.table, "NM1");
  QVERIFY(nm1 > 0);
  // Built straight from the segment's text, to compare with the lines the opened window shows.
  const app::ElementListPresenter expected(port, "NM1", std::string(m_file.table.text(nm1)),
                                           m_file.table.delimiters());
  QStringList elementTitles;
  QString value;
  // Check macros return without a value, which a step returning int can't do. Findings go into
  // elementTitles instead, and the comparison at the end fails on a missing title or an added
  // "differs" entry.
  person.then([&](QDialog& dialog) {
    auto* elements = as<LinesWindow>(dialog);
    if (elements == nullptr) return -1;
    // In this mode a model fault is only logged and does not fail the test.
    QAbstractItemModelTester tester(elements->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    elementTitles.append(elements->windowTitle());
    for (std::size_t n = 1; n <= expected.lineCount(); ++n) {
      if (elements->model()->data(elements->model()->index(int(n) - 1)).toString() !=
          QString::fromStdString(expected.line(n))) {
        elementTitles.append(QStringLiteral("line %1 differs").arg(n));
      }
    }
    QTest::keyClick(elements->list(), Qt::Key_Down);
    QTest::keyClick(elements->list(), Qt::Key_Down);
    QTest::keyClick(elements->list(), Qt::Key_Return);  // element 3
    QTest::keyClick(elements->list(), Qt::Key_Escape);
    return dialog.result();
  });
  person.then([&](QDialog& dialog) {
    auto* element = as<ElementWindow>(dialog);
    if (element == nullptr) return -1;
    elementTitles.append(element->windowTitle());
    value = element->valueLabel()->text();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });

  // Return acts on the current line, so the NM1 line is made current first. The key click comes
  // back once both dialogs are done, and the captured values are then filled in.
  window.list()->showLine(nm1);
  QTest::keyClick(window.list(), Qt::Key_Return);
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(elementTitles,
           QStringList({QStringLiteral("NM1 Segment "), QStringLiteral("Segment NM1 Element 3")}));
  QCOMPARE(value, QString::fromStdString(std::string(m_file.table.element(nm1, 3))));
  QVERIFY(window.isVisible());  // the viewer stays open under its element windows
  window.close();
}

// The current line is 1 at the start, so ending on 3 shows that the double click moves the line
// before it selects.
void SegmentViewerWindowTest::doubleClickSelectsTheLineClicked() {
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  app::SegmentViewerPresenter presenter(port, m_file.table, kCorpusFile.toStdString());
  LinesWindow window(presenter);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QString title;
  person.then([&](QDialog& dialog) {
    title = dialog.windowTitle();
    QTest::mouseClick(as<LinesWindow>(dialog)->button(QStringLiteral("Exit")), Qt::LeftButton);
    return dialog.result();
  });
  LineListView* list = window.list();
  // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the list
  // itself. Index 2 is row 3.
  const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(presenter.currentLine(), std::size_t(3));
  QCOMPARE(title, QString::fromStdString(std::string(m_file.table.identifier(3))) + " Segment ");
  window.close();
}

// Needs no registerSpecialWindows(): the two input dialogs reach the scripted steps without it.
void SegmentViewerWindowTest::goToAndSearchMoveTheList() {
  QtPort port;
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  app::SegmentViewerPresenter presenter(port, m_file.table, kCorpusFile.toStdString());
  LinesWindow window(presenter);
  window.show();
  person.then([](QDialog& dialog) {  // Go To 1: the ST, row 3
    auto* field = dialog.findChild<QLineEdit*>();
    field->setText(QStringLiteral("1"));
    QTest::keyClick(field, Qt::Key_Return);
    return dialog.result();
  });
  QTest::mouseClick(window.button(QStringLiteral("Go To")), Qt::LeftButton);
  QCOMPARE(window.list()->currentLine(), std::size_t(3));

  // The text is typed in lower case, yet the search has to stop at the first NM1 row, so case must
  // not matter.
  const std::size_t nm1 = firstRowOf(m_file.table, "NM1");
  person.then([](QDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>();
    field->setText(QStringLiteral("nm1*"));
    QTest::keyClick(field, Qt::Key_Return);
    return dialog.result();
  });
  QTest::mouseClick(window.button(QStringLiteral("Search")), Qt::LeftButton);
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(window.list()->currentLine(), nm1);
  window.close();
}

// Here no window is built by the test: runSegmentViewer() has the port show the one registered for
// it, and the scripted step checks its type.
void SegmentViewerWindowTest::portShowsTheRegisteredWindowAndExitCloses() {
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  bool wasViewer = false;
  person.then([&](QDialog& dialog) {
    wasViewer = as<LinesWindow>(dialog) != nullptr;
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  app::SegmentViewerRequest request;
  request.filePath = kCorpusFile.toStdString();
  // Returns after the viewer has closed, so wasViewer is set by the time it is checked.
  QCOMPARE(app::runSegmentViewer(port, m_file.table, request), std::string());
  QVERIFY(person.finished());
  QVERIFY(wasViewer);
}

// Widgets need a QApplication, which this main creates. The .moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SegmentViewerWindowTest)
#include "segment_viewer_window_test.moc"
