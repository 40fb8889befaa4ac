/*
 * Finds the factory registered for a presenter's exact type and runs it; a class derived from a
 * registered presenter has no window until registered itself.
 */
#include "ui/qt/window_registry.h"

namespace vellumar::ui::qt {

bool WindowRegistry::hasWindowFor(const Presenter& presenter) const {
  return m_factories.contains(std::type_index(typeid(presenter)));
}

std::unique_ptr<QDialog> WindowRegistry::makeWindow(Presenter& presenter, QWidget* parent) const {
  const auto found = m_factories.find(std::type_index(typeid(presenter)));
  if (found == m_factories.end()) return nullptr;
  return found->second(presenter, parent);
}

}  // namespace vellumar::ui::qt
