#pragma once
// The settings of one load, read once from qx.ini and carried to the viewers and accessors, so no
// reader opens the file again or from another folder.

#include <filesystem>
#include <string>
#include <vector>

#include "shell/settings_file.h"

namespace vellumar::shell {

struct Settings {
  std::string fileMask = "*.*";
  ConfiguredFieldLists fieldLists;
  CheckTable checkTable;
  std::vector<UserDefinedField> userFields;
};

Settings parseSettings(std::string_view settingsText);
// The settings file of `directory` ("" = the current one); the defaults when it is absent.
Settings readSettings(const std::filesystem::path& directory = {});

}  // namespace vellumar::shell
