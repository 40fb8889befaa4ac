/*
 * Fills the port's window registry with factories that pair a presenter type with the dialog that
 * shows it. QtPort::show() later calls the matching factory with the presenter and the parent
 * window, so registration has to come before the first such show(). Without it, these presenters
 * would end in the port's "not available" message, or in an exception under strict windows.
 */
#include "ui/qt/special_windows.h"

#include "app/button_choice_presenter.h"
#include "app/element_presenters.h"
#include "app/field_selection_presenter.h"
#include "app/file_information_presenter.h"
#include "app/hl7_viewer_presenter.h"
#include "ui/qt/button_choice_window.h"
#include "ui/qt/element_window.h"
#include "ui/qt/field_selection_window.h"
#include "ui/qt/file_information_window.h"
#include "ui/qt/hl7_segment_window.h"
#include "ui/qt/qt_port.h"

namespace vellumar::ui::qt {

void registerSpecialWindows(QtPort& port) {
  // The registry wraps the raw pointer in a unique_ptr, so the caller of makeWindow() owns the
  // dialog even though it has a Qt parent.
  port.registerWindow<app::ElementPresenter>([](app::ElementPresenter& presenter, QWidget* parent) {
    return new ElementWindow(presenter, parent);
  });
  port.registerWindow<app::FileInformationPresenter>(
      [](app::FileInformationPresenter& presenter, QWidget* parent) {
        return new FileInformationWindow(presenter, parent);
      });
  port.registerWindow<app::ButtonChoicePresenter>(
      [](app::ButtonChoicePresenter& presenter, QWidget* parent) {
        return new ButtonChoiceWindow(presenter, parent);
      });
  port.registerWindow<app::Hl7SegmentPresenter>(
      [](app::Hl7SegmentPresenter& presenter, QWidget* parent) {
        return new Hl7SegmentWindow(presenter, parent);
      });
  port.registerWindow<app::FieldSelectionPresenter>(
      [](app::FieldSelectionPresenter& presenter, QWidget* parent) {
        return new FieldSelectionWindow(presenter, parent);
      });
}

}  // namespace vellumar::ui::qt
