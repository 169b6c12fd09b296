// SPDX-License-Identifier: Apache-2.0
// zorv as a command-line tool: its version, where the defaults of --db and --printer come from
// (flag, then environment, then the config file), a config file it refuses, -q and -v, and the
// manual page and shell completion keeping up with the commands and options --help-all lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/zorv_runner.h"
#include "support/tool_support.h"

namespace zorv {
namespace {

using testing::ReadFileBytes;
using testing::RunZorv;
using testing::TZorvRun;

// An environment variable set for the test's children, and put back after.
class TEnvSetting {
 public:
  // Keeps the variable's current value, if it has one, before changing it; a nullopt value removes
  // the variable instead of setting it. The name is kept as a pointer, not a copy, so it must
  // outlive this object.
  TEnvSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back what the constructor saw: a variable that was set, even to an empty string, gets its
  // old value again, and one that was not set is removed.
  ~TEnvSetting() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Copies are refused so that each setting is put back exactly once.
  TEnvSetting(const TEnvSetting&) = delete;
  TEnvSetting& operator=(const TEnvSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Each test gets a config folder of its own and none of the caller's defaults.
class SettingsCliTest : public ::testing::Test {
 protected:
  // Creates the folders as needed and replaces any earlier config file, so each call leaves only
  // the text given.
  void WriteConfig(const std::string& text) {
    std::filesystem::create_directories(dir_.Path() / "config" / "zorv");
    std::ofstream(dir_.Path() / "config" / "zorv" / "config") << text;
  }
  // The same file WriteConfig writes, which is where zorv looks because config_home_ points
  // XDG_CONFIG_HOME at the folder above it.
  std::string ConfigPath() const { return dir_ / "config/zorv/config"; }

  // Declared before the settings that use it, so the folder exists when config_home_ is built from
  // its path.
  testing::TTempDir dir_{"zorv-settings"};
  TEnvSetting config_home_{"XDG_CONFIG_HOME", dir_ / "config"};
  // Both defaults are removed for the test's length, so the caller's own ZORV_DB or ZORV_PRINTER
  // cannot decide a result.
  TEnvSetting db_{"ZORV_DB", std::nullopt};
  TEnvSetting printer_{"ZORV_PRINTER", std::nullopt};
};

// Both spellings must print exactly "zorv " and the build's version with one newline, and exit 0.
TEST_F(SettingsCliTest, VersionIsTheProjectVersion) {
  for (const char* flag : {"--version", "-V"}) {
    SCOPED_TRACE(flag);
    TZorvRun r = RunZorv(dir_.Path(), {flag});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, std::string("zorv ") + ZORV_VERSION + "\n");
  }
}

TEST_F(SettingsCliTest, HelpStatesExitStatusAndDefaults) {
  TZorvRun r = RunZorv(dir_.Path(), {"--help"});
  EXPECT_EQ(r.Code, 0);
  for (const char* text : {"Exit status: 0 done; 1 failed", "2 wrong usage", "ZORV_DB",
                           "$XDG_CONFIG_HOME/zorv/config", "-V,--version", "-q,--quiet"}) {
    EXPECT_NE(r.Out.find(text), std::string::npos) << text << "\n" << r.Out;
  }
}

// The --db a command used, told by the file it did not find.
TEST_F(SettingsCliTest, FlagBeatsEnvironmentBeatsConfigFile) {
  // Which of the three sources name a database in this case, and the file name the resulting error
  // should carry.
  struct TCase {
    bool Flag, Env, File;
    const char* Used;  // the database named in the error, "" for none given
  };
  // Seven combinations. For {false, true, true} the environment and the file both name a database,
  // and env.db must win because the environment outranks the file.
  const TCase cases[] = {
      {true, true, true, "flag.db"},   {false, true, true, "env.db"},
      {false, false, true, "file.db"}, {true, false, true, "flag.db"},
      {true, true, false, "flag.db"},  {false, true, false, "env.db"},
      {false, false, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("flag ") + (c.Flag ? "y" : "n") + ", env " + (c.Env ? "y" : "n") +
                 ", file " + (c.File ? "y" : "n"));
    // Removes the previous case's file so it cannot count for this one; a file that is not there
    // is no error.
    std::filesystem::remove(ConfigPath());
    // A comment line and spaces around the value, so the store is found only if zorv skips the
    // comment and trims the value.
    if (c.File) WriteConfig("# the store\n  db = " + (dir_ / "file.db") + "  \n");
    // Lives for one pass of the loop; with no environment value the variable is removed outright.
    TEnvSetting env("ZORV_DB", c.Env ? std::optional<std::string>(dir_ / "env.db") : std::nullopt);
    std::vector<std::string> args = {"list"};
    if (c.Flag) args.insert(args.end(), {"--db", dir_ / "flag.db"});
    TZorvRun r = RunZorv(dir_.Path(), args);
    // An empty Used means no source named a database, a usage error with exit 2; otherwise the
    // command gets as far as opening the named file, fails with 1, and the path in the message
    // shows which source won.
    if (*c.Used == '\0') {
      EXPECT_EQ(r.Code, 2);
      EXPECT_NE(r.Err.find("--db is required"), std::string::npos) << r.Err;
    } else {
      EXPECT_EQ(r.Code, 1);
      EXPECT_NE(r.Err.find("the file " + (dir_ / c.Used) + " does not exist"), std::string::npos)
          << r.Err;
    }
  }
}

// A demo store lets direct-print get as far as looking up the printer, whose name comes from the
// config file at the lowest rank.
TEST_F(SettingsCliTest, PrinterDefaultNamesThePrinterUsed) {
  const std::string db = dir_ / "store.db";
  ASSERT_EQ(RunZorv(dir_.Path(), {"init-store", "--db", db, "--demo"}).Code, 0);
  WriteConfig("printer = file-printer\n");
  struct TCase {
    std::optional<std::string> Env;
    std::optional<std::string> Flag;
    const char* Named;
  };
  // File alone, environment over file, and flag over environment.
  const TCase cases[] = {
      {std::nullopt, std::nullopt, "file-printer"},
      {"env-printer", std::nullopt, "env-printer"},
      {"env-printer", "flag-printer", "flag-printer"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Named);
    TEnvSetting env("ZORV_PRINTER", c.Env);
    std::vector<std::string> args = {"direct-print",          "--headless", "--db", db, "--report",
                                     "客户名单 Customer list"};
    if (c.Flag) args.insert(args.end(), {"--printer", *c.Flag});
    TZorvRun r = RunZorv(dir_.Path(), args);
    // No printer of any of these names exists, so each case fails with 1; the name in the message
    // shows which default was used.
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(std::string("There is no printer '") + c.Named + "'"), std::string::npos)
        << r.Err;
  }
}

TEST_F(SettingsCliTest, BadConfigFileIsRefusedNamingItsLine) {
  struct TCase {
    const char* Text;
    const char* Message;
  };
  const TCase cases[] = {
      {"db = a.db\ncolour = red\n",
       "line 2: 'colour' is not a setting; the settings are db, "
       "user, printer"},
      {"password = secret\n",
       "line 1: the config file holds no passwords: give --password, PGPASSWORD or a ~/.pgpass "
       "file"},
      {"\n\ndb a.db\n", "line 3: 'db a.db' is not a setting: write key = value"},
      {"db = a.db\ndb = b.db\n", "line 2: 'db' is set already on line 1"},
      {"printer =\n", "line 1: 'printer' has no value"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteConfig(c.Text);
    // Whether or not the command line misses what the file would have given.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", "--db", dir_ / "x.db"},
          std::vector<std::string>{"list"}}) {
      // The bad file is refused even when --db makes it unneeded, so the file is checked whenever
      // a command runs.
      TZorvRun r = RunZorv(dir_.Path(), args);
      EXPECT_EQ(r.Code, 2);
      // The whole of stderr must be this one line: config path, then the message.
      EXPECT_EQ(r.Err, "zorv: " + ConfigPath() + ", " + c.Message + "\n");
      // The password case must not echo the value it refuses.
      EXPECT_EQ(r.Err.find("secret"), std::string::npos);
    }
    // Help and version still answer.
    EXPECT_EQ(RunZorv(dir_.Path(), {"--version"}).Code, 0);
    // A command's own --help still exits 0 despite the bad file.
    EXPECT_EQ(RunZorv(dir_.Path(), {"list", "--help"}).Code, 0);
  }
}

TEST_F(SettingsCliTest, QuietKeepsResultsVerboseSaysWhereFrom) {
  const std::string db = dir_ / "store.db";
  // Before the command or after its name.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-q", "init-store", "--db", db, "--demo"},
        std::vector<std::string>{"export", "--db", db, "--report", "发票 Invoice", "--out",
                                 dir_ / "invoice.zrt", "--quiet"}}) {
    // Quiet before the command name and after its arguments must both leave stdout and stderr
    // empty.
    TZorvRun r = RunZorv(dir_.Path(), args);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
  }
  // Results are printed whatever the level.
  TZorvRun names = RunZorv(dir_.Path(), {"-q", "list", "--db", db, "--names"});
  EXPECT_EQ(names.Code, 0);
  // The seven report names of the demo store, each on its own line, printed despite -q.
  EXPECT_EQ(
      names.Out,
      "发票 Invoice\n客户名单 Customer list\n客户订单 Orders by customer\n客户销售图 Sales "
      "chart\n月度订单交叉表 Orders crosstab\n订单汇总 Order summary\n送货单 Delivery note\n");

  // A config db lets eval run with no --db so that -v has a source to report.
  WriteConfig("db = " + db + "\n");
  TZorvRun verbose = RunZorv(dir_.Path(), {"-v", "eval", "1+1"});
  EXPECT_EQ(verbose.Code, 0);
  EXPECT_EQ(verbose.Out, "2\n");
  EXPECT_NE(verbose.Err.find("zorv: settings from " + ConfigPath() + "\n"), std::string::npos)
      << verbose.Err;
  EXPECT_NE(verbose.Err.find("zorv: module "), std::string::npos) << verbose.Err;
  TZorvRun listed = RunZorv(dir_.Path(), {"list", "-v"});
  EXPECT_EQ(listed.Code, 0);
  EXPECT_NE(listed.Err.find("zorv: --db from " + ConfigPath() + ", line 1\n"), std::string::npos)
      << listed.Err;
  // The value itself is never said: a URI may hold a login.
  EXPECT_EQ(listed.Err.find("store.db"), std::string::npos) << listed.Err;

  // Quiet and verbose together are a usage error.
  EXPECT_EQ(RunZorv(dir_.Path(), {"-q", "-v", "list"}).Code, 2);
}

