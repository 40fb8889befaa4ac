// The X12 file information window: the envelope tree through its lazy model, the labelled values,
// the run's control-character report, and "Select a File" through the port's file dialog.
#include <QAbstractItemModelTester>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/file_information_presenter.h"
#include "scripted_person.h"
#include "ui/qt/file_information_window.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/special_windows.h"

using namespace vellumar;
using namespace vellumar::ui::qt;
using namespace vellumar::ui::qt::testing;

namespace {

// Two claims under two subscribers, with CR LF after every segment.
QByteArray claimsFile() {
  // The two sums differ on purpose: the claims add up to 100.50 + 20 = 120.50 and the service
  // lines to 60 + 40.5 = 100.50, so a label wired to the wrong total shows up in the checks below.
  QByteArray text = QByteArray(kIsa) +
                    "GS*HC*S*R*20260101*1200*1*X*005010X222A1~ST*837*0001~HL*1**20*1~"
                    "HL*2*1*22*0~SBR*P*18~CLM*A1*100.50***11:B:1~SV1*HC:99213*60~"
                    "HL*3*1*22*0~SBR*P*18~CLM*A2*20***11:B:1~SV1*HC:1*40.5~"
                    "SE*11*0001~GE*1*1~IEA*1*000000001~";
  // The ISA segment fills offsets 0 to 105, so the first carriage return, character 13, stands at
  // offset 106. The report check below relies on that position.
  text.replace("~", "~\r\n");
  return text;
}

// Builds one scripted answer to the file dialog. The path is captured by value because the step
// runs later, when a click opens the dialog. A dialog of another kind gives -1.
ScriptedPerson::Step chooseFile(const QString& path) {
  return [path](QDialog& dialog) {
    auto* files = as<QFileDialog>(dialog);
    if (files == nullptr) return -1;
    // The folder is set first because the file is then picked by its bare name, which is looked up
    // in the dialog's current folder.
    files->setDirectory(QFileInfo(path).absolutePath());
    files->selectFile(QFileInfo(path).fileName());
    // QFileDialog declares accept() protected. The call goes through the public QDialog slot and,
    // being virtual, still runs the file dialog's own version.
    static_cast<QDialog*>(files)->accept();
    // Hands back what the dialog settled on, so a choice it refused does not count as accepted.
    return files->result();
  };
}

// Every node's text under `parent`, depth first, two blanks per level.
void outline(const QAbstractItemModel& model, const QModelIndex& parent, int depth,
             QStringList& out) {
  // Asks the model for its rows level by level and recurses before moving to the next sibling, so
  // a model that fills itself on demand is driven through its whole tree.
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex child = model.index(row, 0, parent);
    // The indent makes the level part of the text: a node at depth 3 gets six blanks, so a match
    // on "      Subscriber" checks its place as well as its name.
    out.append(QString(depth * 2, QLatin1Char(' ')) + child.data().toString());
    outline(model, child, depth + 1, out);
  }
}

}  // namespace

// QtTest finds the private slots by name and runs init and cleanup around each test. The tests
// build their own port, report, presenter and window, and share just the folder and the sample
// path.
class FileInformationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void showsNothingBeforeAScan();
  void showsTheScannedTreeValuesAndReport();
  void selectAFileScansTheChosenFileAndAppendsToTheReport();
  void thePortShowsTheWindowAndExitCloses();

 private:
  // Lives as long as the test object. The folder and the sample in it are removed when that object
  // is destroyed.
  QTemporaryDir m_folder;
  QString m_path;
};

