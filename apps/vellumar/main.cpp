// The program: no argument or a file path opens the desktop; a subcommand runs the command line.
#include <cstdlib>
#include <string>

#include "cli/command_line.h"
#include "cli/output.h"
#include "output/text_pdf_sink.h"

#ifdef VELLUMAR_HAVE_DESKTOP
#include "desktop_entry.h"
#include "ui/qt/pdf_document.h"
#endif

int main(int argc, char** argv) {
  using namespace vellumar;
  cli::Services services;
  // Printed pages stream into a PDF of our own, so every build prints and a batch of any length
  // holds one page at a time.
  services.makePdfSink = &output::makeTextPdfSink;
#ifdef VELLUMAR_HAVE_DESKTOP
  services.makePdfDocument = &ui::qt::makePdfDocument;
  if (cli::asksForDesktop(argc, argv)) {
    // Qt aborts without a display; say what is missing instead.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("QT_QPA_PLATFORM") == nullptr) {
      cli::printError(
          "the desktop needs a display (DISPLAY or WAYLAND_DISPLAY is not set); "
          "see 'vellumar --help' for the commands");
      return cli::kUsage;
    }
    return runDesktop(argc, argv, argc > 1 ? argv[1] : std::string());
  }
#else
  if (cli::asksForDesktop(argc, argv)) {
    cli::printError("this build has no desktop; see 'vellumar --help' for the commands");
    return cli::kUsage;
  }
#endif
  return cli::run(argc, argv, services);
}
