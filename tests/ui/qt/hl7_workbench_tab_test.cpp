// A workbench tab of an HL7 file: its models checked by Qt's model tester, the tree's part chosen
// in the element pane and the bytes, find and copy by keyboard, and the X12 actions left alone.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include "run_settings.h"
#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_element_model.h"
#include "ui/qt/workbench/workbench_segment_model.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_tree_model.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar::ui::qt;

namespace {

// Loads a five-segment HL7 file into a workbench window and follows one choice through the tab's
// views: tree, segment list, element pane and raw text. Each test builds its own window, opens the
// file that initTestCase wrote, and waits until the tab is no longer busy before it reads a model.
// Rows passed to and from the tab count from 1 across the whole file, so rows 1 to 3 are the first
// message and rows 4 and 5 the second; model indexes count from 0.
constexpr char kMessages[] =
    "MSH|^~\\&|LAB|NORTH|EHR|SOUTH|20240102101500||ADT^A01|CTRL1|P|2.5\r"
    "EVN|A01|20240102101500\r"
    "PID|1||123^^^MRN||DOE^JANE^Q||19800101|F\r"
    "MSH|^~\\&|LAB|NORTH|EHR|SOUTH|20240102101600||ORU^R01|CTRL2|P|2.5\r"
    "PID|1||777^^^MRN||ROE^RICHARD||19700505|M\r";

// Runs the event loop until the tab is idle, or gives false after 20 seconds. Idle does not mean
// loaded, which is why the first test checks loaded() as well.
bool waitLoaded(WorkbenchTab* tab) {
  return QTest::qWaitFor([tab] { return !tab->busy(); }, 20000);
}

// The tree's child of `parent` whose label begins with `start`.
QModelIndex childStarting(WorkbenchTreeModel* model, const QModelIndex& parent,
                          const QString& start) {
  // The tree hands out its rows on demand, so rowCount could miss children that have not been
  // fetched yet.
  if (model->canFetchMore(parent)) model->fetchMore(parent);
  for (int i = 0; i < model->rowCount(parent); ++i) {
    const QModelIndex child = model->index(i, 0, parent);
    if (child.data().toString().startsWith(start)) return child;
  }
  // An invalid index tells the caller that nothing matched. Passed back in as a parent, it stands
  // for the top of the tree.
  return {};
}

}  // namespace

class Hl7WorkbenchTabTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Settings of this run's own, so that tests running beside it keep theirs.
    QVERIFY(m_settings.isValid());
    // The path has to be set before the first QSettings object is made, since setPath does not
    // affect existing ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QStandardPaths::setTestModeEnabled(true);
    vellumar::ui::qt::testing::useSettingsOfThisRun();
    QVERIFY(m_folder.isValid());
    // The file's name shows up in the status message that modelsPassTheModelTester compares.
    m_path = m_folder.filePath(QStringLiteral("two.hl7"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are sure to be on disk once the local QFile is destroyed at the end of this
    // function, before the first test opens the path.
    file.write(kMessages);
  }
  void modelsPassTheModelTester();
  void aPartChosenInTheTreeIsShownInTheElementsAndBytes();
  void findsAndCopiesByKeyboard();
  void theSegmentViewerShowsTheCurrentHl7Segment();

 private:
  // Both folders last as long as the test object and are deleted with it, so the tests share one
  // file.
  QTemporaryDir m_settings;
  QTemporaryDir m_folder;
  QString m_path;
};

