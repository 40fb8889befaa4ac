#pragma once
// A file's messages one after another without keeping its segments: all that listing every
// message or reading a field path of each needs, in one walk over the file's mapping.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hl7/hl7_file.h"
#include "shell/progress.h"

namespace vellumar::hl7 {

// One message: its segments (the MSH first) and its own delimiters.
struct Hl7MessageView {
  std::size_t number = 0;  // from 1
  std::vector<std::string_view> segments;
  Hl7Delimiters delimiters;
};

// Message `message` of a file's segment list, as the stream gives it.
Hl7MessageView messageView(const Hl7Segments& segments, std::size_t message);

// Reads the file as readHl7File does (the meter, the trace) and hands each message to `visit`
// in order; the segments of one message live until `visit` returns.
Hl7ReadStatus forEachMessage(const std::string& path, shell::Progress& progress,
                             const std::function<void(const Hl7MessageView&)>& visit);
Hl7ReadStatus forEachMessage(const shell::ReadOnlyFile& file, shell::Progress& progress,
                             const std::function<void(const Hl7MessageView&)>& visit);

}  // namespace vellumar::hl7
