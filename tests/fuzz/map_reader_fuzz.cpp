// The map file readers: the input as a CSV and as an XML map, read on their own and used by the
// field-select listing of the bundled remittance sample.
#include "fuzz_support.h"
#include "output/field_maps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vellumar;
  static const std::string sample =
      fuzz::writeInput("sample.835", fuzz::sampleBytes("two-remittances.835"));
  const std::string_view text = fuzz::asText(data, size);
  for (const output::FieldList& names : {output::parseCsvMap(text), output::parseXmlMap(text)}) {
    if (names.empty()) fuzz::fail("a map reads as no list at all");
    (void)output::xmlMapText(names);
  }
  for (const char* name : {"map.csv", "map.xml"}) {
    const std::string map = fuzz::writeInput(name, text);
    for (const char* kind : {"print", "totals", "fields"}) {
      fuzz::runCommand({"fields", sample, "--map", map, "--kind", kind});
    }
    fuzz::runCommand({"fields", sample, "--map", map, "--print-to", "fields.pdf", "--yes"});
  }
  return 0;
}
