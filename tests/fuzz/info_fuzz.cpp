// The file information scan: the envelope tree, counts, totals and control characters.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vellumar::fuzz::runCommand;
  const std::string file =
      vellumar::fuzz::writeInput("input.x12", vellumar::fuzz::asText(data, size));
  runCommand({"info", file});
  runCommand({"info", file, "--json"});
  return 0;
}
