#pragma once
// Text from a file as JSON strings: every byte read as the windows show it (valid UTF-8 kept,
// any other byte as Windows-1252), so no byte of a name becomes a replacement character.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vellumar::cli {

std::string jsonText(std::string_view text);
std::vector<std::string> jsonTexts(const std::vector<std::string>& texts);

// One line of JSON. Every file text went through jsonText; the replacement is only a safety net
// for text from elsewhere.
template <typename Json>
std::string dumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vellumar::cli
