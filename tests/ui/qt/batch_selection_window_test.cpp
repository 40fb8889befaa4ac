// The interchange and set selection windows: their lists, Select, Exit, View Data and Listing,
// by mouse and by keyboard.
#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QTest>

#include "app/batch_selection_presenter.h"
#include "scripted_person.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"
#include "ui/qt/lines_window.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/special_windows.h"
#include "x12/table_builder.h"

using namespace vellumar;
using namespace vellumar::ui::qt;
using namespace vellumar::ui::qt::testing;

namespace {

// The control number must be nine characters: it overwrites ISA13, at offset 90 of the fixed-width
// ISA, and a shorter one would shift what follows. The IEA repeats it so that header and trailer
// agree.
std::string interchange(const char* controlNumber, const char* setType) {
  std::string isa = kIsa;
  isa.replace(90, 9, controlNumber);
  return isa + "GS*HC*S*R*20230101*1200*1*X*005010X222A1~ST*" + setType +
         "*0001*005010X222A1~NM1*41*2*SUBMITTER ONE*****46*S1~SE*3*0001~GE*1*1~IEA*1*" +
         controlNumber + "~";
}

// Seven rows per interchange, 14 in all. The two differ in control number and set type, so a list
// line shows which interchange it came from.
x12::SegmentTable twoInterchanges() {
  return x12::buildSegmentTableFromText(
      interchange("000000001", "276") + interchange("000000002", "997"), {'~', '*', ':'});
}

// One group with three sets of three rows, 13 rows with the envelope. The sets share control
// number 0001, so the type is worked into the ST reference and the NM1 name to tell them apart.
x12::SegmentTable threeSets() {
  std::string text = std::string(kIsa) + "GS*HC*S*R*20230101*1200*1*X*005010X222A1~";
  for (const char* type : {"276", "277", "997"}) {
    text +=
        std::string("ST*") + type + "*0001*REF" + type + "~NM1*41*2*SENDER " + type + "~SE*3*0001~";
  }
  text += "GE*3*1~IEA*1*000000001~";
  return x12::buildSegmentTableFromText(text, {'~', '*', ':'});
}

// Reads the model's display text rather than the painted list, so rows scrolled out of sight are
// included.
QStringList linesShown(const LinesWindow& window) {
  QStringList lines;
  for (int row = 0; row < window.model()->rowCount(); ++row) {
    lines.append(window.model()->data(window.model()->index(row)).toString());
  }
  return lines;
}

// Gives the captions in reading order, top to bottom and then left to right, because findChildren
// follows the object tree and not the layout. Positions are relative to the parent, so the order
// holds among buttons of one parent. The window must be shown first: until then isVisible() is
// false and the result is empty.
QStringList buttonsShown(const LinesWindow& window) {
  QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
  std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  QStringList captions;
  for (QPushButton* button : buttons) {
    if (button->isVisible()) captions.append(button->text());
  }
  return captions;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the test
// of the same name, which then runs once per row.
class BatchSelectionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void interchangeSelectionListsTheBatches();
  void setSelectionListsTheSets();
  void listingIsOfferedOnlyWithItsHandler();
  void selectCutsTheCurrentLine_data();
  void selectCutsTheCurrentLine();
  void exitAndEscapeChooseNothing_data();
  void exitAndEscapeChooseNothing();
  void viewDataShowsTheSegmentViewer();
};

// Runs after each test and each data row. A window still open fails the test that left it, so
// tests that call show() on a window themselves must also close it.
void BatchSelectionWindowTest::cleanup() {
  const QStringList open = visibleTopLevelWindows();
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

void BatchSelectionWindowTest::interchangeSelectionListsTheBatches() {
  QtPort port;
  const x12::SegmentTable table = twoInterchanges();
  app::InterchangeSelectionPresenter presenter(port, table, "two.x12");
  LinesWindow window(presenter);
  // Checks the model's consistency while the window uses it and reports a violation as a test
  // failure. Declared after the window, it is destroyed before the model it watches.
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.windowTitle(), QStringLiteral("Select Interchange Control Batch (ISA)"));
  // A line holds its number, the set type, the interchange control number and the version, which
  // GS and ST both carry here.
  QCOMPARE(linesShown(window), QStringList({QStringLiteral("1 276  000000001  005010X222A1"),
                                            QStringLiteral("2 997  000000002  005010X222A1")}));
  QCOMPARE(buttonsShown(window),
           QStringList({QStringLiteral("Exit"), QStringLiteral("Select Batch"),
                        QStringLiteral("View Data"), QStringLiteral("Listing")}));
  // Lines count from 1, unlike model rows, which start at 0.
  QCOMPARE(window.list()->currentLine(), std::size_t(1));
  // The buttons are stacked to the right of the list.
  QVERIFY(window.button(QStringLiteral("Exit"))->x() > window.list()->geometry().right());
  window.close();
}

void BatchSelectionWindowTest::setSelectionListsTheSets() {
  QtPort port;
  const x12::SegmentTable table = threeSets();
  app::SetSelectionPresenter presenter(port, table, "three.x12");
  LinesWindow window(presenter);
  window.show();
  QCOMPARE(window.windowTitle(), QStringLiteral("Select Transaction Set (ST)"));
  // Here the columns come from the set itself: type, ST reference and the NM1 name.
  QCOMPARE(linesShown(window), QStringList({QStringLiteral("1 276  REF276  SENDER 276"),
                                            QStringLiteral("2 277  REF277  SENDER 277"),
                                            QStringLiteral("3 997  REF997  SENDER 997")}));
  QCOMPARE(buttonsShown(window), QStringList({QStringLiteral("Exit"), QStringLiteral("Select Set"),
                                              QStringLiteral("View Data")}));
  window.close();
}

void BatchSelectionWindowTest::listingIsOfferedOnlyWithItsHandler() {
  QtPort port;
  const x12::SegmentTable table = twoInterchanges();
  app::InterchangeSelectionPresenter presenter(port, table, "two.x12");
  int listings = 0;
  presenter.listing = [&listings] { ++listings; };
  LinesWindow window(presenter);
  window.show();
  QCOMPARE(buttonsShown(window),
           QStringList({QStringLiteral("Exit"), QStringLiteral("Select Batch"),
                        QStringLiteral("View Data"), QStringLiteral("Listing")}));
  // Listing runs its handler once and leaves the window open, whereas Select and Exit end the
  // dialog.
  QTest::mouseClick(window.button(QStringLiteral("Listing")), Qt::LeftButton);
  QCOMPARE(listings, 1);
  QVERIFY(window.isVisible());
  window.close();
}

void BatchSelectionWindowTest::selectCutsTheCurrentLine_data() {
  QTest::addColumn<bool>("byKeyboard");
  QTest::newRow("Down, Enter") << true;
  QTest::newRow("click, Select Set") << false;
}

void BatchSelectionWindowTest::selectCutsTheCurrentLine() {
  QFETCH(bool, byKeyboard);
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  const x12::SegmentTable table = threeSets();
  app::SetSelectionPresenter presenter(port, table, "three.x12");
  // Neither Accepted (1) nor Rejected (0), so a step that never ran cannot pass for an answer.
  int result = -1;
  // Steps are queued before port.show, because the runner plays them while show is still in
  // progress.
  person.then([&](QDialog& dialog) {
    auto* window = as<LinesWindow>(dialog);
    if (window == nullptr) return -1;
    if (byKeyboard) {
      QTest::keyClick(window->list(), Qt::Key_Down);
      QTest::keyClick(window->list(), Qt::Key_Return);
    } else {
      LineListView* list = window->list();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                        list->visualRect(list->model()->index(1, 0)).center());
      QTest::mouseClick(window->button(QStringLiteral("Select Set")), Qt::LeftButton);
    }
    // Read while the dialog is still at hand; the checks after show use this copy.
    result = dialog.result();
    return result;
  });
  port.show(presenter);
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(result, int(QDialog::Accepted));
  QVERIFY(presenter.result().has_value());
  // Set 2 with its envelope: ISA, GS, ST, NM1, SE, then the first GE and IEA after set 3.
  const x12::SegmentTable& chosen = *presenter.result();
  // 2 envelope rows, 3 set rows and 2 trailers make 7. Table rows count from 1, so text(3) is the
  // ST.
  QCOMPARE(chosen.rowCount(), std::size_t(7));
  QCOMPARE(std::string(chosen.text(3)), std::string("ST*277*0001*REF277"));
}

