// The line list on its own: a hundred million lines placed by arithmetic, the current line under
// keys, clicks and showLine, Select by Enter and double click, and sideways scrolling.
#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"

using namespace vellumar::ui::qt;

namespace {

// Model rows are int, whose usual upper limit is 2,147,483,647, so this count and the casts to int
// below fit.
constexpr std::size_t kHugeCount = 100'000'000;

// The text is worked out from the number on request, so the huge list needs no stored lines.
std::string numberedLine(std::size_t line) {
  return "line " + std::to_string(line);
}

}  // namespace

class LineListViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void opensOnAHugeListAndReachesItsEnds();
  void keysMoveTheCurrentLine();
  void clicksAndEnterAskForSelect();
  void longLinesScrollSideways();
  void replacedLinesResizeTheList();

 private:
  // The model reads this through a callback. A test that changes it must call linesReplaced()
  // afterwards, so that the model and view learn of the new size.
  std::size_t m_count = kHugeCount;
  std::size_t m_widest = 20;
  // cleanup deletes the view and leaves this pointer as it is. init replaces it before the next
  // test uses it.
  LineListModel* m_model = nullptr;
  LineListView* m_view = nullptr;
};

void LineListViewTest::init() {
  // Both values are set again because some tests change them, and the model takes the width when
  // it is built.
  m_count = kHugeCount;
  m_widest = 20;
  m_view = new LineListView;
  m_model = new LineListModel([this] { return m_count; }, numberedLine,
                              dialogFont(DialogFont::Bold1), m_widest, m_view);
  m_view->setLineModel(m_model);
  m_view->resize(400, 300);
}

void LineListViewTest::cleanup() {
  delete m_view;
  m_view = nullptr;
}

void LineListViewTest::opensOnAHugeListAndReachesItsEnds() {
  // The spy is attached before the first showLine() so that no change of line is missed.
  QSignalSpy changed(m_view, &LineListView::currentLineChanged);
  // The line is chosen before the view is shown and must survive the first layout.
  m_view->showLine(1);
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view));
  QCOMPARE(m_view->currentLine(), std::size_t(1));
  QVERIFY(m_view->uniformItemSizes());

  const int height = m_model->lineSize().height();
  QCOMPARE(m_view->visualRect(m_model->index(0)).top(), 0);
  QCOMPARE(m_view->visualRect(m_model->index(3)).top(), 3 * height);
  // One pixel below the top of row 3 is enough to hit it. On the boundary itself a placement error
  // of one pixel could go unnoticed.
  QCOMPARE(m_view->indexAt(QPoint(5, 3 * height + 1)).row(), 3);

  m_view->showLine(kHugeCount);
  QCOMPARE(m_view->currentLine(), kHugeCount);
  QCOMPARE(changed.last().at(0).value<std::size_t>(), kHugeCount);
  const QRect last = m_view->visualRect(m_model->index(int(kHugeCount) - 1));
  QVERIFY(m_view->viewport()->rect().contains(last));
  QCOMPARE(m_view->indexAt(last.center()).row(), int(kHugeCount) - 1);
  QVERIFY(!m_view->indexAt(QPoint(5, last.bottom() + height)).isValid());  // below the end

  // Lines outside the list leave the current line alone.
  for (std::size_t outside : {std::size_t(0), kHugeCount + 1}) {
    // 0 and 100,000,001 lie just outside the valid range of 1 to 100,000,000.
    m_view->showLine(outside);
    QCOMPARE(m_view->currentLine(), kHugeCount);
  }
  m_view->showLine(kHugeCount / 2);
  const QRect middle = m_view->visualRect(m_model->index(int(kHugeCount / 2) - 1));
  QVERIFY(m_view->viewport()->rect().contains(middle));
  QVERIFY(middle.top() > 0);  // centred, not at the top edge
}

