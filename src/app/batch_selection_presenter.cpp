/*
 * Offers the interchanges or transaction sets of a table as numbered lines and cuts out the chosen
 * one. Each derived constructor searches the table once and fills m_lines and m_choices; the base
 * class does the rest through the virtual cut, cutRows and meterTitle. Selecting stores the cut
 * table in m_result before the window closes, and the caller collects it from there. The table is
 * held by reference, so it must outlive the window.
 */
#include "app/batch_selection_presenter.h"

#include "app/field_selection_presenter.h"
#include "app/segment_viewer_presenter.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::app {

using namespace x12;

BatchSelectionPresenter::BatchSelectionPresenter(ui::Port& port, const SegmentTable& table,
                                                 std::string filePath, std::string title,
                                                 std::string listHeader, std::string selectCaption)
    : LinesPresenter(port),
      m_table(table),
      m_filePath(std::move(filePath)),
      m_title(std::move(title)),
      m_listHeader(std::move(listHeader)),
      m_selectCaption(std::move(selectCaption)) {}

// The fourth button depends on whether listing is set at the time of the call, so it must be
// assigned before the buttons are asked for.
std::vector<Button> BatchSelectionPresenter::buttonsAbove() {
  std::vector<Button> buttons{{"Exit", [this] { exit(); }},
                              {m_selectCaption, [this] { select(); }},
                              {"View Data", [this] { viewData(); }}};
  if (listing) buttons.push_back({"Listing", [this] { listing(); }});
  return buttons;
}

void BatchSelectionPresenter::select() {
  // Cutting a few thousand rows takes no time; only a large cut is worth the meter.
  constexpr std::size_t kRowsWorthAMeter = 200000;
  const std::size_t k = currentLine();
  // A cut of 200000 rows still runs without the meter and one of 200001 shows it. Progress is
  // opened and closed in both cases, with a null meter for the small cut.
  shell::Progress progress(cutRows(k) > kRowsWorthAMeter ? &m_port.meter() : nullptr);
  progress.open(meterTitle(), "Please Wait..");
  m_result = cut(k, progress);
  progress.close();
  // cut returns nothing only when cancelled, so an empty result is what tells a cancel apart from
  // a choice.
  m_cutCancelled = !m_result.has_value();
  close(!m_cutCancelled);
}

void BatchSelectionPresenter::viewData() {
  SegmentViewerPresenter viewer(m_port, m_table, m_filePath);
  m_port.show(viewer);
}

InterchangeSelectionPresenter::InterchangeSelectionPresenter(ui::Port& port,
                                                             const SegmentTable& table,
                                                             std::string filePath)
    : BatchSelectionPresenter(port, table, std::move(filePath),
                              "Select Interchange Control Batch (ISA)", "Batches", "Select Batch") {
  // The loop below is bounded by setTypes alone, so the three searches must each return one entry
  // per ISA, in the same order, for the indexing to hold.
  const auto setTypes = findInEveryBlock(table, EnvelopeValue::SetType, "ISA");
  const auto controlNumbers =
      findInEveryBlock(table, EnvelopeValue::InterchangeControlNumber, "ISA");
  const auto references = findInEveryBlock(table, EnvelopeValue::ConventionReference, "ISA");
  for (std::size_t k = 1; k <= setTypes.size(); ++k) {
    // For example, the second interchange with set type 837, control number 000000005 and
    // reference 005010X222A1 reads "2 837  000000005  005010X222A1".
    m_lines.push_back(std::to_string(k) + " " + setTypes[k - 1] + "  " + controlNumbers[k - 1] +
                      "  " + references[k - 1]);
  }
  // Counted before the placeholder is added: with no ISA, m_choices is 0 although m_lines then
  // holds one line.
  m_choices = m_lines.size();
  if (m_lines.empty()) m_lines.emplace_back("Error");
  // front() on an empty vector is undefined, hence the test.
  m_firstSetType = setTypes.empty() ? std::string() : setTypes.front();
  listing = [this] { fieldListing(); };
}

// The set type passed on is that of the first interchange, whichever line is current.
void InterchangeSelectionPresenter::fieldListing() {
  FieldSelectionOptions options;
  options.transactionType = m_firstSetType;
  // The whole file's table: its items are numbered through the file.
  options.numbering = ItemNumbering::File;
  runFieldSelection(m_port, m_table, std::move(options));
}

std::optional<SegmentTable> InterchangeSelectionPresenter::cut(std::size_t k,
                                                               shell::Progress& progress) const {
  // The line number doubles as the interchange's position in the table, both counted from 1.
  return cutInterchange(m_table, k, progress);
}

std::size_t InterchangeSelectionPresenter::cutRows(std::size_t k) const {
  return interchangeCutRows(m_table, k);
}

// Fills one line per ST and leaves listing unset, so this window has no Listing button. As with
// the interchanges, the three searches must line up entry by entry.
SetSelectionPresenter::SetSelectionPresenter(ui::Port& port, const SegmentTable& table,
                                             std::string filePath)
    : BatchSelectionPresenter(port, table, std::move(filePath), "Select Transaction Set (ST)",
                              "Batch Sets", "Select Set") {
  const auto setTypes = findInEveryBlock(table, EnvelopeValue::SetType, "ST");
  const auto references = findInEveryBlock(table, EnvelopeValue::ConventionReference, "ST");
  const auto submitters = findInEveryBlock(table, EnvelopeValue::SubmitterName, "ST");
  for (std::size_t k = 1; k <= setTypes.size(); ++k) {
    m_lines.push_back(std::to_string(k) + " " + setTypes[k - 1] + "  " + references[k - 1] + "  " +
                      submitters[k - 1]);
  }
  // Taken before the error line goes in, so a table without sets reports no choices.
  m_choices = m_lines.size();
  if (m_lines.empty()) m_lines.emplace_back("Error");
}

std::optional<SegmentTable> SetSelectionPresenter::cut(std::size_t k,
                                                       shell::Progress& progress) const {
  return cutSet(m_table, k, progress);
}

// Must count the same set that cut(k) copies, because select decides on the meter from this
// number.
std::size_t SetSelectionPresenter::cutRows(std::size_t k) const {
  return setCutRows(m_table, k);
}

}  // namespace vellumar::app