// Every command and option of --help-all, in the manual page and both completion scripts.
TEST_F(SettingsCliTest, ManualPageAndCompletionNameEveryCommandAndOption) {
  TZorvRun help = RunZorv(dir_.Path(), {"--help-all"});
  ASSERT_EQ(help.Code, 0);
  std::set<std::string> commands;
  std::set<std::string> options;
  // A line holding only a lowercase word, hyphens allowed, of two or more letters counts as a
  // command, for example "design-file".
  const std::regex command_line("^([a-z][a-z-]+)\\n", std::regex::multiline);
  for (std::sregex_iterator it(help.Out.begin(), help.Out.end(), command_line), end; it != end;
       ++it) {
    commands.insert((*it)[1]);
  }
  // An option must follow the start of a line, a space or a comma, so "-V,--version" yields
  // "--version"; group 2 holds the option alone.
  const std::regex option("(^|[ ,])(--[a-z][a-z-]+)");
  for (std::sregex_iterator it(help.Out.begin(), help.Out.end(), option), end; it != end; ++it) {
    options.insert((*it)[2]);
  }
  // Lower bounds keep the checks below from passing on empty sets when the help's layout stops
  // matching the patterns.
  ASSERT_GE(commands.size(), 14u) << help.Out;
  ASSERT_GE(options.size(), 30u) << help.Out;

  const std::string source = ZORV_SOURCE_DIR;
  std::string manual = ReadFileBytes(source + "/docs/zorv.1");
  // roff writes a hyphen as \-.
  for (size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at)) {
    // Only the backslash is removed, turning "\-\-db" into "--db"; the next search resumes at the
    // hyphen left behind.
    manual.erase(at, 1);
  }
  const std::string bash = ReadFileBytes(source + "/data/completion/zorv.bash");
  const std::string zsh = ReadFileBytes(source + "/data/completion/zorv.zsh");
  // Plain substring searches: a name counts as present wherever it occurs, even inside a longer
  // name.
  for (const auto& [name, text] : {std::pair<const char*, const std::string&>{"zorv.1", manual},
                                   {"zorv.bash", bash},
                                   {"zorv.zsh", zsh}}) {
    for (const std::string& c : commands) {
      EXPECT_NE(text.find(c), std::string::npos) << name << " lacks the command " << c;
    }
    for (const std::string& o : options) {
      EXPECT_NE(text.find(o), std::string::npos) << name << " lacks the option " << o;
    }
  }
}

