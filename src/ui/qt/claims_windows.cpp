/*
 * Registers one factory per presenter type with the port.
 */
#include "ui/qt/claims_windows.h"

#include "ui/qt/claim_detail_window.h"
#include "ui/qt/claims_listing_window.h"
#include "ui/qt/qt_port.h"

namespace vellumar::ui::qt {

void registerClaimsWindows(QtPort& port) {
  port.registerWindow<claims837::ClaimsListingPresenter>(
      [](claims837::ClaimsListingPresenter& presenter, QWidget* parent) {
        // The new window keeps a reference to the presenter, which must therefore outlive it; the
        // parent is passed on to the window.
        return new ClaimsListingWindow(presenter, parent);
      });
  port.registerWindow<claims837::ClaimDetailPresenter>(
      [](claims837::ClaimDetailPresenter& presenter, QWidget* parent) {
        return new ClaimDetailWindow(presenter, parent);
      });
}

}  // namespace vellumar::ui::qt
