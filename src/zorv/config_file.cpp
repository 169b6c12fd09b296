// SPDX-License-Identifier: Apache-2.0
#include "config_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "cli_error.h"
#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv::cli {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF files read like LF ones. For
// example, "  db = x\r" becomes "db = x", and an all-blank line becomes an empty string.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Linear search of kConfigKeys by exact, case-sensitive comparison, so "DB" is not "db".
bool KnownKey(const std::string& key) {
  for (const char* known : kConfigKeys) {
    if (key == known) return true;
  }
  return false;
}

// Joins the keys for the unknown-key message, for example "db, user, printer".
std::string KnownKeys() {
  std::string list;
  for (const char* known : kConfigKeys) list += (list.empty() ? "" : ", ") + std::string(known);
  return list;
}

// An empty variable counts as unset, so XDG_CONFIG_HOME="" falls back to HOME.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

}  // namespace

std::string TConfigFile::DefaultPath() {
  if (const char* config = Env("XDG_CONFIG_HOME")) return std::string(config) + "/zorv/config";
  if (const char* home = Env("HOME")) return std::string(home) + "/.config/zorv/config";
  return {};
}

// Parses one line at a time and stops at the first bad line with an ECliError naming path and
// line. The checks run in this order: missing '=', a password key, an unknown key, an empty value,
// then a repeated key.
TConfigFile TConfigFile::Read(const std::string& path) {
  TConfigFile file;
  file.path_ = path;
  if (path.empty()) return file;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Uses the errno left by the failed open. A missing file returns the path with Exists() false
    // and no values; any other failure raises.
    if (errno == ENOENT) return file;
    throw ECliError(
        Format(N_("Cannot read the config file %s: %s"), path.c_str(), std::strerror(errno)));
  }
  file.exists_ = true;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    // Only the first '=' splits the line, so the value may hold more of them: "db = host=a" gives
    // key "db" and value "host=a".
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
      throw ECliError(Format(N_("%s, line %d: '%s' is not a setting: write key = value"),
                             path.c_str(), number, text.c_str()));
    }
    const std::string key = Trim(text.substr(0, equals));
    // Tested before KnownKey, so a password line gets its own message instead of the unknown-key
    // one.
    if (key == "password") {
      throw ECliError(Format(
          N_("%s, line %d: the config file holds no passwords: give --password, PGPASSWORD or a "
             "~/.pgpass file"),
          path.c_str(), number));
    }
    if (!KnownKey(key)) {
      throw ECliError(Format(N_("%s, line %d: '%s' is not a setting; the settings are %s"),
                             path.c_str(), number, key.c_str(), KnownKeys().c_str()));
    }
    const std::string value = Trim(text.substr(equals + 1));
    if (value.empty()) {
      throw ECliError(
          Format(N_("%s, line %d: '%s' has no value"), path.c_str(), number, key.c_str()));
    }
    // On a repeated key, emplace keeps the first entry and returns it; the message then quotes
    // that entry's Line.
    const auto [at, added] = file.values_.emplace(key, TConfigValue{value, number});
    if (!added) {
      throw ECliError(Format(N_("%s, line %d: '%s' is set already on line %d"), path.c_str(),
                             number, key.c_str(), at->second.Line));
    }
  }
  // getline reaching the end sets only eof and fail, so bad() is set only by a real read error.
  if (in.bad()) {
    throw ECliError(
        Format(N_("Cannot read the config file %s: %s"), path.c_str(), std::strerror(errno)));
  }
  return file;
}

const TConfigValue* TConfigFile::Find(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace zorv::cli
