/*
 * Runs the field selection dialog: it holds the available fields, the list being composed and a
 * selection in each, and lets the buttons change, print or save that list. Opening starts a new
 * map log and then calls choose, which loads a list and appends to the log; generateMap goes
 * through choose again. Changes to the list raise the revision, which tells the window to redraw.
 * Printing closes the dialog, and runFieldSelection then hands back the lines kept from a Fields
 * listing.
 */
#include "app/field_selection_presenter.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "app/map_wizard.h"
#include "claims837/claim_field_context.h"
#include "claims837/claim_fields.h"
#include "output/listing_printer.h"
#include "shell/safe_file.h"
#include "shell/trace.h"
#include "x12/table_search.h"

namespace vellumar::app {
namespace fs = std::filesystem;

std::string firstClaimType(const x12::SegmentTable& table) {
  claims837::ClaimFieldContext context(table);
  std::string type = claims837::claimField(context, 1, 1, "CLAIMTYPE");
  // toupper is undefined for negative values other than EOF, so each char goes through unsigned
  // char first.
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return type;
}

// Members are initialized in declaration order, so m_systemClock must stay declared after
// m_options and m_defaultDateFormat, which it reads. In the body, the claim type has to be known
// before choose uses it to pick a map, and the log must be started before choose appends to it.
FieldSelectionPresenter::FieldSelectionPresenter(ui::Port& port, const x12::SegmentTable& table,
                                                 FieldSelectionOptions options)
    : m_port(port),
      m_table(table),
      m_options(std::move(options)),
      m_systemClock(m_options.dateFormat != nullptr ? *m_options.dateFormat : m_defaultDateFormat) {
  if (m_options.transactionType.starts_with("837")) m_claimType = firstClaimType(m_table);
  m_available = output::availableFields(m_options.transactionType);
  if (!output::writeMapLog(folder(), output::mapLogOpeningLines(m_options.transactionType),
                           false)) {
    // A log that cannot be written is only traced; the dialog opens all the same.
    shell::trace("Cfile <ERROR> cannot write " + (folder() / output::kMapLogName).string());
  }
  choose(false);
}

fs::path FieldSelectionPresenter::folder() const {
  if (!m_options.folder.empty()) return m_options.folder;
  std::error_code error;
  fs::path current = fs::current_path(error);
  // When the current folder cannot be determined, "." keeps the map and log paths relative to it.
  return error ? fs::path(".") : current;
}

const output::PrintClock& FieldSelectionPresenter::clock() const {
  return m_options.clock != nullptr ? *m_options.clock : m_systemClock;
}

// Replaces the whole field list, dropping whatever was composed before. The print selection
// returns to the first row because the old index may not exist in the new list; the available
// fields do not change, so their selection stays.
void FieldSelectionPresenter::choose(bool forceDefault) {
  ui::ProgressMeter& meter = m_port.meter();
  meter.open("Loading Configuration ", "Please Wait..");
  output::ChosenFieldList chosen =
      output::chooseFieldList(folder(), m_options.transactionType, m_claimType, forceDefault);
  std::vector<std::string> log{clock().dateText() + " " + clock().timeText() +
                               " - Loading Configuration "};
  log.insert(log.end(), chosen.logLines.begin(), chosen.logLines.end());
  output::writeMapLog(folder(), log, true);
  meter.close();
  m_fields = std::move(chosen.names);
  m_printSelection = 0;
  ++m_revision;
}

std::vector<std::string> FieldSelectionPresenter::availableLines() const {
  std::vector<std::string> lines;
  for (const output::AvailableField& row : m_available) lines.push_back(row.description);
  return lines;
}

std::vector<std::string> FieldSelectionPresenter::printLines() const {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < m_fields.size(); ++k) {
    lines.push_back(output::fieldDisplayText(m_available, m_fields, k));
  }
  return lines;
}

void FieldSelectionPresenter::setAvailableSelection(std::size_t k) {
  // Testing for an empty list first keeps size() - 1 from wrapping around. In a list of 5, a
  // request for row 12 selects row 4.
  m_availableSelection = m_available.empty() ? 0 : std::min(k, m_available.size() - 1);
}

void FieldSelectionPresenter::setPrintSelection(std::size_t k) {
  m_printSelection = m_fields.empty() ? 0 : std::min(k, m_fields.size() - 1);
}

