/*
 * Scans a chosen X12 file and keeps the result for the information window, which shows it as
 * labelled text. selectFile clears the old result, asks for a file and passes its name to scan;
 * scan stores the new result and adds to the shared control report. The revision rises at both
 * points, so the window can follow each change.
 */
#include "app/file_information_presenter.h"

#include <cstdio>

#include "shell/progress.h"

namespace vellumar::app {

using namespace utilities;

FileInformationPresenter::FileInformationPresenter(ui::Port& port, ControlReport& report)
    : m_port(port), m_report(report) {}

std::string FileInformationPresenter::title() const {
  return std::string(kInformationTitle);
}

void FileInformationPresenter::selectFile() {
  // Dropping the result before the dialog opens makes values() show zeros while the user is
  // choosing, not the figures of the previous file.
  m_information.reset();
  ++m_revision;
  ui::FileDialog dialog;
  dialog.title = std::string(kInformationOpenTitle);
  dialog.mask = std::string(kInformationOpenMask);
  scan(m_port.chooseFileToOpen(dialog).value_or(std::string()));
}

void FileInformationPresenter::scan(const std::string& path) {
  shell::Progress progress(&m_port.meter());
  m_information = scanFileInformation(path, m_report, progress);
  ++m_revision;
}

std::vector<std::pair<std::string, std::string>> FileInformationPresenter::values() const {
  return informationValues(m_information ? &*m_information : nullptr);
}

std::string amountText(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

std::string amountText(const shell::DecimalSum& amount) {
  return amount.fixedText(2);
}

std::vector<std::pair<std::string, std::string>> informationValues(
    const InformationValues* information) {
  // Without a scan, a default-constructed set of values stands in, so the rows and their order are
  // the same before and after scanning.
  const InformationValues none;
  const InformationValues& shown = information != nullptr ? *information : none;
  return {{std::string(kBatchesLabel), std::to_string(shown.setCount)},
          {std::string(kClaimsLabel), std::to_string(shown.claimCount)},
          {std::string(kClaimsTotalLabel), amountText(shown.claimsTotal)},
          {std::string(kRemittancesLabel), std::to_string(shown.remittanceCount)},
          {std::string(kRemittanceTotalLabel), amountText(shown.remittanceTotal)},
          {std::string(kServiceLineCountLabel), std::to_string(shown.serviceLineCount)},
          {std::string(kServiceLineTotalLabel), amountText(shown.serviceLineTotal)}};
}

}  // namespace vellumar::app
