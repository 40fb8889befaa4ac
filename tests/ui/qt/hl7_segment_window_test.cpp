// The HL7 segment view's window: the segment's fields as a tree whose value column stands apart
// from the names, opening into repetitions, components and subcomponents.
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "app/hl7_viewer_presenter.h"
#include "scripted_person.h"
#include "ui/qt/hl7_segment_window.h"
#include "ui/qt/qt_port.h"

using namespace vellumar;
using namespace vellumar::ui::qt;
using namespace vellumar::ui::qt::testing;

// Opens a segment window over one parsed PID segment and reads its item model cell by cell, with
// Qt's model tester attached to the same model. The text is split into segments, the presenter is
// made from one of them, and the window shows the presenter. The port, segments and presenter are
// declared before the window, so they are destroyed after it. Once the test function ends, cleanup
// fails it if a top-level window is still visible.
class Hl7SegmentWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void showsFieldsInColumnsAndTheirPartsBelow();
};

void Hl7SegmentWindowTest::cleanup() {
  const QStringList open = visibleTopLevelWindows();
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

void Hl7SegmentWindowTest::showsFieldsInColumnsAndTheirPartsBelow() {
  QtPort port;
  const hl7::Hl7Segments segments = hl7::splitHl7(
      "MSH|^~\\&|A||||||ADT^A01|1|P|2.5.1\r"
      "PID|1||1^^^H&1.2&ISO~2||DUCKWORTH-LONGNAME^DONALD^^^MR.||19340609|M\r");
  // The segment number counts from 1: 2 picks the PID line, as the PID texts below confirm.
  app::Hl7SegmentPresenter presenter = app::segmentViewOf(port, segments, 2);
  Hl7SegmentWindow window(presenter);
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  window.show();
  QCOMPARE(window.windowTitle(), QStringLiteral("HL7 Viewer"));
  QCOMPARE(window.findChild<QLabel*>(QStringLiteral("description"))->text(),
           QStringLiteral("Patient Information"));
  const QAbstractItemModel& model = *window.model();
  QCOMPARE(model.columnCount(), 4);
  QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Value"));
  // Eight fields give nine rows, because a row stands ahead of PID-1; so a row's number equals its
  // field's number.
  QCOMPARE(model.rowCount(), 9);
  const QModelIndex name = model.index(5, 0);
  QCOMPARE(name.data().toString(), QStringLiteral("PID-5"));
  QCOMPARE(model.index(5, 1).data().toString(), QStringLiteral("Patient Name"));
  QCOMPARE(model.index(5, 2).data().toString(), QStringLiteral("DUCKWORTH-LONGNAME^DONALD^^^MR."));
  // Empty components get rows too: the name's five parts include two empty ones, which puts the
  // prefix at row 4.
  QCOMPARE(model.rowCount(name), 5);
  QCOMPARE(model.index(4, 1, name).data().toString(), QStringLiteral("Prefix"));
  QCOMPARE(model.index(4, 2, name).data().toString(), QStringLiteral("MR."));
  // The ~ in PID-3 makes two repetitions, so a repetition level comes before the components here.
  // PID-5 has a single value and opens straight into components.
  const QModelIndex ids = model.index(3, 0);
  QCOMPARE(model.rowCount(ids), 2);
  const QModelIndex authority = model.index(3, 0, model.index(0, 0, ids));
  QCOMPARE(authority.data().toString(), QStringLiteral("PID-3(1).4"));
  // Row 1 is the second subcomponent of H&1.2&ISO.
  QCOMPARE(model.index(1, 2, authority).data().toString(), QStringLiteral("1.2"));
  QCOMPARE(model.index(8, 3).data().toString(), QStringLiteral("Male"));
  QVERIFY(window.button(QStringLiteral("Exit")) != nullptr);
  QVERIFY(window.button(QStringLiteral("Print")) != nullptr);
  // Expanding makes the view walk the nested rows while the tester is still attached.
  window.tree()->expandAll();
  window.close();
}

QTEST_MAIN(Hl7SegmentWindowTest)
#include "hl7_segment_window_test.moc"
