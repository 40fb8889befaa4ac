#pragma once
// What every fuzz target shares: the input written as a file in a folder of the process's own,
// the command line run in this process with its output thrown away, and a finding made a crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar::fuzz {

// The folder the targets work in, made at the first call and made the current folder, so that
// no settings or map file of another folder is read.
const std::filesystem::path& workFolder();

// Writes the bytes to `name` in the work folder and returns the file's path.
std::string writeInput(std::string_view name, std::string_view bytes);
std::string_view asText(const std::uint8_t* data, std::size_t size);

// Runs the command line with these arguments (without the program's name) and returns its exit
// code; standard output goes nowhere. An exit code the program does not document is a finding.
int runCommand(const std::vector<std::string>& arguments);

// A finding: says what is wrong on stderr and aborts, which libFuzzer and the replay both report.
[[noreturn]] void fail(std::string_view what);

// The bundled sample of this name (samples/), for targets whose input is not the X12 file.
std::string sampleBytes(std::string_view name);

}  // namespace vellumar::fuzz

// The libFuzzer entry point each target defines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