// Writes the sample afresh before each test. The local QFile closes on return, which flushes the
// bytes before a scan reads them.
void FileInformationWindowTest::init() {
  QVERIFY(m_folder.isValid());
  m_path = m_folder.filePath(QStringLiteral("claims.837"));
  QFile file(m_path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(claimsFile());
}

// Windows held as locals in a test are already destroyed here, so this catches top-level windows
// that outlived the test function, and names them in the failure.
void FileInformationWindowTest::cleanup() {
  const QStringList open = visibleTopLevelWindows();
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

void FileInformationWindowTest::showsNothingBeforeAScan() {
  QtPort port;
  utilities::ControlReport report;
  app::FileInformationPresenter presenter(port, report);
  FileInformationWindow window(presenter);
  // The tester checks the model now and again on its change signals, and reports a broken rule as
  // a test failure.
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  QCOMPARE(window.windowTitle(), QStringLiteral("X12 File Information"));
  // Before a scan there is no root row at all, unlike the single empty root that a cancelled
  // choice leaves.
  QCOMPARE(window.model()->rowCount(), 0);
  QCOMPARE(window.valueLabel(QStringLiteral("Claims: "))->text(), QStringLiteral("0"));
  QVERIFY(window.button(QStringLiteral("Select a File")) != nullptr);
  QVERIFY(window.button(QStringLiteral("Exit")) != nullptr);
}

void FileInformationWindowTest::showsTheScannedTreeValuesAndReport() {
  QtPort port;
  utilities::ControlReport report;
  app::FileInformationPresenter presenter(port, report);
  FileInformationWindow window(presenter);
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  // The scan changes the presenter, and refresh() then brings the window up to date. The button in
  // the next test does both from one click.
  presenter.scan(m_path.toStdString());
  window.refresh();
  window.show();

  QStringList nodes;
  // An invalid index stands for the model's invisible root, so the walk starts at the top row,
  // which shows the file path.
  outline(*window.model(), {}, 0, nodes);
  QCOMPARE(nodes.first(), m_path);
  QVERIFY(nodes.contains(QStringLiteral("  INTERCHANGE CONTROL HEADER          1")));
  QVERIFY(nodes.contains(QStringLiteral("        CLM 100.50")));
  QCOMPARE(nodes.count(QStringLiteral("      Subscriber")), 2);
  // Small trees open expanded.
  const QModelIndex root = window.model()->index(0, 0);
  QVERIFY(window.tree()->isExpanded(root));

  // The amounts 20 and 40.5 in the file come out in sums with two decimals. The remittance values
  // stay at zero because the sample holds claims alone.
  const std::pair<const char*, const char*> values[] = {{"Batches: ", "1"},
                                                        {"Claims: ", "2"},
                                                        {"Claims Total: ", "120.50"},
                                                        {"Remittances: ", "0"},
                                                        {"Remittance Total: ", "0.00"},
                                                        {"Service Line Count: ", "2"},
                                                        {"Service Line Total: ", "100.50"}};
  for (const auto& [caption, value] : values) {
    QLabel* label = window.valueLabel(QString::fromLatin1(caption));
    // QVERIFY2 leaves the function on failure, so an unknown caption is reported by name before
    // the pointer is used.
    QVERIFY2(label != nullptr, caption);
    QCOMPARE(label->text(), QString::fromLatin1(value));
  }
  const QString shownReport = window.report()->toPlainText();
  // Only the beginning is compared, as the line breaks after the later segments add to the report
  // too.
  QVERIFY(shownReport.startsWith(QStringLiteral("Character(13):Position(106)")));
  QVERIFY(window.report()->isReadOnly());
  window.close();
}

void FileInformationWindowTest::selectAFileScansTheChosenFileAndAppendsToTheReport() {
  QtPort port;
  ScriptedPerson person;
  // The script has to be in place before the first click, because it answers the modal dialogs
  // that would otherwise wait for a person.
  port.setModalRunner(person.runner());
  utilities::ControlReport report;
  app::FileInformationPresenter presenter(port, report);
  FileInformationWindow window(presenter);
  QAbstractItemModelTester tester(window.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  // Steps are used up in the order they are added: the first click gets the sample file, the
  // second gets the cancel.
  person.then(chooseFile(m_path));
  person.then([](QDialog& dialog) {
    dialog.reject();
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(window.button(QStringLiteral("Select a File")), Qt::LeftButton);
  QCOMPARE(window.valueLabel(QStringLiteral("Claims: "))->text(), QStringLiteral("2"));
  // Taken after the first scan, to compare with the report once the cancelled choice has cleared
  // the tree and values.
  const int reportLines = window.report()->document()->blockCount();

  // A cancelled choice leaves the empty root and zeroes; the report keeps the first scan's lines.
  QTest::mouseClick(window.button(QStringLiteral("Select a File")), Qt::LeftButton);
  // Both steps must have been used, which shows that both clicks opened a dialog. On failure the
  // message lists what the script saw.
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(window.model()->rowCount(), 1);
  QCOMPARE(window.model()->rowCount(window.model()->index(0, 0)), 0);
  QCOMPARE(window.model()->index(0, 0).data().toString(), QString());
  QCOMPARE(window.valueLabel(QStringLiteral("Claims: "))->text(), QStringLiteral("0"));
  QCOMPARE(window.report()->document()->blockCount(), reportLines);
}

void FileInformationWindowTest::thePortShowsTheWindowAndExitCloses() {
  QtPort port;
  // Registration comes before show(), so that the port can find the window that belongs to this
  // presenter.
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  bool wasInformation = false;
  // Capturing the flag by reference works because the step runs inside port.show(), while this
  // function is still on the stack.
  person.then([&](QDialog& dialog) {
    wasInformation = as<FileInformationWindow>(dialog) != nullptr;
    // findChild matches the object name, so the button must carry the name "Exit" as well as the
    // caption.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Exit")), Qt::LeftButton);
    return dialog.result();
  });
  utilities::ControlReport report;
  app::FileInformationPresenter presenter(port, report);
  port.show(presenter);
  QVERIFY(person.finished());
  QVERIFY(wasInformation);
  QVERIFY(presenter.closed());
}

QTEST_MAIN(FileInformationWindowTest)
#include "file_information_window_test.moc"
