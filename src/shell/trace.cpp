/*
 * Sends each trace line to the installed sink or, when there is none, to a default sink that is
 * set up from the environment on first use. Installed sinks are not owned here: they must stay
 * alive until another is installed.
 */
#include "shell/trace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vellumar::shell {
namespace {

// VELLUMAR_TRACE unset: silent. Set to "", "1" or "stderr": standard error. Anything else: a file
// path the lines are appended to.
class DefaultTraceSink final : public TraceSink {
 public:
  DefaultTraceSink() {
    const char* setting = std::getenv("VELLUMAR_TRACE");
    if (setting == nullptr) return;
    std::string_view value(setting);
    if (value.empty() || value == "1" || value == "stderr") {
      m_out = stderr;
    } else {
      m_out = std::fopen(setting, "a");
      // If the file cannot be opened, m_out stays null and tracing is silent. Standard error is
      // never marked as owned, so the destructor leaves it open.
      m_ownsFile = m_out != nullptr;
    }
  }
  ~DefaultTraceSink() override {
    if (m_ownsFile) std::fclose(m_out);
  }
  void write(std::string_view line) override {
    if (m_out == nullptr) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(m_out, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(m_out);
  }

 private:
  std::FILE* m_out = nullptr;
  bool m_ownsFile = false;
};

DefaultTraceSink& defaultSink() {
  static DefaultTraceSink sink;
  return sink;
}

TraceSink* g_installed = nullptr;

}  // namespace

void trace(std::string_view line) {
  TraceSink* sink = g_installed != nullptr ? g_installed : &defaultSink();
  sink->write(line);
}

TraceSink* installTraceSink(TraceSink* sink) {
  TraceSink* previous = g_installed;
  g_installed = sink;
  return previous;
}

std::string traceErrorNumber(int errorNumber) {
  // Room for any 32-bit int; 2 gives " 2" and 13 gives "13".
  char text[16];
  std::snprintf(text, sizeof text, "%2d", errorNumber);
  return text;
}

CapturingTraceSink::CapturingTraceSink() : m_previous(installTraceSink(this)) {}
CapturingTraceSink::~CapturingTraceSink() {
  // Nested captures must end in reverse order, so that each one restores a sink that still exists.
  installTraceSink(m_previous);
}

}  // namespace vellumar::shell
