/*
 * Registers one factory per X12 presenter type with the port. The lambdas capture nothing:
 * presenter and parent arrive with each call, so the factories hold no reference that could
 * outlive its object.
 */
#include "ui/qt/x12_windows.h"

#include "ui/qt/batch_selection_window.h"
#include "ui/qt/element_list_window.h"
#include "ui/qt/element_window.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/segment_viewer_window.h"

namespace vellumar::ui::qt {

void registerX12Windows(QtPort& port) {
  port.registerWindow<x12::SegmentViewerPresenter>(
      [](x12::SegmentViewerPresenter& presenter, QWidget* parent) {
        return new SegmentViewerWindow(presenter, parent);
      });
  port.registerWindow<x12::ElementListPresenter>(
      [](x12::ElementListPresenter& presenter, QWidget* parent) {
        return new ElementListWindow(presenter, parent);
      });
  port.registerWindow<x12::ElementPresenter>([](x12::ElementPresenter& presenter, QWidget* parent) {
    return new ElementWindow(presenter, parent);
  });
  port.registerWindow<x12::InterchangeSelectionPresenter>(
      [](x12::InterchangeSelectionPresenter& presenter, QWidget* parent) {
        return new BatchSelectionWindow(presenter, parent);
      });
  // Shares its window class with the interchange selection but needs its own entry, because
  // registration goes by presenter type; BatchSelectionWindow must stay constructible from both.
  port.registerWindow<x12::SetSelectionPresenter>(
      [](x12::SetSelectionPresenter& presenter, QWidget* parent) {
        return new BatchSelectionWindow(presenter, parent);
      });
}

}  // namespace vellumar::ui::qt
