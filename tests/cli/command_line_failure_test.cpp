// Whatever a command throws, the command line says it on one line of stderr and exits 1.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_line.h"
#include "support/test_support.h"

namespace vellumar::cli {
namespace {

struct Thrown {
  const char* name;
  std::function<void()> raise;
  std::string expected;
};

// The command line is called inside the test's own process, with a PDF sink maker that throws in
// place of the real one. The exception then travels up from the middle of a view command, and run
// must turn it into one line and exit code 1.
TEST(CommandLineFailure, AnyExceptionIsOneLineAndExitOne) {
  // The first message holds a newline and must come out with a space in its place. The system
  // error's text stops before the system's own wording, which differs between platforms.
  const std::vector<Thrown> cases = {
      {"runtime error", [] { throw std::runtime_error("no pages\ntoday"); },
       "vellumar: stopped: no pages today\n"},
      {"no thread",
       [] {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       },
       "vellumar: stopped: the system refused: "},
      {"out of memory", [] { throw std::bad_alloc(); }, "vellumar: stopped: out of memory\n"},
      {"not an exception", [] { throw 42; }, "vellumar: stopped: unknown failure\n"},
  };
  const std::string input = std::string(VELLUMAR_SAMPLES_DIR) + "/two-claims.837";
  for (const Thrown& c : cases) {
    testing::ScratchFolder folder(c.name);
    const std::string pdf = (folder.path() / "out.pdf").string();
    Services services;
    services.makePdfSink =
        [&c](const std::string&, ui::Orientation, const ui::PageGrid&, shell::ReplaceExisting,
             std::function<void(const std::string&)>) -> std::unique_ptr<ui::PageSink> {
      c.raise();
      // Not reached, as each raise throws; it only gives the lambda a value to return.
      return nullptr;
    };
    std::vector<std::string> words = {"vellumar", "view", input, "--print-to", pdf, "--yes"};
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must stay alive and unchanged until
    // run returns.
    for (std::string& word : words) argv.push_back(word.data());
    ::testing::internal::CaptureStderr();
    // Starts at a value no case expects, so a run that throws cannot pass for exit code 1.
    int code = -1;
    EXPECT_NO_THROW(code = run(static_cast<int>(argv.size()), argv.data(), services)) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << c.name;
    EXPECT_EQ(said.rfind(c.expected, 0), 0u) << c.name << ": " << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": " << said;
  }
}

}  // namespace
}  // namespace vellumar::cli
