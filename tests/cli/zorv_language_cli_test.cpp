// SPDX-License-Identifier: Apache-2.0
// zorv speaks the user's locale in what it says to a person: Chinese under zh_CN (whichever of
// LANGUAGE, LC_ALL, LC_MESSAGES or LANG names it, as gettext reads them), English under C and
// when nothing is set, with the same exit codes; what programs read (eval's values, merge-sql's
// lines, a file written to standard output) is the same in every locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_support.h"
#include "support/zorv_process.h"

namespace zorv {
namespace {

using testing::TZorvRun;

class LanguageCliTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    db_ = dir_ / "store.db";
    ASSERT_EQ(Run("LANG=C", {"init-store", "--demo", "--db", db_}).Code, 0);
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  // zorv with args under exactly the locale settings given ("LANG=zh_CN.UTF-8 LC_ALL=C"), the
  // others unset, reading input on standard input.
  TZorvRun Run(const std::string& locale, const std::vector<std::string>& args,
               const std::string& input = {}) {
    for (const char* name : kVariables) unsetenv(name);
    std::istringstream settings(locale);
    for (std::string setting; settings >> setting;) {
      const size_t eq = setting.find('=');
      setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    return testing::RunZorv(dir_.Path(), args, input);
  }

  testing::TTempDir dir_{"zorv-language"};
  std::string db_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LanguageCliTest, AMissingReportIsToldInTheUsersLanguageWithTheSameExitCode) {
  struct TCase {
    const char* Locale;
    bool Chinese;
  };
  const TCase cases[] = {
      {"LANG=zh_CN.UTF-8", true},
      {"LANG=zh_CN", true},
      {"LC_MESSAGES=zh_CN.UTF-8 LANG=C.UTF-8", true},
      {"LANGUAGE=zh_CN:en LANG=en_US.UTF-8", true},
      {"LANG=C", false},
      {"", false},
      {"LC_ALL=C LANG=zh_CN.UTF-8", false},  // LC_ALL wins
      {"LANGUAGE=zh_CN LANG=C", false},      // gettext ignores LANGUAGE under C
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Locale);
    const TZorvRun r = Run(c.Locale, {"preview", "--db", db_, "--report", "Nowhere"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Out.empty()) << r.Out;
    if (c.Chinese) {
      EXPECT_NE(r.Err.find("没有报表“Nowhere”"), std::string::npos) << r.Err;
      EXPECT_NE(r.Err.find("最接近的名称"), std::string::npos) << r.Err;
      EXPECT_EQ(r.Err.find("There is no report"), std::string::npos) << r.Err;
    } else {
      EXPECT_NE(r.Err.find("There is no report 'Nowhere'"), std::string::npos) << r.Err;
      EXPECT_EQ(r.Err.find("没有报表"), std::string::npos) << r.Err;
    }
  }
  // A refusal of the command line itself, too, and its status.
  const TZorvRun zh = Run("LANG=zh_CN.UTF-8", {"frobnicate"});
  const TZorvRun en = Run("LANG=C", {"frobnicate"});
  EXPECT_EQ(zh.Code, 2);
  EXPECT_EQ(en.Code, 2);
  EXPECT_NE(zh.Err.find("“frobnicate”不是 zorv 命令"), std::string::npos) << zh.Err;
  EXPECT_NE(en.Err.find("'frobnicate' is not a zorv command"), std::string::npos) << en.Err;
}

// The help, the parser's complaints and a refused merge: each in Chinese under zh_CN, with no
// English sentence left, and as before under C.
TEST_F(LanguageCliTest, HelpAndCommandLineMistakesFollowTheLocale) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Input;
    int Code;
    const char* Chinese;
    const char* English;
  };
  const std::vector<TCase> cases = {
      {"help", {"--help"}, "", 0, "用法", "Usage"},
      {"command help",
       {"export", "--help"},
       "",
       0,
       "要写入的模板文件",
       "The template file to write"},
      {"missing option",
       {"export", "--db", db_, "--out", "x.zrt"},
       "",
       2,
       "必须给出 --report",
       "--report is required"},
      {"bad value",
       {"export", "--db", db_, "--report", "x", "--out", "x.zrt", "--folder", "zz"},
       "",
       2,
       "--folder: “zz”不是整数：请给出文件夹的键",
       "--folder: 'zz' is not a whole number: give a folder key"},
      {"unknown option",
       {"list", "--db", db_, "--bogus"},
       "",
       2,
       "下面的参数不应出现：--bogus",
       "The following argument was not expected: --bogus"},
      {"refused merge",
       {"merge-sql", "--condition", "a = 1"},
       "select * from t where b = 2\n",
       1,
       "第 1 行含有不以“WHERE ”开头的 WHERE 子句",
       "line 1 holds a WHERE clause"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TZorvRun zh = Run("LANG=zh_CN.UTF-8", c.Args, c.Input);
    const TZorvRun en = Run("LANG=C", c.Args, c.Input);
    EXPECT_EQ(zh.Code, c.Code);
    EXPECT_EQ(en.Code, c.Code);
    const std::string zh_text = zh.Out + zh.Err;
    const std::string en_text = en.Out + en.Err;
    EXPECT_NE(zh_text.find(c.Chinese), std::string::npos) << zh_text;
    EXPECT_EQ(zh_text.find(c.English), std::string::npos) << zh_text;
    EXPECT_NE(en_text.find(c.English), std::string::npos) << en_text;
  }
}

TEST_F(LanguageCliTest, WhatProgramsReadIsTheSameInEveryLocale) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Input;
  };
  const std::vector<TCase> cases = {
      {"eval", {"eval", "6 * 7"}, ""},
      {"merge-sql",
       {"merge-sql", "--condition", "city = 'Bremen'"},
       "select name\nfrom customers\nwhere active = 1\norder by name\n"},
      {"csv to standard output",
       {"preview", "--db", db_, "--report", "客户名单 Customer list", "--out", "-", "--format",
        "csv"},
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TZorvRun en = Run("LANG=C", c.Args, c.Input);
    const TZorvRun zh = Run("LANG=zh_CN.UTF-8", c.Args, c.Input);
    ASSERT_EQ(en.Code, 0) << en.Err;
    EXPECT_EQ(zh.Code, 0) << zh.Err;
    EXPECT_FALSE(en.Out.empty());
    EXPECT_EQ(zh.Out, en.Out);
  }
}

}  // namespace
}  // namespace zorv
