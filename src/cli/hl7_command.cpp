#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/hl7_file_walks.h"
#include "app/hl7_message_depth.h"
#include "app/hl7_viewer_presenter.h"
#include "cli/cli_port.h"
#include "cli/commands.h"
#include "cli/hl7_message_output.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "shell/progress.h"
#include "shell/regular_file.h"
#include "shell/text_encoding.h"

namespace vellumar::cli {
namespace {

// The viewer's window as the JSON document dumpJson would write of it, a segment at a time: a
// file of one long line may hold tens of millions of segments, and a document of them all would
// take many times the file.
void writeViewerJson(Output& out, const app::Hl7ViewerPresenter& viewer) {
  std::string text = "{\"title\":\"";
  appendJsonEscaped(text, viewer.title());
  text += "\",\"header\":[";
  const std::vector<std::string> above = viewer.textAbove();
  for (std::size_t k = 0; k < above.size(); ++k) {
    text += k == 0 ? "\"" : ",\"";
    appendJsonEscaped(text, above[k]);
    text += '"';
  }
  text += "],\"listHeader\":\"";
  appendJsonEscaped(text, viewer.listHeader());
  text += "\",\"lines\":[";
  out << text;
  for (std::size_t k = 1; k <= viewer.lineCount(); ++k) {
    out << (k == 1 ? "\"" : ",\"") << std::to_string(k) << '>';
    writeJsonFileText(out, viewer.segments().segment(k));
    out << '"';
  }
  out << "]}\n";
}

// The window as text: its title, the rows over the list, the list heading and every line. HL7
// files carry any byte, so everything printed is made UTF-8 first.
void writeWindow(Output& out, const app::LinesPresenter& window, bool json) {
  // The viewer's lines whole: the window cuts a very long segment, the command line never.
  const auto* viewer = dynamic_cast<const app::Hl7ViewerPresenter*>(&window);
  if (json && viewer != nullptr) {
    writeViewerJson(out, *viewer);
    return;
  }
  if (json) {
    std::vector<std::string> above;
    for (const std::string& row : window.textAbove()) above.push_back(shell::toUtf8(row));
    std::vector<std::string> lines;
    lines.reserve(window.lineCount());
    for (std::size_t k = 1; k <= window.lineCount(); ++k) {
      lines.push_back(shell::toUtf8(window.line(k)));
    }
    nlohmann::ordered_json object{{"title", shell::toUtf8(window.title())},
                                  {"header", std::move(above)},
                                  {"listHeader", shell::toUtf8(window.listHeader())},
                                  {"lines", std::move(lines)}};
    out << dumpJson(std::move(object)) << '\n';
    return;
  }
  out << shell::toUtf8(window.title()) << '\n';
  for (const std::string& row : window.textAbove()) out << shell::toUtf8(row) << '\n';
  out << shell::toUtf8(window.listHeader()) << '\n';
  // Each line written in its parts: a segment or value may be gigabytes long.
  if (viewer != nullptr) {
    for (std::size_t k = 1; k <= window.lineCount(); ++k) {
      out << std::to_string(k) << '>';
      writeFileText(out, viewer->segments().segment(k));
      out << '\n';
    }
    return;
  }
  if (const auto* view = dynamic_cast<const app::Hl7SegmentPresenter*>(&window)) {
    for (std::size_t k = 1; k <= window.lineCount(); ++k) {
      const auto row = view->row(k);
      out << row.head;
      writeFileText(out, row.value);
      writeFileText(out, row.tail);
      out << '\n';
    }
    return;
  }
  std::string line;
  for (std::size_t k = 1; k <= window.lineCount(); ++k) {
    line = window.line(k);
    // Most files are ASCII, which is UTF-8 already.
    if (std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; })) {
      line = shell::toUtf8(line);
    }
    line += '\n';
    out << line;
  }
}

}  // namespace

int runHl7Command(const CommandOptions& options, const Services& services) {
  const Hl7Choices& choices = options.hl7;
  std::optional<app::Hl7FieldPath> path;
  if (!choices.path.empty()) {
    path = app::parseHl7FieldPath(choices.path);
    if (!path) {
      printError("--get " + choices.path +
                 ": not a field path; write it as PID-5, PID-5.1, PID-3(2).1 or OBX(2)-5");
      return kUsage;
    }
  }
  if (choices.segment > 0 && choices.message == 0) {
    printError("--segment needs --message: the segment is counted within one message");
    return kUsage;
  }
  // Opened once: the check and every reading see the same file.
  const shell::ReadOnlyFile file(options.file);
  if (!file.isOpen()) {
    printError(options.file + ": " + file.problem());
    return kFailure;
  }
  if (const std::string problem = app::hl7StartProblem(file); !problem.empty()) {
    printError(options.file + ": " + problem);
    return kNotX12;
  }
  CliPort port(options.answers, services);
  shell::Progress progress(&port.meter());
  Output out;
  // The message list and field paths read the file in one walk, keeping no segment list.
  if (path) {
    writePathValues(out, file, progress, *path, options.json);
    return out.flush() ? kSuccess : kFailure;
  }
  if (choices.messages) {
    writeMessageList(out, file, progress, options.json);
    return out.flush() ? kSuccess : kFailure;
  }
  auto segments = app::readHl7Segments(file, progress);
  if (choices.message > 0) {
    if (const std::string problem =
            app::hl7MessageChoiceProblem(segments, choices.message, choices.segment);
        !problem.empty()) {
      printError(options.file + ": " + problem);
      return kUsage;
    }
    writeMessage(out, app::Hl7MessageDepth(segments, choices.message), choices.message,
                 choices.segment, options.json);
    return out.flush() ? kSuccess : kFailure;
  }
  app::Hl7ViewerPresenter viewer(port, std::move(segments));
  if (options.segment > 0) {
    if (options.segment > viewer.lineCount()) {
      printError(options.file + ": there is no segment " + std::to_string(options.segment) +
                 " (the file holds " + std::to_string(viewer.lineCount()) +
                 "; numbers run from 1)");
      return kUsage;
    }
    const app::Hl7SegmentPresenter view = viewer.segmentView(options.segment);
    writeWindow(out, view, options.json);
  } else {
    writeWindow(out, viewer, options.json);
  }
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli
