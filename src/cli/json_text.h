#pragma once
// Every JSON the command line writes: each string read as the windows show it (valid UTF-8 kept,
// any other byte as Windows-1252), so no byte of a name becomes a replacement character.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vellumar::cli {

std::string jsonText(std::string_view text);
std::vector<std::string> jsonTexts(const std::vector<std::string>& texts);

// Every string of `value`, names and values at any depth, made UTF-8 by jsonText.
void convertJsonTexts(nlohmann::json& value);
void convertJsonTexts(nlohmann::ordered_json& value);

// One line of JSON, every string made UTF-8 first: the one way JSON is written. (After the
// conversion every string is UTF-8; the replacement is only a safety net.)
template <typename Json>
std::string dumpJson(Json value) {
  convertJsonTexts(value);
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The inside of a JSON string for `text`, appended to `out`: made UTF-8 and escaped exactly as
// dumpJson writes it, for output streamed a node at a time.
void appendJsonEscaped(std::string& out, std::string_view text);

}  // namespace vellumar::cli
