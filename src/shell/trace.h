#pragma once
// The diagnostic trace: a developer-facing stream of text lines (file errors, failed searches).
// It never interrupts the user; by default it is silent unless VELLUMAR_TRACE is set.

#include <string>
#include <string_view>
#include <vector>

namespace vellumar::shell {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void write(std::string_view line) = 0;
};

// Writes one line to the installed sink.
void trace(std::string_view line);

// Installs a sink (nullptr restores the default) and returns the previous one.
TraceSink* installTraceSink(TraceSink* sink);

// The operating system's error number as the trace shows it: two characters, right-aligned.
std::string traceErrorNumber(int errorNumber);

// Collects trace lines, for tests; installs itself for its lifetime.
class CapturingTraceSink final : public TraceSink {
 public:
  CapturingTraceSink();
  ~CapturingTraceSink() override;
  CapturingTraceSink(const CapturingTraceSink&) = delete;
  CapturingTraceSink& operator=(const CapturingTraceSink&) = delete;

  void write(std::string_view line) override { m_lines.emplace_back(line); }
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  std::vector<std::string> m_lines;
  TraceSink* m_previous;
};

}  // namespace vellumar::shell
