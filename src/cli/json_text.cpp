/*
 * Both functions pass text through the same shell conversion, one string or a whole list, keeping
 * the list's order and length.
 */
#include "cli/json_text.h"

#include "shell/text_encoding.h"

namespace vellumar::cli {

std::string jsonText(std::string_view text) {
  return shell::toUtf8(text);
}

std::vector<std::string> jsonTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> converted;
  converted.reserve(texts.size());
  for (const std::string& text : texts) converted.push_back(shell::toUtf8(text));
  return converted;
}

}  // namespace vellumar::cli
