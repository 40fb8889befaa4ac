#pragma once
// The X12 file information window's logic: "Select a File" scans a file and holds its nine
// values (counts, totals, envelope tree and the program's control-character report).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/port.h"
#include "utilities/control_report.h"
#include "utilities/file_information.h"

namespace vellumar::app {

// CTLD47300: the window, empty until a file was scanned.
class FileInformationPresenter final : public ui::Presenter {
 public:
  // The report is the program-wide one: every scan appends to it, and it outlives the window.
  FileInformationPresenter(ui::Port& port, utilities::ControlReport& report);

  std::string title() const;

  // "Select a File": the file dialog ("Select X12 File", "*.*"), then the scan of the chosen
  // file; no file chosen scans the empty name, which leaves the root alone and zeroes.
  void selectFile();
  // CTLD47300A on one file, with the meter.
  void scan(const std::string& path);

  // The scan's result; absent before the first scan.
  const std::optional<utilities::FileInformation>& information() const { return m_information; }
  // The labelled values in the window's order: "Batches: " ... "Service Line Total: ".
  std::vector<std::pair<std::string, std::string>> values() const;
  // The control-character report, every scan of the run so far.
  std::string reportText() const { return m_report.text(); }

  bool closed() const { return m_closed; }
  void close() { m_closed = true; }
  // Changes with every scan, so the window knows to show the new tree and values.
  unsigned revision() const { return m_revision; }

 private:
  ui::Port& m_port;
  utilities::ControlReport& m_report;
  std::optional<utilities::FileInformation> m_information;
  bool m_closed = false;
  unsigned m_revision = 0;
};

// A total as the window shows it: two decimals.
std::string amountText(double amount);
// The same for an exact total, rounded only as it is shown.
std::string amountText(const shell::DecimalSum& amount);

// The scan's seven labelled values (the tree and report aside), zero before any scan.
std::vector<std::pair<std::string, std::string>> informationValues(
    const utilities::InformationValues* information);

}  // namespace vellumar::app
