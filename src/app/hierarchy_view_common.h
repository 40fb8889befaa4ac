#pragma once
// What the 277 claim status and the 270/271 eligibility windows share: their options, the clock
// of their printed pages, one item reader per listing, View Data and Search, and the detail's
// shape.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/fixed_lines_presenter.h"
#include "app/viewer_context.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "shell/app_state.h"
#include "shell/settings_file.h"
#include "transactions/hierarchy_items.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

struct HierarchyViewOptions {
  std::string filePath;
  std::string initialDirectory;  // where the file dialogs open
  std::string setIdentifier;     // ST01: "277", "270" or "271"
  shell::ConfiguredFieldLists fieldLists;
  // Page header time and date of printed pages; nullptr: the local time in `dateFormat`.
  const output::PrintClock* clock = nullptr;
  // The program-wide date format, followed as it changes; nullptr: mm/dd/yy.
  const shell::DateFormat* dateFormat = nullptr;
};

// The options a viewer of the load flow's table opens with.
HierarchyViewOptions hierarchyViewOptions(const ViewerContext& context);

// The clock a window prints with: the options' own, or the local time in their date format.
class ViewClock {
 public:
  explicit ViewClock(const HierarchyViewOptions& options);
  ViewClock(const ViewClock&) = delete;
  ViewClock& operator=(const ViewClock&) = delete;
  const output::PrintClock& get() const { return m_fixed != nullptr ? *m_fixed : m_system; }

 private:
  const output::PrintClock* m_fixed;
  output::SystemPrintClock m_system;
};

// A listing over the subscriber-level items of its table. Its one item reader (and the caches it
// fills while the lines are built) serves every detail that Select opens.
class HierarchyListingPresenter : public LinesPresenter {
 public:
  // The table must outlive the presenter.
  HierarchyListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                            HierarchyViewOptions options);
  HierarchyListingPresenter(const HierarchyListingPresenter&) = delete;
  HierarchyListingPresenter& operator=(const HierarchyListingPresenter&) = delete;

  const HierarchyViewOptions& options() const { return m_options; }
  transactions::HierarchyItems& items() { return m_items; }

  // View Data and Search, under the list.
  std::vector<Button> buttonsBelow() override;
  void activate() override { select(); }

  // View Data: the segment viewer (CTLD39420) on the whole table.
  void viewData();
  // Search, with the CTL394SEEK text prompt offering the last text: the list goes to its first
  // line and the first line holding the text (line 1 included) becomes current.
  void search();
  // Select: the detail of the item whose number is the current line.
  virtual void select() = 0;

 protected:
  // The lines Search looks in: the listing's lines without the numbers the list shows.
  virtual const std::vector<std::string>& searchedLines() const = 0;
  const output::PrintClock& clock() const { return m_clock.get(); }

  const x12::SegmentTable& m_table;
  HierarchyViewOptions m_options;
  transactions::HierarchyItems m_items;

 private:
  ViewClock m_clock;
};

// The detail of one item: its lines, built as it opens, under Print and Exit.
class HierarchyDetailPresenter : public FixedLinesPresenter {
 public:
  // How the detail's lines print: the listing printer's job under the detail's own title.
  using PrintJobOf = output::ListingPrintJob (*)(std::vector<std::string> lines);
  struct Texts {
    std::string_view title;
    std::string_view listHeader;
  };
  // Whether the window closes once Print has printed.
  enum class AfterPrint { StayOpen, Close };

  // The clock must outlive the presenter.
  HierarchyDetailPresenter(ui::Port& port, std::vector<std::string> lines, Texts texts,
                           PrintJobOf printJob, AfterPrint afterPrint,
                           const output::PrintClock& clock);

  std::string title() const override { return std::string(m_texts.title); }
  std::string listHeader() const override { return std::string(m_texts.listHeader); }
  std::vector<Button> buttonsAbove() override;

  // Print: the detail lines in the detail's printed form.
  output::PrintResult print() override;

 private:
  Texts m_texts;
  PrintJobOf m_printJob;
  AfterPrint m_afterPrint;
  const output::PrintClock& m_clock;
};

// What a detail opened without its listing (the command line's detail) owns: its options, its
// own item reader over the context's table and its clock.
struct StandaloneDetailParts {
  explicit StandaloneDetailParts(const ViewerContext& context);
  HierarchyViewOptions options;
  transactions::HierarchyItems items;
  ViewClock clock;
};

}  // namespace vellumar::app
