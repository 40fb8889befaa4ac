/*
 * Turns a segment table into a text, HTML, RTF or PDF document on disk and hands that file to a
 * viewer. writeReport asks for the format and passes on to writeReportAs, which settles the target
 * file, writes it through writeDocument and calls openReport only when no failure came back.
 * Inside the two write helpers an empty string means success and other text is the failure
 * message. writeReportAs returns that message or the status text, so its own empty result means
 * that no file was chosen.
 */
#include "app/report_writer.h"

#include <optional>
#include <vector>

#include "app/button_choice_presenter.h"
#include "shell/safe_file.h"
#include "shell/trace.h"

namespace vellumar::app {
namespace {

using output::ReportFormat;

// Takes the text between the first and the second comma: "a,out.txt,b" gives "out.txt", and so
// does "a,out.txt", because substr stops at the end when no second comma is found. Without a comma
// the name is empty, and writeReportAs then asks for a file.
std::string outputFileOf(std::string_view outputParts) {
  const std::size_t first = outputParts.find(',');
  if (first == std::string_view::npos) return {};
  std::string_view rest = outputParts.substr(first + 1);
  return std::string(rest.substr(0, rest.find(',')));
}

// PDFOPEN .. PDFCLOSE through the safe writer, which replaces the destination once complete.
std::string writePdfReport(ui::Port& port, const x12::SegmentTable& table,
                           const std::string& file) {
  std::string unwritten = file + ": the PDF could not be written";
  std::unique_ptr<ui::PdfDocument> pdf = port.beginPdf(file);
  if (!pdf) return unwritten;
  if (std::string failure = pdf->failure(); !failure.empty()) return failure;
  output::segmentViewerOutput(table, static_cast<int>(output::SegmentOutputMode::Pdf), 0,
                              pdf.get());
  if (pdf->close()) return {};
  const std::string failure = pdf->failure();
  // A failed close without a text of its own still gives the general message, since an empty
  // result would be read as success.
  return failure.empty() ? unwritten : failure;
}

std::string writeDocument(ui::Port& port, const x12::SegmentTable& table, ReportFormat format,
                          const std::string& file, const output::PrintClock& clock) {
  if (format == ReportFormat::Pdf) return writePdfReport(port, table, file);
  const std::string segments =
      output::segmentViewerOutput(table, static_cast<int>(output::segmentModeOf(format)), 0);
  const std::string document =
      output::reportDocument(format, segments, clock.dateText(), clock.timeText());
  // The file was chosen in a dialog that confirms replacing an existing one.
  return shell::writeFileAtomically(file, document, shell::ReplaceExisting::Yes);
}

}  // namespace

std::optional<ReportFormat> chooseReportFormat(ui::Port& port) {
  std::vector<std::string> captions(std::begin(output::kFormatCaptions),
                                    std::end(output::kFormatCaptions));
  // CTLD39417
  ButtonChoicePresenter chooser(std::string(output::kFormatChooserTitle), std::move(captions));
  port.show(chooser);
  const auto chosen = chooser.chosen();
  // The button's index is cast straight to the format, so the captions must stand in the order of
  // ReportFormat's values. An index past Pdf counts as no choice, just like a closed chooser.
  if (!chosen || *chosen > static_cast<std::size_t>(ReportFormat::Pdf)) return std::nullopt;
  return static_cast<ReportFormat>(*chosen);
}

std::string writeReportAs(ui::Port& port, const x12::SegmentTable& table,
                          shell::DateFormat& dateFormat, ReportFormat format,
                          const std::string& file, const output::PrintClock* clock) {
  // Every date written from here on, in this document and after it, is YYYY/MM/DD.
  dateFormat = shell::DateFormat::YearMonthDay;
  // Made after the date format is switched, so a stamp without a caller's clock uses the new
  // format.
  const output::SystemPrintClock systemClock(dateFormat);
  const output::PrintClock& stamp = clock != nullptr ? *clock : systemClock;

  ui::ProgressMeter& meter = port.meter();
  meter.open("Formatting File", "Please Wait..");
  std::string target = file;
  if (target.empty()) {
    ui::FileDialog dialog;
    dialog.title = std::string(output::reportDialogTitle(format));
    dialog.mask = "*.*";
    dialog.defaultName = std::string(output::defaultReportName(format));
    target = port.chooseFileToSave(dialog).value_or("");
  }
  // Still empty here means the dialog gave no name. The meter is already open, so this early
  // return has to close it too.
  if (target.empty()) {
    meter.close();
    return {};
  }
  std::string failure = writeDocument(port, table, format, target, stamp);
  meter.close();
  if (!failure.empty()) {
    shell::trace(failure);
    port.showMessage("Format", failure);
    return failure;
  }
  openReport(port, target, format);
  return output::reportStatus(format, target);
}

std::string writeReport(ui::Port& port, const x12::SegmentTable& table,
                        shell::DateFormat& dateFormat, const ReportRequest& request) {
  // Set before the run mode is looked at, so even a call that writes nothing leaves the caller's
  // date format switched.
  dateFormat = shell::DateFormat::YearMonthDay;
  if (request.runMode >= 100) return {};
  const std::optional<ReportFormat> format = chooseReportFormat(port);
  if (!format) return {};
  return writeReportAs(port, table, dateFormat, *format, outputFileOf(request.outputParts),
                       request.clock);
}

void openReport(ui::Port& port, const std::string& file, ReportFormat format) {
  bool opened = false;
  switch (format) {
    case ReportFormat::Text:
      opened = port.openInTextEditor(file);
      break;
    case ReportFormat::Html:
      opened = port.openInBrowser(file);
      break;
    case ReportFormat::Rtf:
    case ReportFormat::Pdf:
      opened = port.openDocument(file);
      break;
  }
  // Where no program opens it, the person is told where the document is rather than a fixed
  // external command being run.
  if (!opened) shell::trace(file + " is Ready.");
}

}  // namespace vellumar::app
