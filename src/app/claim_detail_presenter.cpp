#include "app/claim_detail_presenter.h"

#include <utility>

#include "claims837/claim_fields.h"

namespace vellumar::app {

using namespace claims837;

ClaimDetailPresenter::ClaimDetailPresenter(ui::Port& port, ClaimFieldContext& context,
                                           x12::ItemNumber claimGroup,
                                           shell::ConfiguredFieldLists fieldLists,
                                           const output::PrintClock& clock)
    : FixedLinesPresenter(port),
      m_context(context),
      m_claimGroup(claimGroup),
      m_fieldLists(std::move(fieldLists)),
      m_clock(clock),
      m_claimCount(claims837::claimCount(context, claimGroup.toInt())) {
  build();
}

std::vector<Button> ClaimDetailPresenter::buttonsAbove() {
  return {{std::string(changeViewButton()), [this] { changeView(); }},
          {std::string(printButton()), [this] { print(); }},
          {std::string(exitButton()), [this] { exit(); }}};
}

void ClaimDetailPresenter::changeView() {
  m_view = nextDetailView(m_view);
  // The text is rebuilt for one claim from here on, so a full cycle shows the first claim only.
  m_claimCount = 1;
  build();
  setCurrentLine(1);
  linesChanged();
}

output::PrintResult ClaimDetailPresenter::print() {
  return output::printListing(m_port, output::portraitListingJob(m_lines, printTitle()), m_clock);
}

void ClaimDetailPresenter::build() {
  m_lines = buildClaimDetail(m_context, m_claimGroup.toInt(), m_view, m_claimCount);
  // The list always has a row to show, even for an empty view.
  if (m_lines.empty()) m_lines.emplace_back();
}

}  // namespace vellumar::app