void BatchSelectionWindowTest::exitAndEscapeChooseNothing_data() {
  QTest::addColumn<bool>("byEscape");
  QTest::newRow("Exit") << false;
  QTest::newRow("Escape") << true;
}

void BatchSelectionWindowTest::exitAndEscapeChooseNothing() {
  QFETCH(bool, byEscape);
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  const x12::SegmentTable table = twoInterchanges();
  app::InterchangeSelectionPresenter presenter(port, table, "two.x12");
  person.then([&](QDialog& dialog) {
    auto* window = as<LinesWindow>(dialog);
    QTest::keyClick(window->list(), Qt::Key_End);
    if (byEscape) {
      QTest::keyClick(window->list(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(window->button(QStringLiteral("Exit")), Qt::LeftButton);
    }
    return dialog.result();
  });
  port.show(presenter);
  QVERIFY(person.finished());
  QCOMPARE(presenter.currentLine(), std::size_t(2));
  QVERIFY(!presenter.result().has_value());
}

void BatchSelectionWindowTest::viewDataShowsTheSegmentViewer() {
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  const x12::SegmentTable table = twoInterchanges();
  app::InterchangeSelectionPresenter presenter(port, table, "two.x12");
  int viewerRows = 0;
  person.then([&](QDialog& dialog) {
    // The click opens the viewer, and the next step plays inside it before this line returns. The
    // Escape that follows therefore reaches the selection window.
    QTest::mouseClick(as<LinesWindow>(dialog)->button(QStringLiteral("View Data")), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  person.then([&](QDialog& dialog) {
    if (auto* viewer = as<LinesWindow>(dialog)) viewerRows = viewer->model()->rowCount();
    QTest::mouseClick(as<LinesWindow>(dialog)->button(QStringLiteral("Exit")), Qt::LeftButton);
    return dialog.result();
  });
  port.show(presenter);
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  // All 14 rows are expected, not the 7 of the current interchange: View Data shows the whole
  // table. A dialog of another type would leave the count at 0.
  QCOMPARE(viewerRows, int(table.rowCount()));
  QVERIFY(!presenter.result().has_value());
}

// Supplies main() with the application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(BatchSelectionWindowTest)
#include "batch_selection_window_test.moc"
