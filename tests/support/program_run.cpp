/*
 * Runs a program in a child process with its output streams sent to files, which are read once it
 * has ended. Files let the parent wait first without the child blocking on a full pipe.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace vellumar::testing {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun runProgramAt(const std::string& program, const std::vector<std::string>& args,
                        const std::string& stdoutPath, const std::string& folder) {
  // Both files must exist before the fork, because the child opens them without O_CREAT.
  TempFile out("", "stdout.txt");
  TempFile err("", "stderr.txt");
  const std::string outPath = stdoutPath.empty() ? out.path() : stdoutPath;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(::open(outPath.c_str(), O_WRONLY | O_TRUNC), STDOUT_FILENO);
    ::dup2(::open(err.path().c_str(), O_WRONLY | O_TRUNC), STDERR_FILENO);
    // Comes after the opens, so a relative output path still refers to the parent's folder, while
    // a relative program path is resolved in the new one.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives -1; 126 and 127 can also mean that chdir or execv failed.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          stdoutPath.empty() ? readFile(out.path()) : std::string(), readFile(err.path())};
}

}  // namespace vellumar::testing
