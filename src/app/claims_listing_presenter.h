#pragma once
// The claims listing window's state and buttons, free of any toolkit: one line per claim group
// with a summary; View Data, Print, Select, Search and Load 997/999 are methods here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/lines_presenter.h"
#include "app/viewer_registry.h"
#include "claims837/claim_field_context.h"
#include "claims837/claim_listing.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "shell/settings_file.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

struct ClaimsListingOptions {
  std::string filePath;
  std::string initialDirectory;  // where the file dialogs open
  std::string setIdentifier = "837";
  std::string version;  // the interchange version, "5010" for example
  shell::ConfiguredFieldLists fieldLists;
  std::vector<claims837::UserDefinedField> userFields;
  // The first row of each claim group; empty: numbered per set.
  std::vector<std::size_t> itemStartIndex;
  // Page header time and date of printed listings; nullptr: the local time, mm/dd/yy.
  const output::PrintClock* clock = nullptr;
};

class ClaimsListingPresenter final : public LinesPresenter {
 public:
  // The table must outlive the presenter; loading an acknowledgement writes notes into it, so the
  // caller's segment viewer and detail views show them afterwards.
  ClaimsListingPresenter(ui::Port& port, x12::SegmentTable& table, ClaimsListingOptions options);
  ClaimsListingPresenter(const ClaimsListingPresenter&) = delete;
  ClaimsListingPresenter& operator=(const ClaimsListingPresenter&) = delete;

  static constexpr std::string_view kListHeader = "Claim";
  static constexpr std::string_view kPrintTitle = "X12 837 Claim Data";
  static constexpr std::string_view kAcknowledgementDialogTitle = "Select 997 File";
  static constexpr std::string_view kClaimAcknowledgementDialogTitle = "Select 277CA File";

  // "View X12 " + set identifier + " Version " + version + " " + claim type.
  std::string title() const override;
  std::string listHeader() const override { return std::string(kListHeader); }
  std::size_t lineCount() const override { return m_lines.size(); }
  // CTL39406V: what the list shows for line k (from 1).
  std::string line(std::size_t k) const override { return claims837::displayText(m_lines, k); }
  void appendLine(std::string& text, std::size_t k) const override {
    claims837::appendDisplayText(text, m_lines, k);
  }
  bool linesReadConcurrently() const override { return true; }
  std::vector<std::string> textBelow() const override { return {m_summary}; }
  std::vector<Button> buttonsAbove() override;
  std::vector<Button> buttonsBelow() override;
  void activate() override { select(); }
  bool printCurrent() override {
    print();
    return true;
  }

  const shell::LineStore& lines() const { return m_lines; }
  const std::string& summary() const { return m_summary; }
  const std::string& claimType() const { return m_claimType; }
  int groupCount() const { return m_groupCount; }
  // The meter's Cancel stopped the building: the listing is empty and is not shown.
  bool cancelled() const { return m_cancelled; }
  const x12::SegmentTable& table() const { return m_table; }

  // View Data: the segment viewer (CTLD39420) on the whole table.
  void viewData();
  // Print: the lines, as many as there are claim groups, titled "X12 837 Claim Data".
  output::PrintResult print();
  // Select: the claim detail (CTLD39403) of the claim group whose number is the current line.
  void select();
  // Search, with the CTL394SEEK text prompt: the list goes to its first line and the first line
  // containing the text (line 1 included) becomes current.
  void search();
  // Load 997/999: marks the table with the chosen acknowledgement, shows its summary and the
  // error line of every claim group.
  void loadAcknowledgement();
  // Load 277CA: each claim group's line tells whether the chosen 277CA accepted or rejected its
  // claims, with the status in words; the summary counts them.
  void loadClaimAcknowledgement();

 private:
  const output::PrintClock& clock() const;

  x12::SegmentTable& m_table;
  ClaimsListingOptions m_options;
  claims837::ClaimFieldContext m_context;
  int m_groupCount = 0;
  bool m_cancelled = false;
  shell::LineStore m_lines;
  std::string m_summary;
  std::string m_claimType;
  shell::DateFormat m_defaultDateFormat = shell::DateFormat::MonthDayYear;
  output::SystemPrintClock m_systemClock{m_defaultDateFormat};
};

// CTLD39406: the claims listing of the load flow's table, shown modally; returns empty text.
std::string runClaimsListing(ViewerContext& context);

// The claims listing's registry entry: its window, its text and its claim detail.
ViewerEntry claimsViewerEntry();

}  // namespace vellumar::app
