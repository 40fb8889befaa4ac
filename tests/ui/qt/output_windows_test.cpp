// The output windows: the button-stack choosers ("Select Format", "Select Transaction Type") and
// the "Print Field Select" window, driven by mouse through the port as the desktop shows them.
#include <QDir>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/button_choice_presenter.h"
#include "app/field_selection_presenter.h"
#include "scripted_person.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/special_windows.h"
#include "x12/table_builder.h"

using namespace vellumar;
using namespace vellumar::ui::qt;
using namespace vellumar::ui::qt::testing;

namespace {

// The caption must match the button's text exactly, character for character. No match gives null,
// which callers have to test, and of several buttons with the same caption the first one found is
// returned.
QPushButton* buttonOf(QDialog& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// Copies the row texts, so what comes back is a snapshot that later clicks do not change. A dialog
// without a list of that name gives the same empty answer as a list without rows.
QStringList rowsOf(QDialog& dialog, const QString& name) {
  QStringList rows;
  auto* list = dialog.findChild<QListWidget*>(name);
  if (list == nullptr) return rows;
  for (int row = 0; row < list->count(); ++row) rows.append(list->item(row)->text());
  return rows;
}

// Clicks a button of the running dialog; the dialog may close on it.
int click(QDialog& dialog, const QString& caption) {
  // A caption that is not there gives Rejected without a click, the same number a cancelled dialog
  // gives. The return value alone does not tell the two apart, so the tests check what the click
  // changed.
  QPushButton* button = buttonOf(dialog, caption);
  if (button == nullptr) return QDialog::Rejected;
  QTest::mouseClick(button, Qt::LeftButton);
  return dialog.result();
}

}  // namespace

// Each test registers the windows, puts the scripted person in as modal runner and queues a step
// before it shows the presenter. The step runs inside port.show(), so it hands its findings out
// through locals captured by reference, and finished() then confirms that the script was played.
class OutputWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function, so a window left on the screen is charged to the
  // test that left it.
  void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }
  void theFormatChooserReturnsTheButtonPressed();
  void theFieldSelectionWindowEditsTheList();
  void smallWindowsShowTheirWholeTitleAndWideOnesFitTheScreen();
};

void OutputWindowsTest::theFormatChooserReturnsTheButtonPressed() {
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  QStringList captions;
  person.then([&captions](QDialog& dialog) {
    // The captions are gathered before the click, because the click may close the dialog. Only
    // their number is compared later, so the order of findChildren does not matter.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) captions.append(button->text());
    return click(dialog, QStringLiteral("HTML"));
  });
  app::ButtonChoicePresenter chooser("Select Format", {"Text", "HTML", "RTF", "PDF", "Cancel"});
  port.show(chooser);
  QVERIFY(person.finished());
  QCOMPARE(person.seen, QStringList{QStringLiteral("ButtonChoiceWindow: Select Format")});
  QCOMPARE(captions.size(), 5);
  // The choice is the zero-based place in the caption list: Text is 0, so HTML is 1.
  QCOMPARE(chooser.chosen(), std::optional<std::size_t>(1));
}

void OutputWindowsTest::smallWindowsShowTheirWholeTitleAndWideOnesFitTheScreen() {
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  int chooserWidth = 0;
  int titleWidth = 0;
  person.then([&](QDialog& dialog) {
    chooserWidth = dialog.width();
    // The title is measured in the application font, which may differ from the font the desktop
    // draws title bars with.
    titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle());
    return click(dialog, QStringLiteral("835"));
  });
  app::ButtonChoicePresenter chooser("Select Transaction Type",
                                     {"837I", "837P", "837D", "835", "270", "271", "276", "277"});
  port.show(chooser);
  QVERIFY(person.finished());
  QVERIFY2(chooserWidth > titleWidth, qPrintable(QString::number(chooserWidth)));

  // The field selection's eight buttons take as many rows as the screen's width asks.
  const x12::SegmentTable table = x12::buildSegmentTableFromText(
      std::string(kIsa) +
          "GS*HP*A*B*20230101*1200*1*X*005010X221A1~ST*835*0001~CLP*INV1*1*10*5~SE*3*0001~"
          "GE*1*1~IEA*1*000000001~",
      {'~', '*', ':'});
  QTemporaryDir folder;
  app::FieldSelectionOptions options;
  options.folder = folder.path().toStdString();
  options.transactionType = "835";
  app::FieldSelectionPresenter presenter(port, table, options);
  int minimumWidth = 0;
  int screenWidth = 0;
  person.then([&](QDialog& dialog) {
    // The minimum size hint is what the layout cannot go below. The current width would prove
    // less, since a window can be held to the screen while its contents ask for more.
    minimumWidth = dialog.minimumSizeHint().width();
    screenWidth = dialog.screen()->availableGeometry().width();
    return click(dialog, QStringLiteral("Exit"));
  });
  port.show(presenter);
  QVERIFY(person.finished());
  QVERIFY2(minimumWidth <= screenWidth,
           qPrintable(QStringLiteral("%1 > %2").arg(minimumWidth).arg(screenWidth)));
}

void OutputWindowsTest::theFieldSelectionWindowEditsTheList() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QtPort port;
  registerSpecialWindows(port);
  ScriptedPerson person;
  port.setModalRunner(person.runner());
  const x12::SegmentTable table = x12::buildSegmentTableFromText(
      std::string(kIsa) +
          "GS*HP*A*B*20230101*1200*1*X*005010X221A1~ST*835*0001~CLP*INV1*1*10*5~SE*3*0001~"
          "GE*1*1~IEA*1*000000001~",
      {'~', '*', ':'});
  QStringList before, afterRemove, afterAdd;
  // The list is read around each click because only the whole path shows the rule: one field, then
  // one blank row after Remove, then two fields after two Adds, with no blank row left over.
  person.then([&](QDialog& dialog) {
    before = rowsOf(dialog, QStringLiteral("fields"));
    click(dialog, QStringLiteral("Remove"));
    afterRemove = rowsOf(dialog, QStringLiteral("fields"));
    click(dialog, QStringLiteral("Add"));
    click(dialog, QStringLiteral("Add"));
    afterAdd = rowsOf(dialog, QStringLiteral("fields"));
    return click(dialog, QStringLiteral("Exit"));
  });
  app::FieldSelectionOptions options;
  options.folder = folder.path().toStdString();
  options.transactionType = "835";
  app::FieldSelectionPresenter presenter(port, table, options);
  port.show(presenter);
  QVERIFY(person.finished());
  QCOMPARE(person.seen, QStringList{QStringLiteral("FieldSelectionWindow: Print Field Select")});
  const QString name = QStringLiteral("Claim Patient Control Number");
  QCOMPARE(before, QStringList{name});
  // This is one row with empty text, not an empty list.
  QCOMPARE(afterRemove, QStringList{QString()});
  // The parentheses keep the comma between the names from splitting the macro's arguments.
  QCOMPARE(afterAdd, QStringList({name, name}));
  QVERIFY(presenter.closed());
  // The log has to be looked for while folder is alive, since QTemporaryDir deletes the directory
  // when it goes out of scope.
  QVERIFY(QDir(folder.path()).exists(QStringLiteral("qxmap.log")));
}

QTEST_MAIN(OutputWindowsTest)
#include "output_windows_test.moc"
