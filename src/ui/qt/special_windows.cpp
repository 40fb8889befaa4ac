#include "ui/qt/special_windows.h"

#include "app/element_presenters.h"
#include "app/file_information_presenter.h"
#include "ui/qt/element_window.h"
#include "ui/qt/file_information_window.h"
#include "ui/qt/qt_port.h"

namespace vellumar::ui::qt {

void registerSpecialWindows(QtPort& port) {
  port.registerWindow<app::ElementPresenter>([](app::ElementPresenter& presenter, QWidget* parent) {
    return new ElementWindow(presenter, parent);
  });
  port.registerWindow<app::FileInformationPresenter>(
      [](app::FileInformationPresenter& presenter, QWidget* parent) {
        return new FileInformationWindow(presenter, parent);
      });
}

}  // namespace vellumar::ui::qt
