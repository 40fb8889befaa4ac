#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_information_presenter.h"
#include "app/x12_file_start.h"
#include "cli/cli_port.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "shell/progress.h"
#include "shell/regular_file.h"
#include "shell/text_encoding.h"
#include "utilities/control_report.h"
#include "utilities/file_information.h"
#include "utilities/tree_stream.h"

namespace vellumar::cli {
namespace {

using utilities::StreamedNode;

// Lines assembled in place in one large block before they go to standard output through the
// command line's one writer: a large file's tree is tens of millions of short lines, so each
// costs a few copies and no call into the C library.
class LineBuffer {
 public:
  LineBuffer() : m_data(std::make_unique<char[]>(kSize)) {}
  ~LineBuffer() { flush(); }
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  // Room for at least `bytes` more; a request beyond the buffer is met by writing it directly.
  bool reserve(std::size_t bytes) {
    if (kSize - m_used < bytes) flush();
    return kSize - m_used >= bytes;
  }
  char* at() { return m_data.get() + m_used; }
  void advance(char* to) { m_used = static_cast<std::size_t>(to - m_data.get()); }

  void append(std::string_view text) {
    if (!reserve(text.size())) {
      flush();
      m_out.writeBlock(text);
      return;
    }
    std::memcpy(at(), text.data(), text.size());
    m_used += text.size();
  }

  // False once a write failed (a closed pipe, a full disk); the writer has said so.
  bool flush() {
    m_out.writeBlock(std::string_view(m_data.get(), m_used));
    m_used = 0;
    return m_out.flush();
  }

 private:
  // Larger than the writer's own buffer, so that a full block goes out without a copy.
  static constexpr std::size_t kSize = std::size_t{2} << 20;

  std::unique_ptr<char[]> m_data;
  std::size_t m_used = 0;
  Output m_out;
};

// One node a line, indented two blanks a level; a line break inside a text (a claim's first
// field keeps the one read before its identifier) is written \n, as in the segment table.
class TextTree final : public utilities::TreeStream {
 public:
  explicit TextTree(LineBuffer& out) : m_out(out) {}

 private:
  void node(const StreamedNode& node) override {
    const std::size_t indent = 2 * node.depth;
    const std::size_t longest =
        kIndent.size() + 2 * (indent + node.prefix.size() + node.text.size()) + 1;
    if (indent > kIndent.size() || !m_out.reserve(longest)) {
      std::string line(indent, ' ');
      appendEscaped(line, node.prefix);
      appendEscaped(line, node.text);
      line += '\n';
      m_out.append(line);
      return;
    }
    char* to = m_out.at();
    std::memcpy(to, kIndent.data(), kIndent.size());
    to += indent;
    to = escaped(to, node.prefix);
    to = escaped(to, node.text);
    *to++ = '\n';
    m_out.advance(to);
  }

  // A segment's field nodes in one pass over it: each field is copied after the indent and
  // prefix as its separator is found.
  void fields(const utilities::StreamedFields& run) override {
    const std::size_t indent = 2 * run.depth;
    const std::string_view prefix = utilities::fieldPrefix(run.kind);
    const std::size_t lead = indent + prefix.size();
    // Every field's line at worst: the lead, each byte escaped, the line end; then CLM02.
    const std::size_t longest = kIndent.size() + (lead + 1) * (run.segment.size() + 2) +
                                2 * run.segment.size() + indent + 1;
    if (lead > kIndent.size() || !m_out.reserve(longest)) {
      TreeStream::fields(run);
      return;
    }
    char head[2 * kIndent.size()];
    std::memcpy(head, kIndent.data(), indent);
    std::memcpy(head + indent, prefix.data(), prefix.size());
    char* to = m_out.at();
    const char* at = run.segment.data();
    const char* const end = at + run.segment.size();
    std::string_view amount;
    for (std::size_t k = 1;; ++k) {
      const char* stop = at;
      while (stop != end && *stop != run.separator) ++stop;
      const std::string_view field(at, static_cast<std::size_t>(stop - at));
      if (k == 3) amount = field;
      std::memcpy(to, head, lead);
      to = escaped(to + lead, field);
      *to++ = '\n';
      if (stop == end) break;
      at = stop + 1;
    }
    if (run.kind == utilities::FieldNodes::Claim) {
      std::memcpy(to, kIndent.data(), indent);
      to = escaped(to + indent, amount);
      *to++ = '\n';
    }
    m_out.advance(to);
  }

  // Copies the text, then redoes it with escapes in the rare case it needs any.
  static char* escaped(char* to, std::string_view text) {
    bool special = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      const auto c = static_cast<unsigned char>(text[k]);
      to[k] = text[k];
      special |= kNeedsEscape[c];
    }
    if (!special) return to + text.size();
    for (char c : text) {
      if (!kNeedsEscape[static_cast<unsigned char>(c)]) {
        *to++ = c;
        continue;
      }
      *to++ = '\\';
      *to++ = c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
    }
    return to;
  }

