#pragma once
// Plays the person in front of the desktop's modal dialogs: each dialog the port would run is
// handed to the next scripted step, which looks at it, clicks and returns its result. A dialog
// nobody expected is closed at once and remembered, so a test never hangs in exec().

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>

#include "ui/qt/modal_runner.h"

namespace vellumar::ui::qt::testing {

class ScriptedPerson {
 public:
  using Step = std::function<int(QDialog&)>;

  // The next dialog is handed to `step`.
  void then(Step step) { m_steps.push_back(std::move(step)); }

  ModalRunner runner() {
    return [this](QDialog& dialog) {
      // The class name without its namespace.
      const QString className = QString::fromLatin1(dialog.metaObject()->className());
      seen.append(className.section(QStringLiteral("::"), -1) + QStringLiteral(": ") +
                  dialog.windowTitle());
      if (m_steps.empty()) {
        unexpected.append(seen.last());
        return int(QDialog::Rejected);
      }
      Step step = std::move(m_steps.front());
      m_steps.pop_front();
      dialog.show();
      const int result = step(dialog);
      dialog.hide();
      return result;
    };
  }

  bool finished() const { return m_steps.empty() && unexpected.isEmpty(); }

  QStringList seen;        // class and title of every dialog run, in order
  QStringList unexpected;  // dialogs that came when no step was left

 private:
  std::deque<Step> m_steps;
};

// The dialog as a T, or nullptr (the step then fails its check).
template <typename T>
T* as(QDialog& dialog) {
  return qobject_cast<T*>(&dialog);
}

// Visible top-level windows, by class name; a test leaves none behind.
inline QStringList visibleTopLevelWindows() {
  QStringList open;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) open.append(widget->metaObject()->className());
  }
  return open;
}

// A 106-byte interchange header with "*", ":" and "~".
inline const char* kIsa =
    "ISA*00*          *00*          *ZZ*SUBMITTER      *ZZ*RECEIVER       *230101*1200*^*00501*"
    "000000001*0*T*:~";

}  // namespace vellumar::ui::qt::testing
