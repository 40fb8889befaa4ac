#pragma once
// The program-wide state: owned by the application, passed down to whatever needs it, never global.

#include <filesystem>
#include <string>
#include <string_view>

namespace vellumar::shell {

inline constexpr std::string_view kProductCode = "QXEV0417";
inline constexpr std::string_view kVersion = " 1.22C-01";
inline constexpr std::string_view kSubVersion = " 1.23B-22";

// How dates are written; the report writer switches to YearMonthDay for the rest of the run.
enum class DateFormat {
  MonthDayYear,  // "mm/dd/yy"
  YearMonthDay,  // "YYYY/MM/DD"
};

struct AppState {
  // 1 while the load flow shows a merged multi-set table; 0 otherwise.
  int batchMode = 0;
  DateFormat dateFormat = DateFormat::MonthDayYear;
  std::string productCode{kProductCode};
  std::string version{kVersion};
  std::string subVersion{kSubVersion};
  // The current directory at start-up.
  std::filesystem::path startDirectory;
};

}  // namespace vellumar::shell
