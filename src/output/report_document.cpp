/*
 * Assembles a report by concatenating a fixed head, the caller's segment fragment and a foot with
 * the date and time, and supplies the names and titles that go with each format. The fragment is
 * copied as it stands, so data inside it must already have gone through the escaping for its
 * format; escaping it here would also destroy the markup it carries.
 */
#include "output/report_document.h"

namespace vellumar::output {
namespace {

constexpr std::string_view kCrLf = "\r\n";
const std::string kRule(60, '-');

}  // namespace

SegmentOutputMode segmentModeOf(ReportFormat format) {
  switch (format) {
    case ReportFormat::Text:
      return SegmentOutputMode::Text;
    case ReportFormat::Html:
      return SegmentOutputMode::Html;
    case ReportFormat::Rtf:
      return SegmentOutputMode::Rtf;
    // Leaves the switch for the return below, which also gives every path through the function a
    // value.
    case ReportFormat::Pdf:
      break;
  }
  return SegmentOutputMode::Pdf;
}

std::string_view defaultReportName(ReportFormat format) {
  constexpr std::string_view kNames[] = {"format.txt", "format.htm", "format.rtf", "format.pdf"};
  // The enum value is the index, so the names must keep the order of ReportFormat: Rtf is 2 and
  // picks "format.rtf".
  return kNames[static_cast<int>(format)];
}

std::string_view reportDialogTitle(ReportFormat format) {
  constexpr std::string_view kTitles[] = {"Formatting to Text", "Formatting to HTML",
                                          "Formatting to RTF", "Formatting to PDF"};
  return kTitles[static_cast<int>(format)];
}

// Looks at each input character once and never at its own output, so the ampersand that begins an
// added entity is not escaped again.
std::string htmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string rtfEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == '{' || c == '}') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string reportDocument(ReportFormat format, std::string_view segments, std::string_view date,
                           std::string_view time) {
  std::string document;
  const auto line = [&document](std::string_view text) {
    document += text;
    document += kCrLf;
  };
  switch (format) {
    case ReportFormat::Text:
      line("X12 Report");
      line(kRule);
      line("");
      // No line end is added after the fragment; it must bring its own, or the rule continues its
      // last line.
      document += segments;
      line(kRule);
      line("");
      line("Generated - Date:" + std::string(date));
      line(" Time:" + std::string(time));
      line(kRule);
      line("");
      break;
    case ReportFormat::Html:
      line("<HTML>");
      line("<HEAD>");
      line("<TITLE>X12 Report</TITLE>");
      line("</HEAD>");
      line("<BODY BGCOLOR=\"ffffff\">");
      line("<PRE>");
      document += segments;
      line("</PRE><HR>");
      line("Generated - Date:" + std::string(date));
      line(" Time:" + std::string(time) + "<BR>");
      line("<HR>");
      line("</BODY>");
      line("</HTML>");
      break;
    case ReportFormat::Rtf:
      document +=
          "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Tms Rmn;}{\\f20\\froman emperorPS;}"
          "{Fsl240\\f5\\fmodern elite;}}";
      // RTF readers ignore CR LF, so only \par breaks a line on the page.
      line("\\par X12 Report \\par");
      document += "\\par";
      document += segments;
      line("\\par");
      line("Generated - Date:" + std::string(date));
      line(" Time:" + std::string(time));
      line("\\par");
      line("\\par");
      // Closes the outer group that the head's first brace opened.
      line("}");
      break;
    case ReportFormat::Pdf:
      // The result stays empty for PDF.
      break;
  }
  return document;
}

std::string reportStatus(ReportFormat format, std::string_view file) {
  std::string status = "Format File " + std::string(file) + " Complete";
  if (format == ReportFormat::Text) status += kCrLf;
  return status;
}

}  // namespace vellumar::output
