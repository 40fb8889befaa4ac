// The program: no argument or a file path opens the desktop; a subcommand runs the command line.
#include "cli/command_line.h"
#include "cli/output.h"
#include "desktop_launcher.h"
#include "output/text_pdf_document.h"
#include "output/text_pdf_sink.h"
#include "shell/huge_page_heap.h"

int main(int argc, char** argv) {
  using namespace vellumar;
  shell::restartWithHugePageHeap(argv);
  if (cli::asksForDesktop(argc, argv)) return startDesktop(argc, argv);
  cli::Services services;
  // Printed pages stream into a PDF of our own, so a batch of any length holds one page.
  services.makePdfSink = &output::makeTextPdfSink;
  services.makePdfDocument = &output::makeTextPdfDocument;
  return cli::run(argc, argv, services);
}
