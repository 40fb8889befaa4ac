#pragma once
// The workbench's element pane of one HL7 segment: the segment itself, then each field with its
// repetitions, components and subcomponents beneath it, each with its reference (PID-5.1), name,
// value with escapes decoded, the meaning of a coded value and where it lies in the segment.

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/workbench_elements.h"
#include "hl7/hl7_file.h"

namespace vellumar::app {

// The most lines the pane shows of one segment; a last line says when there are more.
inline constexpr std::size_t kMostHl7PaneLines = 5000;

std::vector<WorkbenchElement> hl7WorkbenchElements(std::string_view segment,
                                                   const hl7::Hl7Delimiters& delimiters,
                                                   std::size_t version);

}  // namespace vellumar::app
