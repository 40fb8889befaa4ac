#pragma once
// The time and date that printed page headers carry, behind an interface so tests can fix them;
// dates follow the program-wide date format.

#include <string>
#include <utility>

#include "shell/app_state.h"

namespace vellumar::output {

// "hh:mm:ss", 24-hour, two digits each: how every printed time is written.
std::string formatTime(int hour, int minute, int second);
// "mm/dd/yy" or "YYYY/MM/DD" as the format says.
std::string formatDate(shell::DateFormat format, int year, int month, int day);

class PrintClock {
 public:
  virtual ~PrintClock() = default;
  virtual std::string timeText() const = 0;
  virtual std::string dateText() const = 0;
};

// The local wall clock. It refers to the program-wide format rather than copying it, so the report
// writer's switch of format is seen by every later page header.
class SystemPrintClock final : public PrintClock {
 public:
  explicit SystemPrintClock(const shell::DateFormat& format) : m_format(format) {}
  std::string timeText() const override;
  std::string dateText() const override;

 private:
  const shell::DateFormat& m_format;
};

// Always the same texts: for tests and for output that must be reproducible.
class FixedPrintClock final : public PrintClock {
 public:
  FixedPrintClock(std::string time, std::string date)
      : m_time(std::move(time)), m_date(std::move(date)) {}
  std::string timeText() const override { return m_time; }
  std::string dateText() const override { return m_date; }

 private:
  std::string m_time;
  std::string m_date;
};

}  // namespace vellumar::output