void LineListViewTest::keysMoveTheCurrentLine() {
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view));
  m_view->showLine(1);
  // The moves build on one another: Down past the last line and Up before the first stay where
  // they are, and PageUp must undo the PageDown before it.
  const struct {
    Qt::Key key;
    std::size_t line;  // 0: more than one line on from the one before
  } moves[] = {{Qt::Key_Down, 2},         {Qt::Key_Down, 3},          {Qt::Key_Up, 2},
               {Qt::Key_End, kHugeCount}, {Qt::Key_Down, kHugeCount}, {Qt::Key_Home, 1},
               {Qt::Key_Up, 1},           {Qt::Key_PageDown, 0},      {Qt::Key_PageUp, 1}};
  std::size_t before = m_view->currentLine();
  for (const auto& move : moves) {
    QTest::keyClick(m_view, move.key);
    if (move.line == 0) {
      // How far a page goes depends on the font and viewport, so the check just asks for more than
      // a single step.
      QVERIFY(m_view->currentLine() > before + 1);
    } else {
      QCOMPARE(m_view->currentLine(), move.line);
    }
    // Moving the current line must also scroll it fully into view, which matters most for End and
    // Home.
    const QRect shown = m_view->visualRect(m_view->currentIndex());
    QVERIFY(m_view->viewport()->rect().contains(shown));
    before = m_view->currentLine();
  }
}

void LineListViewTest::clicksAndEnterAskForSelect() {
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view));
  m_view->showLine(1);
  QSignalSpy select(m_view, &LineListView::selectRequested);

  const QPoint fifth = m_view->visualRect(m_model->index(4)).center();
  // Item views receive mouse events on their viewport, and visualRect() gives viewport
  // coordinates.
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, fifth);
  QCOMPARE(m_view->currentLine(), std::size_t(5));
  QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 1);
  QCOMPARE(select.count(), 0);

  QTest::keyClick(m_view, Qt::Key_Return);
  QCOMPARE(select.count(), 1);
  // Qt tells the main Return key from the keypad's Enter, so both are tried.
  QTest::keyClick(m_view, Qt::Key_Enter);
  QCOMPARE(select.count(), 2);

  const QPoint seventh = m_view->visualRect(m_model->index(6)).center();
  // The simulated double click includes ordinary presses too, yet the count may rise by just one,
  // from 2 to 3.
  QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, seventh);
  QCOMPARE(m_view->currentLine(), std::size_t(7));
  QCOMPARE(select.count(), 3);
}

void LineListViewTest::longLinesScrollSideways() {
  m_widest = 500;
  m_model->linesReplaced(m_widest);
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view));
  m_view->showLine(1);
  QScrollBar* sideways = m_view->horizontalScrollBar();
  // The scroll range plus the visible width must cover the full line, or its end could not be
  // reached.
  QVERIFY(sideways->maximum() + m_view->viewport()->width() >= m_model->lineSize().width());

  QTest::keyClick(m_view, Qt::Key_Right);
  QVERIFY(sideways->value() > 0);
  // Scrolling right by some pixels moves the row's left edge the same distance below zero.
  QCOMPARE(m_view->visualRect(m_model->index(0)).left(), -sideways->value());
  QCOMPARE(m_view->currentLine(), std::size_t(1));  // sideways keys leave the line alone
  QTest::keyClick(m_view, Qt::Key_Left);
  QCOMPARE(sideways->value(), 0);
}

void LineListViewTest::replacedLinesResizeTheList() {
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view));
  // Starts on the last line, so that shrinking the list removes the current row.
  m_view->showLine(kHugeCount);
  m_count = 3;
  m_model->linesReplaced(m_widest);
  // Lets queued layout work run before the positions are read.
  QApplication::processEvents();
  m_view->showLine(3);
  QCOMPARE(m_view->currentLine(), std::size_t(3));
  QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);  // three lines fit: nothing to scroll
  QCOMPARE(m_view->visualRect(m_model->index(2)).top(), 2 * m_model->lineSize().height());

  // The tester walks every row, so it watches only the short list.
  QAbstractItemModelTester tester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);

  // Empties the list while the tester watches, then checks that keys cannot make a current line
  // out of nothing.
  m_count = 0;
  m_model->linesReplaced(m_widest);
  QApplication::processEvents();
  QCOMPARE(m_view->currentLine(), std::size_t(0));
  QTest::keyClick(m_view, Qt::Key_Down);
  QTest::keyClick(m_view, Qt::Key_Return);
  QCOMPARE(m_view->currentLine(), std::size_t(0));
}

QTEST_MAIN(LineListViewTest)
#include "line_list_view_test.moc"
