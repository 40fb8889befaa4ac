// The report documents: a set's segments as text, HTML, RTF and PDF.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vellumar::fuzz::runCommand;
  const std::string file =
      vellumar::fuzz::writeInput("input.x12", vellumar::fuzz::asText(data, size));
  for (const char* format : {"text", "html", "rtf", "pdf"}) {
    runCommand({"report", file, "--set", "1", "--format", format, "-o",
                std::string("report.") + format, "--yes"});
  }
  return 0;
}