  static constexpr std::string_view kIndent = "                ";
  static constexpr auto kNeedsEscape = [] {
    std::array<bool, 256> table{};
    table['\t'] = table['\n'] = table['\r'] = table['\\'] = true;
    return table;
  }();

  LineBuffer& m_out;
};

// The tree array of the JSON object, node by node: {"level":depth,"text":text}, and
// "parent": the array index of its parent for a node that is not under the nearest node above it
// one level up.
class JsonTree final : public utilities::TreeStream {
 public:
  explicit JsonTree(LineBuffer& out) : m_out(out) {}

 private:
  void node(const StreamedNode& node) override {
    m_line.assign(node.number == 0 ? "{\"level\":" : ",{\"level\":");
    m_line += std::to_string(node.depth);
    m_line += ",\"text\":\"";
    appendJsonEscaped(m_line, node.prefix);
    appendJsonEscaped(m_line, node.text);
    m_line += '"';
    if (node.movedParent != StreamedNode::kNotMoved) {
      m_line += ",\"parent\":";
      m_line += std::to_string(node.movedParent);
    }
    m_line += '}';
    m_out.append(m_line);
  }

  LineBuffer& m_out;
  std::string m_line;
};

// The report's lines end with CR LF, as the window shows them; printed, each is one line.
std::vector<std::string> reportLines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    lines.push_back(report.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The values and the report after the streamed tree: the rest of the JSON object.
// A total as a JSON number; one too large to add up is said in words.
nlohmann::ordered_json jsonTotal(const shell::DecimalSum& total) {
  if (total.tooLarge()) return total.text();
  return total.approximate();
}

void writeJsonValues(LineBuffer& out, const utilities::InformationValues& values,
                     const std::string& report) {
  nlohmann::ordered_json object{{"batches", values.setCount},
                                {"claims", values.claimCount},
                                {"claimsTotal", jsonTotal(values.claimsTotal)},
                                {"remittances", values.remittanceCount},
                                {"remittanceTotal", jsonTotal(values.remittanceTotal)},
                                {"serviceLineCount", values.serviceLineCount},
                                {"serviceLineTotal", jsonTotal(values.serviceLineTotal)},
                                {"controlCharacters", reportLines(report)}};
  const std::string text = dumpJson(std::move(object));
  out.append("],");
  out.append(std::string_view(text).substr(1));  // past its opening brace
  out.append("\n");
}

void writeTextValues(LineBuffer& out, const utilities::InformationValues& values,
                     const std::string& report) {
  for (const auto& [caption, value] : app::informationValues(&values)) {
    out.append(caption);
    out.append(value);
    out.append("\n");
  }
  out.append("Control characters:\n");
  for (const std::string& row : reportLines(report)) {
    out.append(row);
    out.append("\n");
  }
}

}  // namespace

// `vellumar info FILE`: the tree first, printed as the scan meets its nodes so that a file of any
// size is summarised in constant memory, then the counts and totals, then the report.
int runInfoCommand(const CommandOptions& options, const Services& services) {
  // Opened once: the checks and the scan read the same file.
  const shell::ReadOnlyFile file(options.file);
  if (!file.isOpen()) {
    printError(options.file + ": " + file.problem());
    return kFailure;
  }
  if (const std::string problem = app::x12StartProblem(file); !problem.empty()) {
    printError(options.file + ": " + problem + "; not an X12 file");
    return kNotX12;
  }
  CliPort port(options.answers, services);
  shell::Progress progress(&port.meter());
  utilities::ControlReport report;
  LineBuffer out;
  std::unique_ptr<utilities::TreeStream> tree;
  if (options.json) {
    tree = std::make_unique<JsonTree>(out);
    out.append("{\"tree\":[");
  } else {
    tree = std::make_unique<TextTree>(out);
    out.append("Tree:\n");
  }
  const utilities::InformationValues values =
      utilities::scanFileInformation(file, report, progress, *tree);
  if (values.status == utilities::ScanStatus::ReadFailed) {
    out.flush();
    printError(options.file + ": could not be read to its end");
    return kFailure;
  }
  if (options.json) {
    writeJsonValues(out, values, report.text());
  } else {
    writeTextValues(out, values, report.text());
  }
  if (tree->movedCount() != 0) {
    printError(options.file + ": " + std::to_string(tree->movedCount()) +
               " tree nodes belong under an earlier node than the one printed above them (a "
               "segment outside its envelope); --json names each one's parent");
  }
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli
