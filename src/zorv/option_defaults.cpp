// SPDX-License-Identifier: Apache-2.0
#include "option_defaults.h"

#include <cstdlib>
#include <vector>

#include "cli_output.h"
#include "config_file.h"
#include "core/exception.h"

namespace zorv::cli {

namespace {

// Pairs a config-file key with the environment variable that is consulted before it.
struct TDefaultSource {
  const char* Key;
  const char* EnvName;
};

constexpr TDefaultSource kSources[] = {
    {"db", "ZORV_DB"}, {"user", "PGUSER"}, {"printer", "ZORV_PRINTER"}};

struct TUsedDefault {
  CLI::App* Command;
  CLI::Option* Option;
  std::string From;
};

struct TDefaults {
  TConfigFile File;
  std::vector<TUsedDefault> Used;
};

// A function-local static, built on first use; every function here shares this one instance.
TDefaults& Defaults() {
  static TDefaults defaults;
  return defaults;
}

}  // namespace

void LoadOptionDefaults() { Defaults().File = TConfigFile::Read(TConfigFile::DefaultPath()); }

// A key absent from kSources, or one with neither a non-empty variable nor a file entry, leaves
// target and the option's requirement untouched. An empty variable counts as unset, so the file's
// value is used.
void UseOptionDefault(CLI::App& cmd, CLI::Option& option, std::string& target, const char* key) {
  for (const TDefaultSource& source : kSources) {
    if (std::string(source.Key) != key) continue;
    const char* env = std::getenv(source.EnvName);
    if (env != nullptr && *env != '\0') {
      target = env;
      Defaults().Used.push_back({&cmd, &option, source.EnvName});
    } else if (const TConfigValue* value = Defaults().File.Find(key)) {
      target = value->Value;
      Defaults().Used.push_back(
          {&cmd, &option, Format("%s, line %d", Defaults().File.Path().c_str(), value->Line)});
    } else {
      return;
    }
    // The option becomes optional only once a default was taken; the command line can still
    // replace target.
    option.required(false);
    return;
  }
}

void DescribeOptionDefaults() {
  const TConfigFile& file = Defaults().File;
  if (file.Exists()) {
    Detail("settings from %s", file.Path().c_str());
  } else if (!file.Path().empty()) {
    Detail("no config file %s", file.Path().c_str());
  }
  for (const TUsedDefault& used : Defaults().Used) {
    // Only the command that ran is reported, and only the options its command line left out, since
    // a given value replaced the default.
    if (used.Command->parsed() && used.Option->count() == 0) {
      Detail("%s from %s", used.Option->get_name().c_str(), used.From.c_str());
    }
  }
}

}  // namespace zorv::cli
