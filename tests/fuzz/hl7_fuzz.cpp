// The HL7 reader: the file's segment list and the named fields of its first segments.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vellumar::fuzz::runCommand;
  const std::string file =
      vellumar::fuzz::writeInput("input.hl7", vellumar::fuzz::asText(data, size));
  runCommand({"hl7", file});
  runCommand({"hl7", file, "--json"});
  for (const char* segment : {"1", "2", "3"}) runCommand({"hl7", file, segment});
  runCommand({"hl7", file, "2", "--json"});
  return 0;
}
