/*
 * Reads an empty problem text as a readable file; any other text is printed after the path.
 */
#include "cli/input_file.h"

#include "cli/output.h"
#include "shell/regular_file.h"

namespace vellumar::cli {

bool checkReadableFile(const std::string& path) {
  const std::string problem = shell::regularFileProblem(path);
  if (!problem.empty()) printError(path + ": " + problem);
  return problem.empty();
}

}  // namespace vellumar::cli
