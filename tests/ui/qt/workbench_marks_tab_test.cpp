// A workbench tab marked beside the person's thread: a 277CA's answers and a 997/999 loaded with
// the meter showing, the findings listed and jumped to, and a validation cancelled on the meter.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "run_settings.h"
#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_segment_model.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar::ui::qt;

namespace {

// Loads claim files and acknowledgements into one tab of a window and reads the outcome from its
// error list, its messages and the row it stands on. The work goes on after the starting call has
// returned, so waitIdle runs the event loop until the tab is idle before a result is read. The
// first slot moves the settings into a temporary folder before a window is made. Rows count from 1
// in the tab and its document but from 0 in the Qt model.
const QString kSamples = QStringLiteral(VELLUMAR_TEST_DATA_DIR "/../../samples/");

// False if the tab is still busy after 20 seconds; callers wrap it in QVERIFY, so a stuck load
// fails the test instead of hanging it. Call it after the work has started, as an idle tab returns
// at once.
bool waitIdle(WorkbenchTab* tab) {
  return QTest::qWaitFor([tab] { return !tab->busy(); }, 20000);
}

}  // namespace

class WorkbenchMarksTabTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Settings of this run's own, so that tests running beside it keep theirs.
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QStandardPaths::setTestModeEnabled(true);
    vellumar::ui::qt::testing::useSettingsOfThisRun();
  }
  void loadsA277caBesideAndJumpsToTheRejectedClaim();
  void loadsA997Beside();
  void cancelledValidationMarksNothing();
  void copiesAClaimsLinesByKeyboard();

 private:
  QTemporaryDir m_settings;
};

void WorkbenchMarksTabTest::loadsA277caBesideAndJumpsToTheRejectedClaim() {
  WorkbenchWindow window;
  window.openFiles({kSamples + QStringLiteral("two-claims.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitIdle(tab));
  QSignalSpy busy(tab, &WorkbenchTab::busyChanged);
  QSignalSpy said(tab, &WorkbenchTab::message);
  tab->loadClaimAcknowledgement(
      QStringLiteral(VELLUMAR_TEST_DATA_DIR "/claim_acknowledgement/two-claims.277"));
  QVERIFY(tab->busy());  // read beside, the meter showing
  QVERIFY(waitIdle(tab));
  // One change into busy and one out of it. The spies are made after the first wait, so the
  // opening of the claim file is not counted.
  QCOMPARE(busy.count(), 2);
  QCOMPARE(said.last().first().toString(),
           QStringLiteral("277CA: 1 accepted, 1 rejected, 0 not answered"));
  QCOMPARE(tab->errorList()->count(), 1);
  QVERIFY(tab->errorList()->item(0)->text().contains(QStringLiteral("Rejected in the 277CA")));
  tab->errorList()->setCurrentRow(0);
  QTest::keyClick(tab->errorList(), Qt::Key_Return);
  const std::size_t row = tab->currentRow();
  QVERIFY(tab->document()->table().text(row).starts_with("CLM*NWFP-1002"));
  // The model counts from 0: document row 12, say, is index 11.
  QVERIFY(tab->segmentModel()
              ->data(tab->segmentModel()->index(int(row) - 1, 0), Qt::BackgroundRole)
              .isValid());

  // A file that is no 277CA says so and marks nothing.
  tab->loadClaimAcknowledgement(kSamples + QStringLiteral("two-claims.997"));
  QVERIFY(waitIdle(tab));
  QVERIFY(said.last().first().toString().contains(QStringLiteral("nothing was marked")));
  // The finding of the earlier 277CA is still listed: a refused file does not clear the marks.
  QCOMPARE(tab->errorList()->count(), 1);
}

void WorkbenchMarksTabTest::loadsA997Beside() {
  WorkbenchWindow window;
  window.openFiles({kSamples + QStringLiteral("two-claims.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitIdle(tab));
  tab->loadAcknowledgement(kSamples + QStringLiteral("two-claims.997"));
  QVERIFY(tab->busy());
  QVERIFY(waitIdle(tab));
  // The test does not show the window itself, so it asks isHidden(), the list's own state, and not
  // isVisible(), which also needs a window on the screen.
  QVERIFY(!tab->errorList()->isHidden());
  QVERIFY(tab->errorList()->count() >= 1);
  tab->errorList()->setCurrentRow(0);
  QTest::keyClick(tab->errorList(), Qt::Key_Return);
  QVERIFY(tab->document()->list().inError(tab->currentRow()));
}

void WorkbenchMarksTabTest::cancelledValidationMarksNothing() {
  WorkbenchWindow window;
  window.openFiles({kSamples + QStringLiteral("two-claims.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitIdle(tab));
  QSignalSpy said(tab, &WorkbenchTab::message);
  tab->validate();
  QVERIFY(tab->busy());
  tab->cancelWork();
  // The cancel is not taken to end the work at once: the message is read only when the tab is
  // idle.
  QVERIFY(waitIdle(tab));
  QCOMPARE(said.last().first().toString(),
           QStringLiteral("Validation of two-claims.837 was cancelled."));
  QVERIFY(!tab->document()->validated());
  QVERIFY(tab->errorList()->isHidden());
}

void WorkbenchMarksTabTest::copiesAClaimsLinesByKeyboard() {
  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles({kSamples + QStringLiteral("two-claims.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitIdle(tab));
  const auto& table = tab->document()->table();
  // Rows start at 1, so 0 can mean "not found yet" and also ends the loop at the first match.
  std::size_t claim = 0;
  for (std::size_t row = 1; row <= table.rowCount() && claim == 0; ++row) {
    if (table.text(row).starts_with("CLM*NWFP-1002")) claim = row;
  }
  QVERIFY(claim != 0);
  tab->goToRow(claim + 2);  // within the claim's lines
  // Emptied first, so that text left from before cannot pass for the copy.
  QApplication::clipboard()->clear();
  QTest::keyClick(tab->listView(), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QVERIFY(lines.size() >= 3);
  QVERIFY(lines.front().startsWith(QStringLiteral("CLM*NWFP-1002")));
  QVERIFY(lines.front().endsWith('~'));
  // The copy stops before the set's trailer, so the lines after the claim are not taken along.
  QVERIFY(lines.last().startsWith(QStringLiteral("SE*")) == false);

  // The interchange header is in no claim: nothing is copied and the status says why.
  QSignalSpy said(tab, &WorkbenchTab::message);
  tab->goToRow(1);
  QTest::keyClick(tab->listView(), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
  QCOMPARE(said.last().first().toString(), QStringLiteral("Row 1 is in no claim."));
}

QTEST_MAIN(WorkbenchMarksTabTest)
#include "workbench_marks_tab_test.moc"
