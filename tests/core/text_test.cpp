// SPDX-License-Identifier: Apache-2.0

#include <gtest/gtest.h>
#include <iconv.h>

#include "core/exception.h"
#include "core/font.h"
#include "core/gbk.h"
#include "core/strings.h"
#include "ui/ui_driver.h"

namespace zorv {
namespace {

TEST(StrToIntTest, AcceptsIntegersAndNamesWhatIsNot) {
  struct Case {
    const char* text;
    int value;
  };
  for (Case c : {Case{"0", 0}, Case{"7", 7}, Case{" -12", -12}, Case{"+5", 5},
                 Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1},
                 Case{"$1F", 31}, Case{"0x10", 16}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
  for (const char* bad : {"", "E", "-", ".", "1.5", "2147483648", "12 ", "abc", "\xc1\xe3"}) {
    SCOPED_TRACE(bad);
    try {
      StrToInt(bad);
      FAIL();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST(GbkTest, RoundTripsChineseAndNamesBadBytes) {
  const std::string utf8 = "壹仟贰佰元整 ok";
  std::string gbk = Utf8ToGbk(utf8);
  EXPECT_EQ(gbk.size(), 6u * 2 + 3);
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
  EXPECT_THROW(GbkToUtf8("\x81"), EConvertError);  // truncated pair
  EXPECT_THROW(Utf8ToGbk("a\xff"
                         "b"),
               EConvertError);                                 // not UTF-8
  EXPECT_THROW(Utf8ToGbk("\xF0\x9F\x98\x80"), EConvertError);  // no GBK form
}

// Appending gathers many texts in one buffer; a text that does not convert leaves it as it was.
TEST(GbkTest, AppendsToTheTextGatheredSoFar) {
  std::string out = "1 ";
  AppendGbkAsUtf8(out, Utf8ToGbk("壹仟元整"));
  AppendGbkAsUtf8(out, " and ");
  AppendGbkAsUtf8(out, Utf8ToGbk("零"));
  EXPECT_EQ(out, "1 壹仟元整 and 零");
  for (const char* bad : {"\xC1\xE3\x81", "\xC1\xE3\xFF\xFF"}) {
    EXPECT_THROW(AppendGbkAsUtf8(out, bad), EConvertError);
    EXPECT_EQ(out, "1 壹仟元整 and 零");
  }
}

// A character GBK has no code for is named as such, not called bad UTF-8; bad bytes are.
TEST(GbkTest, NamesTheCharacterGbkCannotHold) {
  const struct {
    const char* Utf8;
    const char* Message;
  } cases[] = {
      {"ab\xF0\x9F\x98\x80",
       "Text has the character U+1F600 at byte 2, which GBK text cannot hold"},
      {"\xE4\xB8\xAD\xE2\x82\xAC\xE2\x84\xA2",  // the euro sign has a code, the trade mark none
       "Text has the character U+2122 at byte 6, which GBK text cannot hold"},
      {"a\xff", "Text is not valid UTF-8 at byte 1 (0xFF)"},
      {"a\xE4\xB8", "Text is not valid UTF-8 at byte 1 (0xE4)"},
      {"a\xED\xA0\x80", "Text is not valid UTF-8 at byte 1 (0xED)"},  // a surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      Utf8ToGbk(c.Utf8);
      ADD_FAILURE() << "converted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

// GBK pairs convert through a table learnt from iconv: every lead and trail byte, between
// ASCII, must give what iconv gives, and a pair iconv refuses the same error.
TEST(GbkTest, EveryPairConvertsAsIconvDoes) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string gbk = {'a', static_cast<char>(lead), static_cast<char>(trail), 'z'};
      char out[16];
      char* in_ptr = const_cast<char*>(gbk.data());
      char* out_ptr = out;
      std::size_t in_left = gbk.size(), out_left = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const bool ok = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1);
      SCOPED_TRACE(Format("%02X %02X", lead, trail));
      if (ok) {
        EXPECT_EQ(GbkToUtf8(gbk), std::string(out, sizeof out - out_left));
      } else {
        EXPECT_THROW(GbkToUtf8(gbk), EConvertError);
      }
    }
  }
  iconv_close(cd);
}

// Characters convert to GBK through a table learnt from iconv: every character of the basic
// plane, between ASCII, must give what iconv gives, and one iconv refuses the same error.
TEST(GbkTest, EveryCharacterConvertsAsIconvDoes) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (unsigned cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // surrogates are no characters
    std::string utf8 = "a";
    if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | cp >> 6);
    } else {
      utf8 += static_cast<char>(0xE0 | cp >> 12);
      utf8 += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    utf8 += 'z';
    char out[16];
    char* in_ptr = utf8.data();
    char* out_ptr = out;
    std::size_t in_left = utf8.size(), out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1);
    SCOPED_TRACE(Format("U+%04X", cp));
    if (ok) {
      ASSERT_EQ(Utf8ToGbk(utf8), std::string(out, sizeof out - out_left));
    } else {
      ASSERT_THROW(Utf8ToGbk(utf8), EConvertError);
    }
  }
  iconv_close(cd);
}

TEST(StringsTest, LinesValuesAndChangeEvents) {
  TStringList list;
  int changes = 0;
  auto bump = [](void* data, TObject*) { ++*static_cast<int*>(data); };
  list.OnChange = MakeMethod<TObject*>(+bump, &changes);
  list.SetText("USER NAME=alice\r\nPASSWORD=secret\nlast");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Values("user name"), "alice");
  list.SetValues("PASSWORD", "other");
  EXPECT_EQ(list.Strings(1), "PASSWORD=other");
  list.BeginUpdate();
  list.Add("a");
  list.Add("b");
  list.EndUpdate();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(list.IndexOf("LAST"), 2);
  EXPECT_THROW(list.Strings(9), EListError);
  TStringList copy;
  copy.Assign(list);
  EXPECT_EQ(copy, list);
  TFont font;
  EXPECT_THROW(font.Assign(list), EConvertError);
}

TEST(MessageBoxTest, HeadlessDriverRecordsThePartBeforeNul) {
  auto* driver = new THeadlessUiDriver(false);
  auto old = Application().SetUiDriver(std::unique_ptr<TUiDriver>(driver));
  std::string text("Can not Rollback");
  text += '\0';
  text += "DBMSName=store";
  EXPECT_EQ(MessageDlg(text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}), mrOk);
  ASSERT_EQ(driver->Messages().size(), 1u);
  EXPECT_EQ(driver->Messages()[0].Text, "Can not Rollback");
  Application().SetUiDriver(std::move(old));
}

}  // namespace
}  // namespace zorv
