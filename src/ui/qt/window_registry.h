#pragma once
// Which window shows which presenter: each window registers a factory for its presenter type, and
// the port's show(presenter) builds the window for the presenter it is handed.

#include <QDialog>
#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "ui/port.h"

namespace vellumar::ui::qt {

class WindowRegistry {
 public:
  using Factory = std::function<std::unique_ptr<QDialog>(Presenter&, QWidget* parent)>;

  // The factory is looked up by the presenter's exact dynamic type.
  template <std::derived_from<Presenter> P, typename F>
  requires std::invocable<F&, P&, QWidget*>
  void registerWindow(F factory) {
    m_factories[std::type_index(typeid(P))] = [factory = std::move(factory)](
                                                  Presenter& presenter, QWidget* parent) mutable {
      return std::unique_ptr<QDialog>(factory(static_cast<P&>(presenter), parent));
    };
  }

  bool hasWindowFor(const Presenter& presenter) const;
  // nullptr when no window was registered for the presenter's type.
  std::unique_ptr<QDialog> makeWindow(Presenter& presenter, QWidget* parent) const;

 private:
  std::unordered_map<std::type_index, Factory> m_factories;
};

}  // namespace vellumar::ui::qt
