/*
 * Gathers four independent readers into one Settings value. The file is read once, and each reader
 * scans that same text, so their order does not matter.
 */
#include "shell/settings.h"

namespace vellumar::shell {

Settings parseSettings(std::string_view settingsText) {
  Settings settings;
  settings.fileMask = fileMaskSetting(settingsText);
  settings.fieldLists = configuredFieldLists(settingsText);
  settings.checkTable = checkTable(settingsText);
  settings.userFields = userDefinedFields(settingsText);
  return settings;
}

Settings readSettings(const std::filesystem::path& directory) {
  return parseSettings(readSettingsText(directory));
}

}  // namespace vellumar::shell
