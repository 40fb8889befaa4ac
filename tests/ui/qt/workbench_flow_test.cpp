// A new person's first session with the workbench, from the keyboard alone but for the drop:
// three files opened with Ctrl+O, a fourth dropped on the window, one validated, an error followed
// to its segment and element, a regular expression found and ten lines copied.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_element_model.h"
#include "ui/qt/workbench/workbench_segment_model.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar::ui::qt;

namespace {

QString fixture(const char* name) {
  return QStringLiteral(VELLUMAR_TEST_DATA_DIR "/claims837/") + QString::fromLatin1(name);
}

bool waitIdle(WorkbenchTab* tab) {
  return QTest::qWaitFor([tab] { return !tab->busy(); }, 20000);
}

// Keys for the widget that has the focus now.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class WorkbenchFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void aNewUsersFirstSessionWithoutTheMouse();

 private:
  QTemporaryDir m_settings;
  QTemporaryDir m_files;
};

void WorkbenchFlowTest::initTestCase() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
  for (const char* name : {"professional.837", "institutional.837", "dental.837"}) {
    QVERIFY(QFile::copy(fixture(name), m_files.filePath(QString::fromLatin1(name))));
  }
  // A claim file whose set says it has 999 segments and whose pay-to provider has a name the
  // guide leaves out: validation has errors to show, one of them naming an element.
  QFile source(fixture("professional.837"));
  QVERIFY(source.open(QIODevice::ReadOnly));
  QByteArray text = source.readAll();
  const qsizetype at = text.indexOf("SE*");
  text.replace(at, text.indexOf('*', at + 3) - at, "SE*999");
  QVERIFY(text.contains("NM1*87*2~"));
  text.replace("NM1*87*2~", "NM1*87*2*MAPLE BILLING OFFICE~");
  QFile bad(m_files.filePath(QStringLiteral("counted wrong.837")));
  QVERIFY(bad.open(QIODevice::WriteOnly));
  bad.write(text);
}

void WorkbenchFlowTest::aNewUsersFirstSessionWithoutTheMouse() {
  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  // Ctrl+O, then the three names typed into the dialog's name field and Enter.
  QString dialogTitle;
  QTimer person;
  person.setInterval(20);
  int waited = 0;
  connect(&person, &QTimer::timeout, this, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    if (!dialogTitle.isEmpty()) {
      // The names were not taken: the dialog goes, and the test says so below.
      if (++waited > 250) dialog->reject();
      return;
    }
    dialogTitle = dialog->windowTitle();
    dialog->setDirectory(m_files.path());
    // Into the name field, which has the focus once the dialog is active.
    auto* names = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QWidget* field = names != nullptr ? names : QApplication::focusWidget();
    QTest::keyClicks(field,
                     QStringLiteral("\"professional.837\" \"counted wrong.837\" \"dental.837\""));
    QTest::keyClick(field, Qt::Key_Return);
  });
  person.start();
  press(Qt::Key_O, Qt::ControlModifier);
  person.stop();
  QCOMPARE(dialogTitle, QStringLiteral("Open in Workbench"));
  QCOMPARE(window.tabCount(), 3);
  for (int i = 0; i < 3; ++i) QVERIFY(waitIdle(window.tab(i)));

  // The fourth file dropped on the window, as the window system delivers a drop.
  {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_files.filePath(QStringLiteral("institutional.837")))});
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
  }
  QCOMPARE(window.tabCount(), 4);
  QCOMPARE(window.currentTab()->title(), QStringLiteral("institutional.837"));
  QVERIFY(waitIdle(window.currentTab()));
  QVERIFY(QTest::qWaitFor([&] { return window.currentTab()->listView()->hasFocus(); }, 5000));

  // Back two tabs to the file counted wrong (Ctrl+Page Up), and F7.
  press(Qt::Key_PageUp, Qt::ControlModifier);
  press(Qt::Key_PageUp, Qt::ControlModifier);
  WorkbenchTab* tab = window.currentTab();
  QCOMPARE(tab->title(), QStringLiteral("counted wrong.837"));
  press(Qt::Key_2, Qt::ControlModifier);
  QVERIFY(tab->listView()->hasFocus());
  press(Qt::Key_F7);
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy() && tab->errorList()->isVisible(); }, 20000));

  // Ctrl+E to the errors; Down to the first that names an element, and Enter goes to its segment
  // and element.
  press(Qt::Key_E, Qt::ControlModifier);
  QVERIFY(tab->errorList()->hasFocus());
  const auto& errors = tab->document()->errors();
  const auto counted = std::find_if(errors.begin(), errors.end(),
                                    [](const auto& error) { return error.elementPosition > 0; });
  QVERIFY(counted != errors.end());
  QVERIFY(std::any_of(errors.begin(), errors.end(),
                      [](const auto& error) { return error.segment == "SE"; }));
  press(Qt::Key_Home);
  for (auto error = errors.begin(); error != counted; ++error) press(Qt::Key_Down);
  press(Qt::Key_Return);
  QCOMPARE(tab->currentRow(), counted->row);
  QVERIFY(tab->document()->table().text(tab->currentRow()).substr(0, 4) == counted->segment + "*");
  QVERIFY(tab->elementView()->hasFocus());
  QCOMPARE(tab->elementView()->currentIndex().row(),
           tab->elementModel()->lineOf(counted->elementPosition, counted->componentPosition));

  // Ctrl+F, a regular expression, Tab over to "Regular expression", Space, back, Enter.
  press(Qt::Key_F, Qt::ControlModifier);
  QVERIFY(tab->findField()->hasFocus());
  QTest::keyClicks(tab->findField(), QStringLiteral("^NM1\\*(85|87)\\*2"));
  for (int i = 0; i < 3; ++i) press(Qt::Key_Tab);
  press(Qt::Key_Space);
  for (int i = 0; i < 3; ++i) press(Qt::Key_Backtab);
  QVERIFY(tab->findField()->hasFocus());
  press(Qt::Key_Return);
  QVERIFY(waitIdle(tab));
  // The line the person is on matches first; F3 goes on, round the file's end.
  const auto matches = [tab](std::size_t row) {
    const std::string_view text = tab->document()->table().text(row);
    return text.substr(0, 8) == "NM1*85*2" || text.substr(0, 8) == "NM1*87*2";
  };
  QCOMPARE(tab->currentRow(), counted->row);
  QVERIFY(matches(tab->currentRow()));
  press(Qt::Key_F3);
  QVERIFY(waitIdle(tab));
  const std::size_t found = tab->currentRow();
  QVERIFY2(found < counted->row && matches(found), qPrintable(tab->findStatus()->text()));
  QCOMPARE(tab->findStatus()->text(), QStringLiteral("Found, wrapped round the file"));

  // Escape closes the bar; ten lines selected with Shift+Down and copied with Ctrl+C.
  press(Qt::Key_Escape);
  QVERIFY(tab->listView()->hasFocus());
  for (int i = 0; i < 9; ++i) press(Qt::Key_Down, Qt::ShiftModifier);
  press(Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 10);
  for (int i = 0; i < 10; ++i) {
    QVERIFY2(lines[i].startsWith(QString::number(found + std::size_t(i)) + '\t'),
             qPrintable(lines[i]));
  }
  window.close();
}

QTEST_MAIN(WorkbenchFlowTest)
#include "workbench_flow_test.moc"