void Hl7WorkbenchTabTest::modelsPassTheModelTester() {
  WorkbenchWindow window;
  window.openFiles({m_path});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  QVERIFY(tab->loaded());
  // An HL7 file fills the HL7 document and leaves the X12 one null.
  QVERIFY(tab->hl7Document() != nullptr);
  QVERIFY(tab->document() == nullptr);
  QAbstractItemModelTester treeTester(tab->treeModel(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester listTester(tab->segmentModel(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester elementTester(tab->elementModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
  QCOMPARE(tab->segmentModel()->rowCount(), 5);
  QCOMPARE(tab->segmentModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
           QStringLiteral("Message"));
  // Row 5 is the second message's PID; going there must also move the tree's current node.
  tab->goToRow(5);
  const QModelIndex node = tab->treeView()->currentIndex();
  QCOMPARE(node.data().toString(), QStringLiteral("PID Patient Information"));
  // The message's label joins its type (MSH-9), its control number (MSH-10) and the patient's name
  // (PID-5).
  QCOMPARE(node.parent().data().toString(), QStringLiteral("Message 2 ORU^R01 CTRL2 ROE, RICHARD"));
  // Into the segment's fields and components, under the tester's eye.
  const QModelIndex name = childStarting(tab->treeModel(), node, QStringLiteral("PID-5 "));
  QVERIFY(name.isValid());
  QVERIFY(childStarting(tab->treeModel(), name, QStringLiteral("PID-5.2 Given Name")).isValid());
  // Validation and the acknowledgements are for X12 files: the status says so.
  QSignalSpy said(tab, &WorkbenchTab::message);
  tab->validate();
  // No wait comes first: the tab must not have started any work for this call.
  QVERIFY(!tab->busy());
  QCOMPARE(said.last().first().toString(),
           QStringLiteral("Validate is for X12 files; two.hl7 is an HL7 file."));
  tab->loadClaimAcknowledgement(QStringLiteral("any.277"));
  QVERIFY(!tab->busy());
}

void Hl7WorkbenchTabTest::aPartChosenInTheTreeIsShownInTheElementsAndBytes() {
  WorkbenchWindow window;
  window.openFiles({m_path});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  WorkbenchTreeModel* model = tab->treeModel();
  const QModelIndex message = childStarting(model, {}, QStringLiteral("Message 1"));
  const QModelIndex pid = childStarting(model, message, QStringLiteral("PID"));
  const QModelIndex name = childStarting(model, pid, QStringLiteral("PID-5 "));
  const QModelIndex given = childStarting(model, name, QStringLiteral("PID-5.2"));
  QVERIFY(given.isValid());
  // Setting the current index stands for a person's choice in the tree; the list row, element line
  // and byte marks must all follow from it.
  tab->treeView()->setCurrentIndex(given);
  QCOMPARE(tab->currentRow(), std::size_t(3));
  const QModelIndex line = tab->elementView()->currentIndex();
  // The reference is trimmed because the check is on its text, not on blanks around it.
  QCOMPARE(tab->elementModel()
               ->index(line.row(), WorkbenchElementModel::kReference)
               .data()
               .toString()
               .trimmed(),
           QStringLiteral("PID-5.2"));
  QCOMPARE(tab->elementModel()->index(line.row(), WorkbenchElementModel::kValue).data().toString(),
           QStringLiteral("JANE"));
  const QList<QTextEdit::ExtraSelection> marks = tab->rawView()->extraSelections();
  // A single mark covers just the component: JANE, not the whole of DOE^JANE^Q.
  QCOMPARE(marks.size(), 1);
  QCOMPARE(marks.front().cursor.selectedText(), QStringLiteral("JANE"));
  // The coded field's meaning, from the tables.
  const int sex = tab->elementModel()->lineOfRef("PID-8");
  // A negative line means the reference was not found, so this is checked before the line is used
  // as a row.
  QVERIFY(sex >= 0);
  QCOMPARE(tab->elementModel()->index(sex, WorkbenchElementModel::kMeaning).data().toString(),
           QStringLiteral("Female"));
}

void Hl7WorkbenchTabTest::findsAndCopiesByKeyboard() {
  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  // Keyboard focus needs an active window; without this wait the hasFocus checks below could fail.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles({m_path});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  QTest::keyClick(tab->listView(), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(tab->findField()->hasFocus());
  // The file has ROE in capitals, so the match must ignore case.
  QTest::keyClicks(tab->findField(), QStringLiteral("roe"));
  QTest::keyClick(tab->findField(), Qt::Key_Return);
  // The find may run in the background, so the results are read once the tab is idle again.
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy(); }, 20000));
  QCOMPARE(tab->currentRow(), std::size_t(5));
  const QModelIndex text = tab->segmentModel()->index(4, 3);
  // The point holds the match's offset and length: in PID|1||777^^^MRN||ROE the name starts at
  // character 18 and is 3 long.
  QCOMPARE(text.data(WorkbenchSegmentModel::kMatchRole).toPoint(), QPoint(18, 3));
  // The part holding the match is the element pane's current line.
  const int line = tab->elementView()->currentIndex().row();
  QCOMPARE(tab->elementModel()->elements().at(std::size_t(line)).ref, std::string("PID-5.1"));

  QTest::keyClick(tab->findField(), Qt::Key_2, Qt::ControlModifier);
  QVERIFY(tab->listView()->hasFocus());
  // Shift+Up extends the selection from row 5 to row 4. The copy below still lists row 4 first, in
  // file order and not in the order of selecting.
  QTest::keyClick(tab->listView(), Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(tab->listView(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(
      QApplication::clipboard()->text(),
      QStringLiteral("4\t2\tMessage Header\t"
                     "MSH|^~\\&|LAB|NORTH|EHR|SOUTH|20240102101600||ORU^R01|CTRL2|P|2.5\n"
                     "5\t2\tPatient Information\tPID|1||777^^^MRN||ROE^RICHARD||19700505|M\n"));
  // Down without Shift drops the two-row selection and leaves row 5 alone.
  QTest::keyClick(tab->listView(), Qt::Key_Down);
  // With Alt added, the copy holds the segment's bare text, without the number, message and name
  // columns or a line end.
  QTest::keyClick(tab->listView(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  QCOMPARE(QApplication::clipboard()->text(),
           QStringLiteral("PID|1||777^^^MRN||ROE^RICHARD||19700505|M"));
}

void Hl7WorkbenchTabTest::theSegmentViewerShowsTheCurrentHl7Segment() {
  std::size_t shown = 0;
  bool x12Viewer = false;
  WorkbenchHooks hooks;
  // The X12 hook is set as well, so that the test can tell which viewer the shared shortcut
  // reached.
  hooks.openSegmentViewer = [&](vellumar::app::WorkbenchDocument&, std::size_t) {
    x12Viewer = true;
  };
  hooks.openHl7SegmentView = [&](vellumar::app::Hl7WorkbenchDocument& document, std::size_t row) {
    // A failed comparison returns from this lambda alone; shown then stays 0 and the check after
    // the key press fails too.
    QCOMPARE(document.segmentText(row), std::string_view("EVN|A01|20240102101500"));
    shown = row;
  };
  WorkbenchWindow window(hooks);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles({m_path});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  // Row 2 is the EVN segment, whose text the hook compares.
  tab->goToRow(2);
  QTest::keyClick(tab->listView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(shown, std::size_t(2));
  QVERIFY(!x12Viewer);
}

QTEST_MAIN(Hl7WorkbenchTabTest)
#include "hl7_workbench_tab_test.moc"
