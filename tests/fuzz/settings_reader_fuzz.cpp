// The settings readers: the input as qx.ini, read on its own and by the claims viewer, whose
// listing, screens and form take their field lists and user-defined fields from it.
#include "fuzz_support.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vellumar;
  static const std::string sample =
      fuzz::writeInput("sample.837", fuzz::sampleBytes("two-claims.837"));
  const std::string_view text = fuzz::asText(data, size);
  const shell::Settings settings = shell::parseSettings(text);
  if (settings.checkTable.filled() > shell::CheckTable::kSize) fuzz::fail("check table overfull");
  fuzz::writeInput("qx.ini", text);
  fuzz::runCommand({"view", sample});
  for (const char* view : {"0", "1", "2", "3"}) {
    fuzz::runCommand({"detail", sample, "1", "--view", view});
  }
  fuzz::runCommand({"field", sample, "SUBLNAME", "--item", "1"});
  return 0;
}
