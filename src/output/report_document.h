#pragma once
// The report documents of a set's segments (text, HTML, RTF, PDF): the fixed head and foot around
// the segment viewer's fragment, and the escaping that keeps segment text from reading as markup.

#include <string>
#include <string_view>

#include "output/segment_report.h"

namespace vellumar::output {

enum class ReportFormat { Text, Html, Rtf, Pdf };

// The format chooser's buttons, in order, with the letters "A" to "D" they stand for.
inline constexpr std::string_view kFormatChooserTitle = "Select Format";
inline constexpr std::string_view kFormatCaptions[] = {"Text", "HTML", "RTF", "PDF", "Cancel"};

// The segment viewer's output mode of a format (100 .. 103).
SegmentOutputMode segmentModeOf(ReportFormat format);
// "format.txt", "format.htm", "format.rtf", "format.pdf".
std::string_view defaultReportName(ReportFormat format);
// "Formatting to Text", "... HTML", "... RTF", "... PDF".
std::string_view reportDialogTitle(ReportFormat format);

// Segment text as data inside HTML: "<", ">", "&" and both quotes become entities.
std::string htmlEscaped(std::string_view text);
// Segment text as data inside RTF: the backslash and both braces are escaped.
std::string rtfEscaped(std::string_view text);

// The text, HTML or RTF document around `segments` (the fragment in the format's mode), every
// line ended by CR LF as laid out; `date` and `time` are the generation stamp. PDF has no text.
std::string reportDocument(ReportFormat format, std::string_view segments, std::string_view date,
                           std::string_view time);

// "Format File " + file + " Complete", followed by CR LF for the text format only.
std::string reportStatus(ReportFormat format, std::string_view file);

}  // namespace vellumar::output
