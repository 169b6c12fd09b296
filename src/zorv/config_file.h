// SPDX-License-Identifier: Apache-2.0
// TConfigFile: the user's zorv settings, a value: $XDG_CONFIG_HOME/zorv/config, or
// ~/.config/zorv/config when XDG_CONFIG_HOME is unset or empty.
//
// One setting a line, `key = value` (spaces around either side dropped, the value taken as it
// stands, quotes included); blank lines and lines whose first non-blank character is '#' are
// ignored. The keys are those of kConfigKeys. The file holds no passwords: a password key is
// refused, as are unknown keys, a key given twice and a line without '=', each naming the file
// and the line, so that a typo never passes for a setting.
#pragma once

#include <map>
#include <string>

namespace zorv::cli {

// The keys a config file may set, each the default of the option of the same name.
inline constexpr const char* kConfigKeys[] = {"db", "user", "printer"};

struct TConfigValue {
  std::string Value;  // UTF-8
  int Line = 0;       // from 1
};

class TConfigFile {
 public:
  // Reads the file at path (UTF-8); a missing file, or an empty path, holds no settings.
  // Raises ECliError naming the file and line of a bad line, or a file that cannot be read.
  static TConfigFile Read(const std::string& path);

  // The settings file of this user, or an empty path when neither XDG_CONFIG_HOME nor HOME
  // names a folder.
  static std::string DefaultPath();

  const std::string& Path() const { return path_; }
  bool Exists() const { return exists_; }
  // The value the file gives key, or null.
  const TConfigValue* Find(const std::string& key) const;

 private:
  std::string path_;
  bool exists_ = false;
  std::map<std::string, TConfigValue> values_;
};

}  // namespace zorv::cli
