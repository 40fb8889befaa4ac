/*
 * Turns a fuzzer's bytes into files in one temporary folder and runs the command line on them
 * inside the same process. The folder is made by whichever call needs it first, and from then on
 * the current folder and standard output are changed for the whole process, so a caller's relative
 * paths must be resolved before that. Writing under the same name replaces the earlier input.
 * Anything wrong is reported on stderr, which is left alone, and ends the process.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/command_line.h"
#include "output/text_pdf_document.h"
#include "output/text_pdf_sink.h"

namespace vellumar::fuzz {

const std::filesystem::path& workFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellumar-fuzz-XXXXXX");
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and
    // afterwards holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a work folder");
    std::filesystem::current_path(pattern);
    // Listings and reports go to stdout; millions of runs would flood the terminal or the log.
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull < 0 || ::dup2(devNull, STDOUT_FILENO) < 0) fail("cannot silence stdout");
    ::close(devNull);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
      std::filesystem::remove_all(folder, ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

std::string writeInput(std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = workFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out a write error, which the stream's destructor would swallow.
  if (!out.flush()) fail("cannot write the input file");
  return path.string();
}

std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

int runCommand(const std::vector<std::string>& arguments) {
  workFolder();
  std::vector<std::string> words{"vellumar"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The pointers lead into the strings of words, which must not be changed or resized from here
  // on. The closing null follows the convention of main and is not counted in the argument count.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  cli::Services services;
  services.makePdfSink = &output::makeTextPdfSink;
  services.makePdfDocument = &output::makeTextPdfDocument;
  const int code = cli::run(static_cast<int>(words.size()), argv.data(), services);
  std::fflush(stdout);
  std::string command;
  for (const std::string& word : words) command += word + ' ';
  // VELLUMAR_FUZZ_VERBOSE shows what a replay runs, to see that the seeds reach their commands.
  static const bool verbose = std::getenv("VELLUMAR_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "exit %d: %s\n", code, command.c_str());
  if (code < 0 || code > 3) fail("exit code " + std::to_string(code) + " from " + command);
  return code;
}

void fail(std::string_view what) {
  std::fprintf(stderr, "finding: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

std::string sampleBytes(std::string_view name) {
  std::ifstream in(std::filesystem::path(VELLUMAR_SAMPLES_DIR) / name, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened also reads as empty, so this one test covers both cases.
  if (bytes.empty()) fail("the sample " + std::string(name) + " cannot be read");
  return bytes;
}

}  // namespace vellumar::fuzz
