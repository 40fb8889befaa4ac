// The envelope check: every trailer, count, control number and HL problem with its row.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vellumar::fuzz::runCommand;
  const std::string file =
      vellumar::fuzz::writeInput("input.x12", vellumar::fuzz::asText(data, size));
  runCommand({"check", file});
  runCommand({"check", file, "--non-standard", "--json"});
  runCommand({"count", file, "--merge"});
  return 0;
}
