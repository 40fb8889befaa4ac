#pragma once
// Running the real program from a command-line test: its exit code, standard output and error.

#include <string>
#include <vector>

namespace vellumar::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

// Runs `program` with `args`. Its standard output goes to `stdoutPath` when one is given (a
// device such as /dev/full, say), and `out` then stays empty.
ProgramRun runProgramAt(const std::string& program, const std::vector<std::string>& args,
                        const std::string& stdoutPath = {});

#ifdef VELLUMAR_PROGRAM
// The program under test, built with the tests.
inline ProgramRun runProgram(const std::vector<std::string>& args,
                             const std::string& stdoutPath = {}) {
  return runProgramAt(VELLUMAR_PROGRAM, args, stdoutPath);
}
#endif

#ifdef VELLUMAR_SAMPLES_DIR
// A file of the project's samples folder.
inline std::string sample(const std::string& name) {
  return std::string(VELLUMAR_SAMPLES_DIR) + "/" + name;
}
#endif

}  // namespace vellumar::testing
