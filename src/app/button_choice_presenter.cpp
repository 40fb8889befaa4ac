/*
 * Picks the first button whose caption matches exactly; without a match, an earlier choice stays.
 */
#include "app/button_choice_presenter.h"

namespace vellumar::app {

bool ButtonChoicePresenter::pressCaption(const std::string& caption) {
  for (std::size_t k = 0; k < m_captions.size(); ++k) {
    if (m_captions[k] == caption) {
      m_chosen = k;
      return true;
    }
  }
  return false;
}

}  // namespace vellumar::app
