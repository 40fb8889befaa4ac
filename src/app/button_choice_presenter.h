#pragma once
// A dialog that is only a stack of captioned buttons: the report's "Select Format" (CTLD39417)
// and the map wizard's "Select Transaction Type" (CTL394MAPE). Closing it otherwise chooses none.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/port.h"

namespace vellumar::app {

class ButtonChoicePresenter final : public ui::Presenter {
 public:
  ButtonChoicePresenter(std::string title, std::vector<std::string> captions)
      : m_title(std::move(title)), m_captions(std::move(captions)) {}

  const std::string& title() const { return m_title; }
  const std::vector<std::string>& captions() const { return m_captions; }

  // Button k (from 0) was pressed; the window closes. A k past the last button chooses none.
  void press(std::size_t k) {
    if (k < m_captions.size()) m_chosen = k;
  }
  // The button whose caption is exactly `caption`; false when there is none.
  bool pressCaption(const std::string& caption);

  std::optional<std::size_t> chosen() const { return m_chosen; }

 private:
  std::string m_title;
  std::vector<std::string> m_captions;
  std::optional<std::size_t> m_chosen;
};

}  // namespace vellumar::app
