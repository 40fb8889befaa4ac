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

// Runs `program` with `args`, in `folder` when one is given. Its standard output goes to
// `stdoutPath` when one is given (a device such as /dev/full, say), and `out` then stays empty.
ProgramRun runProgramAt(const std::string& program, const std::vector<std::string>& args,
                        const std::string& stdoutPath = {}, const std::string& folder = {});

#ifdef VELLUMAR_PROGRAM
// The program under test, built with the tests.
inline ProgramRun runProgram(const std::vector<std::string>& args,
                             const std::string& stdoutPath = {}) {
  return runProgramAt(VELLUMAR_PROGRAM, args, stdoutPath);
}
// The same with `folder` as the current folder (where map files are looked for, say).
inline ProgramRun runProgramIn(const std::string& folder, const std::vector<std::string>& args) {
  return runProgramAt(VELLUMAR_PROGRAM, args, {}, folder);
}
#endif

#ifdef VELLUMAR_SAMPLES_DIR
// A file of the project's samples folder.
inline std::string sample(const std::string& name) {
  return std::string(VELLUMAR_SAMPLES_DIR) + "/" + name;
}
#endif

}  // namespace vellumar::testing
