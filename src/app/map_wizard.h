#pragma once
// The map wizard (CTL394MAPA): a transaction type, then a fixed sequence of yes/no questions and
// number prompts whose answers compose an XML map file, which is then opened in the text editor.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "output/field_maps.h"
#include "ui/port.h"

namespace vellumar::app {

struct MapType {
  std::string_view caption;  // the button, "837I"
  std::string_view file;     // "qx837i.xml"
  std::string_view label;    // "837I"
};

inline constexpr std::array<MapType, 8> kMapTypes = {{
    {"837I", "qx837i.xml", "837I"},
    {"837P", "qx837p.xml", "837P"},
    {"837D", "qx837d.xml", "837D"},
    {"835", "qx835.xml", "835"},
    {"270", "qx270.xml", "270"},
    {"271", "qx271.xml", "271"},
    {"276", "qx276.xml", "276"},
    {"277", "qx277.xml", "277"},
}};

inline constexpr std::string_view kMapTypeChooserTitle = "Select Transaction Type";

struct MapWizardOptions {
  // Where the type's map file lives: the current folder when empty.
  std::filesystem::path folder;
  // The file to write instead of the type's map file in `folder` (the command line's -o).
  std::string output;
  // The type (index into kMapTypes) already chosen; absent: the type chooser is shown.
  std::optional<std::size_t> type;
};

struct MapWizardResult {
  std::string path;         // the map file the wizard worked on
  bool written = false;     // whether it wrote the file
  output::FieldList names;  // the names it collected (empty when it asked nothing)
  std::string error;        // the write's failure, "" when none
};

// CTL394MAPE: the type chooser; closing it without a button gives 837I (index 0).
std::size_t chooseMapType(ui::Port& port);

// CTL394MAPB: a three-digit number prompt read as a whole number; text that does not start with
// digits (after blanks) reads as 0.
long long readMapNumber(std::string_view text);

// CTL394MAPA: the whole wizard.
MapWizardResult runMapWizard(ui::Port& port, const MapWizardOptions& options);

// The word naming a yes/no question on the command line: "Include Billing Provider
// Information?" -> "billing-provider", "Include Other Value Code Information?" -> "value-code".
std::string mapQuestionKey(std::string_view question);

}  // namespace vellumar::app
