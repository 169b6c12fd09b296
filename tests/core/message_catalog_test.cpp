// SPDX-License-Identifier: Apache-2.0
// Messages in the reader's language from the shipped catalogs (the build tree's, found beside
// the runtime): a message formed from a format is recognised by it and its values are put in
// place, reordered where the language orders them otherwise, values that are messages in turn
// translated and the rest kept as they are; lines are translated one by one; what no catalog
// holds stays English. The user's locale is read from the environment as gettext reads it.
#include "core/message_catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/exception.h"
#include "core/gbk.h"

namespace zorv {
namespace {

TEST(MessageCatalogTest, MessagesAreRecognisedByTheirFormatAndKeepTheirValues) {
  ASSERT_TRUE(HasMessageCatalog("zh_CN"));
  struct TCase {
    const char* English;
    const char* Chinese;  // UTF-8
  };
  const TCase cases[] = {
      // A whole message, and the same with a trailing question of the model's table.
      {"Cancel", "取消"},
      {"A report named 'Q3 sales' already exists in this folder",
       "此文件夹中已有名为“Q3 sales”的报表"},
      // Values reordered; a value that is a message of its own translated too; the database's
      // words kept as it said them.
      {"Cannot open query 'qryOrders' of database 'store.db': no such table: orders",
       "无法打开数据库“store.db”的查询“qryOrders”：no such table: orders"},
      // Each line on its own.
      {"Cannot open data set of database 'x': locked\nStatement: select 1",
       "无法打开数据库“x”的数据集：locked\n语句：select 1"},
      // An integer conversion, a literal percent sign.
      {"Page 3 cannot be shown at 800 %: 90000 x 120000 pixels",
       "第 3 页无法以 800% 显示：90000 x 120000 像素"},
      // Not a message of ours: as it was.
      {"no such table: orders", "no such table: orders"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.English);
    EXPECT_EQ(TranslateUtf8Text("zh_CN", c.English), c.Chinese);
    EXPECT_EQ(TranslatePlatformText("zh_CN", c.English), Utf8ToGbk(c.Chinese));
  }
}

TEST(MessageCatalogTest, ValuesInPlatformTextStayAsTheyAre) {
  const std::string name = Utf8ToGbk("发票 Invoice");
  EXPECT_EQ(TranslatePlatformText("zh_CN", "Delete the report '" + name + "'?"),
            Utf8ToGbk("删除报表“") + name + Utf8ToGbk("”吗？"));
}

TEST(MessageCatalogTest, LocalesAreFoundByTheirNamesAsGettextLooksForThem) {
  const std::string english = "A folder needs a name";
  for (const char* locale : {"zh_CN", "zh_CN.UTF-8", "zh_CN.utf8@pinyin"}) {
    SCOPED_TRACE(locale);
    EXPECT_TRUE(HasMessageCatalog(locale));
    EXPECT_EQ(TranslateUtf8Text(locale, english), "文件夹必须有名称");
  }
  // English, and a language without a catalog, keep the English text.
  for (const char* locale : {"", "en_US.UTF-8", "xx_YY"}) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(TranslateUtf8Text(locale, english), english);
  }
  EXPECT_FALSE(HasMessageCatalog(""));
  EXPECT_FALSE(HasMessageCatalog("xx_YY"));
}

// Sets the locale variables for one case and puts back what was there.
class TLocaleEnvironment {
 public:
  TLocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~TLocaleEnvironment() {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST(MessageCatalogTest, TheUsersLocaleIsReadAsGettextReadsIt) {
  struct TCase {
    const char* Language;
    const char* All;
    const char* Messages;
    const char* Lang;
    const char* Expected;
  };
  const TCase cases[] = {
      {nullptr, nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},
      {nullptr, nullptr, nullptr, "C", ""},
      {nullptr, nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8"},
      {nullptr, "C", "zh_CN.UTF-8", "zh_CN.UTF-8", ""},
      {nullptr, "zh_TW.UTF-8", nullptr, "C", "zh_TW.UTF-8"},
      {"zh_CN:en", nullptr, nullptr, "en_US.UTF-8", "zh_CN"},
      {"zh_CN", nullptr, nullptr, "C", ""},  // LANGUAGE is ignored under C
      {"", nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.Language ? c.Language : "-") << " " << (c.All ? c.All : "-") << " "
                 << (c.Messages ? c.Messages : "-") << " " << (c.Lang ? c.Lang : "-"));
    TLocaleEnvironment scope;
    const char* values[] = {c.Language, c.All, c.Messages, c.Lang};
    for (size_t i = 0; i < std::size(values); ++i) {
      if (values[i] != nullptr) setenv(TLocaleEnvironment::kNames[i], values[i], 1);
    }
    EXPECT_EQ(UserMessageLocale(), c.Expected);
  }
}

TEST(MessageCatalogTest, TheCustomLanguageIsSimplifiedChineseUnlessTheHostChoosesAnother) {
  const char* env = std::getenv("ZORV_CUSTOM_LOCALE");
  ASSERT_EQ(env, nullptr) << "the test needs ZORV_CUSTOM_LOCALE unset";
  EXPECT_EQ(CustomLanguageLocale(), "zh_CN");
  setenv("ZORV_CUSTOM_LOCALE", "zh_TW", 1);
  EXPECT_EQ(CustomLanguageLocale(), "zh_TW");
  SetCustomLanguageLocale("ja_JP");
  EXPECT_EQ(CustomLanguageLocale(), "ja_JP");
  SetCustomLanguageLocale("");
  unsetenv("ZORV_CUSTOM_LOCALE");
  EXPECT_EQ(CustomLanguageLocale(), "zh_CN");
}

TEST(MessageCatalogTest, MessageBoxesSpeakTheInnermostScopesLocale) {
  EXPECT_EQ(MessageLocale(), "");
  {
    const TMessageLocaleScope designer("zh_CN");
    EXPECT_EQ(MessageLocale(), "zh_CN");
    {
      const TMessageLocaleScope preview("");
      EXPECT_EQ(MessageLocale(), "");
    }
    EXPECT_EQ(MessageLocale(), "zh_CN");
  }
  EXPECT_EQ(MessageLocale(), "");
}

}  // namespace
}  // namespace zorv
