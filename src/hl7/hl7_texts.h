#pragma once
// The HL7 viewer's own texts: titles, labels, questions and meter lines the windows show.

#include <string_view>

namespace vellumar::hl7 {

inline constexpr std::string_view kViewerTitle = "HL7 Viewer";
inline constexpr std::string_view kOpenDialogTitle = "Select HL7 File";
inline constexpr std::string_view kOpenDialogMask = "*.*";
inline constexpr std::string_view kMeterTitle = "Loading";
inline constexpr std::string_view kMeterCaption = "Please Stand By..";

// A file that does not begin with MSH: a trace line, then two yes/no questions.
inline constexpr std::string_view kNotStandardTrace =
    " MSH segment is unreadable. This may not be a standard HL7 file.";
inline constexpr std::string_view kNotStandardTitle =
    " WARNING : This may not be a standard HL7 file.";
inline constexpr std::string_view kNotStandardQuestion =
    "Do you wish to Continue to try and read this file?";
inline constexpr std::string_view kTextEditorTitle = " Load Non Standard file into Notepad.";
inline constexpr std::string_view kTextEditorQuestion = "Do you wish to use Notepad?";

// The viewer window: each delimiter's label follows the delimiter shown in parentheses.
inline constexpr std::string_view kFieldSeparatorLabel = "- Composite Delimiter";
inline constexpr std::string_view kComponentSeparatorLabel = "- Sub Composite Delimiter";
inline constexpr std::string_view kSubcomponentSeparatorLabel = "- Sub-sub Composite Delimiter";
inline constexpr std::string_view kRepetitionSeparatorLabel = "- Repeat Field Seperator";
inline constexpr std::string_view kEscapeCharacterLabel = "- Escape Character";
inline constexpr std::string_view kListHeading = "HL7 Message Data";
inline constexpr std::string_view kExitButton = "Exit";
inline constexpr std::string_view kSelectButton = "Select";

// The segment view: this caption, then the segment identifier.
inline constexpr std::string_view kSegmentTypeCaption = "- Segment Type : ";

}  // namespace vellumar::hl7
