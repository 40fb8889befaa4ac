/*
 * Converts strings to UTF-8 for JSON, either one by one or through a whole JSON value. Both tree
 * overloads share one recursive walk that edits the value in place. Escaping for streamed output
 * converts first and escapes second, with no JSON value built.
 */
#include "cli/json_text.h"

#include <cstdio>
#include <utility>

#include "shell/text_encoding.h"

namespace vellumar::cli {
namespace {

template <typename Json>
void convertStrings(Json& value) {
  if (value.is_string()) {
    auto& text = value.template get_ref<std::string&>();
    // ASCII is already UTF-8, so such strings are left untouched.
    if (!shell::isAscii(text)) text = shell::toUtf8(text);
    return;
  }
  if (value.is_array()) {
    for (Json& element : value) convertStrings(element);
    return;
  }
  if (!value.is_object()) return;
  bool asciiNames = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    asciiNames = asciiNames && shell::isAscii(it.key());
    convertStrings(it.value());
  }
  // The values are converted by now, so an object with ASCII names needs no rebuilding.
  if (asciiNames) return;
  // Names are keys: an object whose names need converting is rebuilt in its order.
  Json rebuilt = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    rebuilt[shell::toUtf8(it.key())] = std::move(it.value());
  }
  value = std::move(rebuilt);
}

}  // namespace

std::string jsonText(std::string_view text) {
  return shell::toUtf8(text);
}

std::vector<std::string> jsonTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> converted;
  converted.reserve(texts.size());
  for (const std::string& text : texts) converted.push_back(shell::toUtf8(text));
  return converted;
}

void convertJsonTexts(nlohmann::json& value) {
  convertStrings(value);
}

void convertJsonTexts(nlohmann::ordered_json& value) {
  convertStrings(value);
}

void appendJsonEscaped(std::string& out, std::string_view text) {
  std::string converted;
  // `converted` is declared outside this block because `text` views it until the loop ends.
  if (!shell::isAscii(text)) {
    converted = shell::toUtf8(text);
    text = converted;
  }
  for (char c : text) {
    // Unsigned, so the bytes of a multi-byte character are 0x80 or more and pass through instead
    // of comparing below 0x20.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code >= 0x20) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", code);
      out += escape;
    }
  }
}

}  // namespace vellumar::cli
