// The workbench on a 1366x768 screen at the scale the person's desktop asks for (QT_SCALE_FACTOR,
// 1 unless set; the test suite also runs it at 1.5 and 2): the window fits the screen and every
// pane, with the find bar and the error list open, keeps room for a few lines of text.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstdlib>

#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar::ui::qt;

namespace {

QString fixture(const char* name) {
  return QStringLiteral(VELLUMAR_TEST_DATA_DIR "/claims837/") + QString::fromLatin1(name);
}

QString describe(const QWidget* widget) {
  return QStringLiteral("%1 %2x%3")
      .arg(widget->accessibleName().isEmpty()
               ? QString::fromLatin1(widget->metaObject()->className())
               : widget->accessibleName())
      .arg(widget->width())
      .arg(widget->height());
}

}  // namespace

class WorkbenchScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void fitsTheScreenWithUsablePanes();

 private:
  QTemporaryDir m_settings;
};

void WorkbenchScaleTest::initTestCase() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
  // A scale of 1.5 leaves a logical screen of whole pixels, a fraction short.
  QVERIFY(std::abs(pixels.width() - 1366) <= 2 && std::abs(pixels.height() - 768) <= 2);
  qInfo("scale %.2f: the screen is %dx%d", screen->devicePixelRatio(), screen->geometry().width(),
        screen->geometry().height());
}

void WorkbenchScaleTest::fitsTheScreenWithUsablePanes() {
  {
    // Last used on a larger screen, or at a smaller scale.
    WorkbenchWindow larger;
    larger.show();
    larger.setGeometry(QRect(QPoint(300, 200), larger.screen()->size() * 2));
    larger.close();
  }
  WorkbenchWindow window;
  window.openFiles({fixture("professional.837")});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy(); }, 20000));
  QVERIFY(tab->loaded());
  tab->validate();
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy() && tab->errorList()->isVisible(); }, 20000));
  tab->showFindBar();
  QApplication::processEvents();

  const QRect room = window.screen()->availableGeometry();
  // Once the window has taken in what the errors and the find bar ask for.
  const bool fits = QTest::qWaitFor([&] { return room.contains(window.frameGeometry()); }, 5000);
  QVERIFY2(fits, qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
  // Nothing in it asks for more room than the screen has.
  QVERIFY(window.minimumSizeHint().width() <= room.width());
  // The toolbar gives way once the window has seen that its panes ask for more than the screen.
  const auto leastHeight = [&] {
    return window.minimumSizeHint().height() + window.frameGeometry().height() - window.height();
  };
  QVERIFY2(QTest::qWaitFor([&] { return leastHeight() <= room.height(); }, 5000),
           qPrintable(QString::number(leastHeight())));

  const QFontMetrics metrics = tab->fontMetrics();
  const int line = metrics.height();
  const int character = metrics.horizontalAdvance(QLatin1Char('M'));
  const QList<QWidget*> panes{tab->treeView(), tab->listView(), tab->elementView(), tab->rawView(),
                              tab->errorList()};
  QStringList sizes;
  for (const QWidget* pane : panes) {
    sizes.append(describe(pane));
    QVERIFY2(pane->isVisible(), qPrintable(describe(pane)));
    QVERIFY2(pane->height() >= 3 * line && pane->width() >= 14 * character,
             qPrintable(describe(pane)));
  }
  qInfo("%s", qPrintable(sizes.join(QStringLiteral(", "))));
  // Every control of the find bar is shown whole.
  const QWidget* bar = tab->findField()->parentWidget()->parentWidget();
  for (const QWidget* control : bar->findChildren<QWidget*>()) {
    if (!control->isVisible() || qobject_cast<const QLabel*>(control) != nullptr) continue;
    const QRect placed(control->mapTo(bar, QPoint(0, 0)), control->size());
    QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(describe(control)));
    QVERIFY2(bar->rect().contains(placed), qPrintable(describe(control)));
  }
  QVERIFY(tab->findField()->width() >= 12 * character);

  // What the search says is read whole.
  tab->findField()->setText(QStringLiteral("NO SUCH TEXT"));
  tab->findNext();
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy(); }, 20000));
  const QLabel* said = tab->findStatus();
  QCOMPARE(said->text(), QStringLiteral("Not found"));
  // Once the bar is laid out again for its new word.
  QVERIFY2(QTest::qWaitFor(
               [said] {
                 return said->isVisible() &&
                        said->width() >= said->fontMetrics().horizontalAdvance(said->text());
               },
               5000),
           qPrintable(describe(said)));
  window.close();
}

int main(int argc, char** argv) {
  // A laptop's screen, whatever the machine running the test has.
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=" VELLUMAR_TEST_DATA_DIR
                                               "/screens/offscreen_1366x768.json"));
  QApplication application(argc, argv);
  WorkbenchScaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "workbench_scale_test.moc"
