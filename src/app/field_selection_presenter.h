#pragma once
// The "Print Field Select" dialog (CTLD39404): the available fields, the field list being composed,
// and its buttons (Add, Remove, Print, Totals, Fields, Generate Map, Save, Exit).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/field_maps.h"
#include "output/field_select_listing.h"
#include "output/print_clock.h"
#include "ui/port.h"
#include "x12/item_numbering.h"
#include "x12/segment_table.h"

namespace vellumar::app {

struct FieldSelectionOptions {
  // Where the map files and the map log live: the current folder when empty.
  std::filesystem::path folder;
  std::string transactionType;  // ST01 of the set, or of the first interchange's first set
  // 1 (file) from the interchange selection, 2 (set) from the remittance listing.
  x12::ItemNumbering numbering = x12::ItemNumbering::Set;
  // Page headers and the map log's stamp; nullptr: the local time in `dateFormat` (mm/dd/yy when
  // that is null too).
  const output::PrintClock* clock = nullptr;
  const shell::DateFormat* dateFormat = nullptr;
  // Generate Map's work; empty: the map wizard on the map folder.
  std::function<void()> generateMap;
};

class FieldSelectionPresenter final : public ui::Presenter {
 public:
  static constexpr std::string_view kTitle = "Print Field Select";
  static constexpr std::string_view kAvailableHeader = "Available Fields";
  static constexpr std::string_view kPrintHeader = "Print Fields";
  static constexpr std::string_view kOverwriteTitle = " WARNING.";
  static constexpr std::string_view kOverwriteQuestionEnd = " Already Exists. Overwrite it?";

  // Rewrites the map log and chooses the field list, as opening the dialog does. The table must
  // outlive the presenter.
  FieldSelectionPresenter(ui::Port& port, const x12::SegmentTable& table,
                          FieldSelectionOptions options);

  const std::string& claimType() const { return m_claimType; }
  const std::vector<output::AvailableField>& available() const { return m_available; }
  const output::FieldList& fields() const { return m_fields; }
  // What the two lists show.
  std::vector<std::string> availableLines() const;
  std::vector<std::string> printLines() const;

  // Selections (from 0); out-of-range values are kept to the lists.
  std::size_t availableSelection() const { return m_availableSelection; }
  void setAvailableSelection(std::size_t k);
  std::size_t printSelection() const { return m_printSelection; }
  void setPrintSelection(std::size_t k);

  void add();
  void remove();
  // Print, Totals, Fields (CTL39404A): the field-select listing through the listing printer; the
  // dialog closes. Fields keeps the printed lines for the caller.
  void print(output::FieldPrintKind kind);
  // Generate Map: the map wizard, then the list chosen again as the default list.
  void generateMap();
  // Save (CTL39404K): the list as the type's XML map, replacing one only after the question.
  // Returns false when nothing was written.
  bool save();
  void exit() { m_closed = true; }

  bool closed() const { return m_closed; }
  const std::vector<std::string>& printedFields() const { return m_printedFields; }
  // Changes whenever the lists' contents changed, so the window redraws them.
  unsigned revision() const { return m_revision; }

 private:
  std::filesystem::path folder() const;
  const output::PrintClock& clock() const;
  void choose(bool forceDefault);

  ui::Port& m_port;
  const x12::SegmentTable& m_table;
  FieldSelectionOptions m_options;
  std::string m_claimType;
  std::vector<output::AvailableField> m_available;
  output::FieldList m_fields{""};
  std::size_t m_availableSelection = 0;
  std::size_t m_printSelection = 0;
  bool m_closed = false;
  std::vector<std::string> m_printedFields;
  unsigned m_revision = 0;
  shell::DateFormat m_defaultDateFormat = shell::DateFormat::MonthDayYear;
  output::SystemPrintClock m_systemClock;
};

// Why Print, Totals or Fields printed nothing: the listing reads only 835 remittances.
std::string nothingToPrintText(std::string_view transactionType);

// An 837's claim type: CLAIMTYPE of the first claim of the first claim group, upper-cased.
std::string firstClaimType(const x12::SegmentTable& table);

// The records the dialog is opened for: the subscriber HLs, else the CLP remittances; the
// dialog does not open when there are none.
std::size_t fieldSelectionRecords(const x12::SegmentTable& table);

// CTLD39404: shows the dialog unless the table has no records; the lines "Fields" printed.
std::vector<std::string> runFieldSelection(ui::Port& port, const x12::SegmentTable& table,
                                           FieldSelectionOptions options);

}  // namespace vellumar::app
