/*
 * Wraps the drawing of a print job from the preview question to its end. A long job may be
 * switched to printing without a preview before the caller's draw function runs under the meter.
 * Each return follows a finish() or abandon() on the sink, so the caller ends nothing itself.
 */
#include "output/print_progress.h"

#include <string>

namespace vellumar::output {

namespace {

// 2000000 as "2,000,000".
std::string withThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  // Working from the right keeps the places still to come valid: 1234567 becomes 1234,567, then
  // 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

}  // namespace

std::string longPreviewQuestion(std::size_t pages) {
  return "This print job has at least " + withThousands(pages) +
         " pages. Show them in a preview first?\n\nA preview of so many pages takes a long "
         "time and a lot of memory. No prints them straight to a printer or PDF file that you "
         "choose now.";
}

bool runPrintJob(ui::Port& port, ui::PageSink& sink, std::string_view title, std::size_t pages,
                 const std::function<bool(shell::Progress&)>& draw) {
  // The tests run in order, so a job of 3000 pages or fewer is not asked about. After No, a false
  // printWithoutPreview() ends the job before anything is drawn.
  if (sink.previews() && pages > kPagesWorthAskingBeforePreview &&
      port.askYesNo(ui::Question::PreviewLongPrint, "Printing " + std::string(title),
                    longPreviewQuestion(pages), ui::DefaultButton::No) == ui::Answer::No &&
      !sink.printWithoutPreview()) {
    sink.abandon();
    return false;
  }
  shell::Progress progress(pages > kPagesWorthAMeter ? &port.meter() : nullptr);
  progress.open("Printing " + std::string(title), "Please Stand By..");
  const bool drawn = draw(progress);
  progress.close();
  if (!drawn) {
    sink.abandon();
    return false;
  }
  sink.finish();
  return true;
}

}  // namespace vellumar::output
