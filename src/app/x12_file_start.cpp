/*
 * Turns the result of the header check into words that can follow a file's name; both
 * x12StartProblem overloads go through headerProblem, so a path and an opened file get the same
 * wording.
 */
#include "app/x12_file_start.h"

namespace vellumar::app {

std::string headerProblem(const x12::FileHeader& header) {
  switch (header.status) {
    case x12::FileHeaderStatus::Found:
      return {};
    case x12::FileHeaderStatus::TooShort:
      return header.problem;
    default:
      return "does not begin with an ISA interchange header";
  }
}

std::string x12StartProblem(const std::string& path) {
  return headerProblem(x12::checkFileHeader(path));
}

std::string x12StartProblem(const shell::ReadOnlyFile& file) {
  return headerProblem(x12::checkFileHeader(file));
}

}  // namespace vellumar::app
