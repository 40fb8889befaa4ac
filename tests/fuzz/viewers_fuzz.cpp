// Every viewer's listing and detail: the input is read as the command line reads an X12 file,
// and whichever viewer its set type opens lists it, shows its first items in every view, prints
// them and, for a remittance, its explanation of benefits; the segment viewer shows every view.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vellumar::fuzz::runCommand;
  const std::string file =
      vellumar::fuzz::writeInput("input.x12", vellumar::fuzz::asText(data, size));
  runCommand({"view", file, "--non-standard"});
  runCommand({"view", file, "--merge", "--json"});
  runCommand({"view", file, "--set", "1", "--print-to", "listing.pdf", "--yes"});
  for (const char* item : {"1", "2"}) {
    for (const char* view : {"0", "1", "2", "3"}) {
      runCommand({"detail", file, item, "--set", "1", "--view", view});
    }
    runCommand({"detail", file, item, "--set", "1", "--print-to", "detail.pdf", "--yes"});
    runCommand({"eob", file, item, "--set", "1"});
  }
  for (const char* view : {"1", "2", "3", "4", "5"}) {
    runCommand({"segments", file, "--set", "1", "--view", view});
  }
  runCommand({"segments", file, "--dump"});
  return 0;
}