// What bash completes after the words given, the last being the word under the cursor.
std::vector<std::string> BashCompletes(const std::vector<std::string>& words) {
  // Puts the build's binaries first on PATH for the script to find zorv, sources the completion
  // script given as $1, makes the remaining words COMP_WORDS with the last one as COMP_CWORD,
  // calls _zorv and prints each COMPREPLY entry on a line.
  std::string command =
      "PATH=" + testing::Quote(std::string(ZORV_BIN_DIR) + ":" + std::getenv("PATH")) +
      " bash -c 'source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
      "COMP_CWORD=$(($# - 1)); _zorv; printf \"%s\\n\" \"${COMPREPLY[@]}\"' _ " +
      testing::Quote(std::string(ZORV_SOURCE_DIR) + "/data/completion/zorv.bash");
  // Each word is quoted so spaces and Chinese names reach bash as single words.
  for (const std::string& w : words) command += " " + testing::Quote(w);
  std::vector<std::string> lines;
  std::string out = testing::RunTool(command);
  // Splits the output at newlines, dropping empty lines and any text after the last newline.
  for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end > start) lines.push_back(out.substr(start, end - start));
  }
  return lines;
}

// The demo store supplies the report names that --report completes.
TEST_F(SettingsCliTest, BashCompletesCommandsOptionsAndReportNames) {
  const std::string db = dir_ / "store.db";
  ASSERT_EQ(RunZorv(dir_.Path(), {"init-store", "--db", db, "--demo"}).Code, 0);
  using TLines = std::vector<std::string>;
  // A prefix completes to every command that starts with it.
  EXPECT_EQ(BashCompletes({"zorv", "de"}), (TLines{"design", "design-file"}));
  // A global -q before the command does not stop option completion for preview.
  EXPECT_EQ(BashCompletes({"zorv", "-q", "preview", "--png"}), (TLines{"--png", "--png-prefix"}));
  // The value of --format is completed from its choices.
  EXPECT_EQ(BashCompletes({"zorv", "preview", "--format", "x"}), (TLines{"xlsx"}));
  // Report names come from the store --db names, matched on their leading character.
  EXPECT_EQ(BashCompletes({"zorv", "print", "--db", db, "--report", "发"}),
            (TLines{"发票 Invoice"}));
  // From the default store when the line names none.
  WriteConfig("db = " + db + "\n");
  // With no --db on the line, the names come from the store the config file names.
  EXPECT_EQ(BashCompletes({"zorv", "export", "--report", "送"}), (TLines{"送货单 Delivery note"}));
}

}  // namespace
}  // namespace zorv