void FieldSelectionPresenter::add() {
  // This also covers an empty list, where the selection is 0 and so is the size.
  if (m_availableSelection >= m_available.size()) return;
  m_fields = output::withFieldAdded(std::move(m_fields), m_available[m_availableSelection].name);
  m_availableSelection = output::nextAvailableSelection(m_available, m_availableSelection);
  ++m_revision;
}

void FieldSelectionPresenter::remove() {
  m_fields = output::withFieldRemoved(std::move(m_fields), m_printSelection);
  // Setting the selection to itself clamps it to the shortened list: when the last of 3 rows goes,
  // selection 2 becomes 1.
  setPrintSelection(m_printSelection);
  ++m_revision;
}

std::string nothingToPrintText(std::string_view transactionType) {
  if (!transactionType.starts_with("835")) {
    return "The field listing prints the remittances of an 835 file; this " +
           std::string(transactionType) + " file has none, so nothing was printed.";
  }
  return "This file holds no remittance to list, so nothing was printed.";
}

// The first meter covers only building the listing and is closed before printListing starts. The
// dialog closes whatever the print result, even after the message that nothing was printed.
void FieldSelectionPresenter::print(output::FieldPrintKind kind) {
  ui::ProgressMeter& meter = m_port.meter();
  meter.open("Printing " + m_options.transactionType, "Please Stand By..");
  const output::ListingPrintJob job = output::fieldSelectListing(
      m_table, m_options.numbering, m_options.transactionType, m_fields, m_available, kind);
  meter.close();
  const output::PrintResult printed = output::printListing(m_port, job, clock());
  if (printed.status == output::PrintStatus::NothingToPrint) {
    m_port.showMessage(job.title, nothingToPrintText(m_options.transactionType));
  }
  if (kind == output::FieldPrintKind::Fields) m_printedFields = job.lines;
  m_closed = true;
}

void FieldSelectionPresenter::generateMap() {
  if (m_options.generateMap) {
    m_options.generateMap();
  } else {
    MapWizardOptions wizard;
    wizard.folder = folder();
    runMapWizard(m_port, wizard);
  }
  // The list is chosen anew however the map work ended, so fields composed before it are lost
  // unless they were saved.
  choose(true);
}

// An 837 takes its map name from the set type and claim type; other sets use the set type alone,
// so an 835 is saved as "qx835.xml". False covers a missing name, a declined overwrite and a
// failed write.
bool FieldSelectionPresenter::save() {
  const std::string name = m_options.transactionType.starts_with("837")
                               ? output::xmlMapName(m_options.transactionType, m_claimType)
                               : "qx" + m_options.transactionType + ".xml";
  if (name.empty()) return false;
  const std::string path = (folder() / name).string();
  // The result is used twice: it decides whether to ask, and it tells the writer whether replacing
  // is allowed, so permission to replace is passed on only after a Yes.
  const bool replace = shell::wouldReplaceFile(path);
  if (replace && m_port.askYesNo(ui::Question::ReplaceFile, kOverwriteTitle,
                                 name + std::string(kOverwriteQuestionEnd),
                                 ui::DefaultButton::No) != ui::Answer::Yes) {
    return false;
  }
  output::FieldList names;
  for (const std::string& field : m_fields) {
    // Blank rows are left out of the saved map but remain in the list on screen.
    if (!output::isBlankField(field)) names.push_back(field);
  }
  const std::string failure = shell::writeFileAtomically(
      path, output::xmlMapText(names),
      replace ? shell::ReplaceExisting::Yes : shell::ReplaceExisting::No);
  if (!failure.empty()) {
    shell::trace(failure);
    m_port.showMessage(kTitle, failure);
    return false;
  }
  return true;
}

std::size_t fieldSelectionRecords(const x12::SegmentTable& table) {
  // A 277's responses are its subscriber HLs, so they are counted with the first.
  const std::size_t subscribers = x12::countSegments(table, "HL");
  // CLP segments are counted only when there is no HL.
  return subscribers > 0 ? subscribers : x12::countSegments(table, "CLP");
}

std::vector<std::string> runFieldSelection(ui::Port& port, const x12::SegmentTable& table,
                                           FieldSelectionOptions options) {
  if (fieldSelectionRecords(table) == 0) return {};
  FieldSelectionPresenter dialog(port, table, std::move(options));
  // The lines are read right after show, so this relies on show returning only once the dialog is
  // finished. An empty result can also mean that it was closed without Fields.
  port.show(dialog);
  return dialog.printedFields();
}

}  // namespace vellumar::app
