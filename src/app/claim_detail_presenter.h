#pragma once
// The claim detail window's state and buttons, free of any toolkit: the window lists the lines of
// the current view and forwards Change View, Print and Exit here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/fixed_lines_presenter.h"
#include "claims837/claim_detail.h"
#include "claims837/claim_field_context.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "shell/settings_file.h"
#include "ui/port.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

// CTLD39403: the claim detail of one claim group, opened from the claims listing.
class ClaimDetailPresenter : public FixedLinesPresenter {
 public:
  // The context (and the table it reads) and the clock must outlive the presenter. The context is
  // the table's one context, shared with the listing, so header values are read once per table.
  ClaimDetailPresenter(ui::Port& port, claims837::ClaimFieldContext& context,
                       x12::ItemNumber claimGroup, shell::ConfiguredFieldLists fieldLists,
                       const output::PrintClock& clock);

  static constexpr std::string_view kTitle = " Claim Data ";
  static constexpr std::string_view kListHeader = "Claim Data";
  static std::string_view changeViewButton() { return "Change View"; }
  static std::string_view printButton() { return "Print"; }
  static std::string_view exitButton() { return "Exit"; }
  static std::string_view printTitle() { return "X12 837 Claim Data"; }

  std::string title() const override { return std::string(kTitle); }
  std::string listHeader() const override { return std::string(kListHeader); }
  std::vector<Button> buttonsAbove() override;

  claims837::DetailView view() const { return m_view; }
  x12::ItemNumber claimGroup() const { return m_claimGroup; }
  int claimCount() const { return m_claimCount; }
  // The screen (104..107) and form (108..111) field lists the window was opened with.
  const shell::ConfiguredFieldLists& fieldLists() const { return m_fieldLists; }

  // Change View (CTL39403E, then CTL39403C): the next view's lines, from the first line.
  void changeView();
  // Print: the current lines through the listing printer (CTL394PRTC).
  output::PrintResult print() override;
  // Exit: the window closes; the claims listing stays open.
  void exit() { close(); }

 private:
  void build();

  claims837::ClaimFieldContext& m_context;
  x12::ItemNumber m_claimGroup;
  shell::ConfiguredFieldLists m_fieldLists;
  const output::PrintClock& m_clock;
  int m_claimCount;
  claims837::DetailView m_view = claims837::DetailView::Narrative;
};

}  // namespace vellumar::app
