/*
 * Formats clock parts as fixed-width text for page headers. The system clock reads local time
 * afresh on each call, so a caller wanting one stamp for a whole job keeps the returned texts.
 */
#include "output/print_clock.h"

#include <cstdio>
#include <ctime>

namespace vellumar::output {
namespace {

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  return parts;
}

}  // namespace

std::string formatTime(int hour, int minute, int second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}

std::string formatDate(shell::DateFormat format, int year, int month, int day) {
  char text[32];
  if (format == shell::DateFormat::YearMonthDay) {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  } else {
    // The second remainder keeps the year non-negative: 2024 gives 24, and -1 gives 99.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, ((year % 100) + 100) % 100);
  }
  return text;
}

std::string SystemPrintClock::timeText() const {
  const std::tm now = localNow();
  return formatTime(now.tm_hour, now.tm_min, now.tm_sec);
}

std::string SystemPrintClock::dateText() const {
  const std::tm now = localNow();
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  return formatDate(m_format, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

}  // namespace vellumar::output
