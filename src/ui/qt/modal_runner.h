#pragma once
// How a modal dialog is run. The desktop runs exec(); tests put a person in its place who looks at
// the dialog, clicks and returns, so no test blocks in a nested event loop.

#include <QDialog>
#include <functional>

#include "ui/qt/focus_return.h"

namespace vellumar::ui::qt {

using ModalRunner = std::function<int(QDialog&)>;

inline ModalRunner execRunner() {
  return [](QDialog& dialog) {
    const FocusReturn focusReturn(dialog);
    return dialog.exec();
  };
}

}  // namespace vellumar::ui::qt
