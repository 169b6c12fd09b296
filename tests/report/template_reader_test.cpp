// SPDX-License-Identifier: Apache-2.0
// Reading bad templates: every failure is an EReadError that says what and where, in both
// forms, for garbage, truncation, hostile sizes and templates that parse but do not fit.
#include <gtest/gtest.h>

#include <random>

#include "core/exception.h"
#include "report/template/template_binary_format.h"
#include "report/template/template_text_format.h"
#include "sample_report.h"

namespace zorv {
namespace {

// Returns the message of an EReadError, prefixes the text of any other std::exception with "not a
// read error: " so callers can spot it, and returns "loaded" when the bytes load. An exception not
// derived from std::exception is not caught and fails the test.
std::string ReadError(TppReport& r, std::string_view bytes) {
  try {
    r.Template().LoadFromBytes(bytes);
  } catch (const EReadError& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return std::string("not a read error: ") + e.what();
  }
  return "loaded";
}

TEST(TemplateReaderTest, TextErrorsSayWhatAndOnWhichLine) {
  // Where and What are substrings the message must contain, not the whole message, so wording
  // around them may change without breaking the cases.
  struct Case {
    const char* Text;
    const char* Where;
    const char* What;
  } cases[] = {
      {"", "line 1", "expected 'object', found the end of the text"},
      {"garbage", "line 1", "expected 'object', found 'garbage'"},
      {"object r: TppReport\n", "line 2", "ends inside object r ('end' missing)"},
      {"object r: TppReport\n  Units = utFurlongs\nend", "line 2",
       "'utFurlongs' is not a value of Units"},
      {"object r: TppReport\n\n  Nope = 1\nend", "line 3",
       "TppReport has no property Nope that a template can set"},
      {"object r: TppReport\n  Units = 'mm'\nend", "line 2", "Units takes a name, not a string"},
      {"object r: TppReport\n  AutoStop = 1\nend", "line 2", "takes True or False, not 1"},
      {"object r: TppLabel\nend", "line 1", "the template holds a TppLabel, not a TppReport"},
      {"object r: TppReport\n  object l: TppLabel\n  end\nend", "line 2",
       "A TppLabel cannot be placed in a report"},
      {"object r: TppReport\n  object w: TppWidget\n  end\nend", "line 2",
       "class TppWidget not found"},
      {"object r: TppReport\n  object b: TppTitleBand\n  end\n  object c: TppTitleBand\n"
       "  end\nend",
       "line 4", "already has a TppTitleBand"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object x: TppLabel\n    end\n"
       "    object x: TppLine\n    end\n  end\nend",
       "line 5", "A component named x already exists"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object 9x: TppLabel\n", "line 3",
       "expected an object name or class, found a number"},
      {"object r: TppReport\n  UserName = 'open\nend", "line 2", "a string is not closed"},
      {"object r: TppReport\n  UserName = #300\nend", "line 2", "greater than 255"},
      {"object r: TppReport\n  PrinterSetup.PaperName = 'A17'\nend", "line 2",
       "Unknown paper name 'A17'"},
      {"object r: TppReport\n  PrinterSetup = 1\nend", "line 2", "PrinterSetup is an object"},
      {"object r: TppReport\n  UserName.Size = 1\nend", "line 2",
       "TppReport.UserName has no properties of its own"},
      {"object r: TppReport\n  Units.Size = 1\nend", "line 2", "has no properties of its own"},
      {"object r: TppReport\n  object b: TppTitleBand\n    HeightMicrons = -5\n  end\nend",
       "line 3", "Band height -5 is negative"},
      {"object r: TppReport\n  object b: TppTitleBand\n    Height = 1.5\n  end\nend", "line 3",
       "no property Height that a template can set"},
      {"object r: TppReport\n  UserName = 99999999999999999999\nend", "line 2",
       "integer 99999999999999999999 is out of range"},
      {"object r: TppReport\n  object b: TppTitleBand\n  end\n  Units = utInches\nend", "line 4",
       "follows a nested object"},
      {"object r: TppReport\nend\nend", "line 3", "text after the end of the template"},
      {"object r: TppReport\n  UserName = \x01\nend", "line 2", "unexpected character 0x01"},
      {"object r: TppReport\n  DataPipeline = b\n  object b: TppTitleBand\n  end\nend", "line 2",
       "b is a TppTitleBand, not a TppDataPipeline"},
      {"object r: TppReport\n  AfterPrint = DoIt\nend", "line 2", "method DoIt"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object i: TppImage\n"
       "      Picture.Data = {0A1}\n",
       "line 4", "binary data has an odd number of hexadecimal digits"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object i: TppImage\n"
       "      Picture.Data = {\n        0A\n        0G}\n",
       "line 6", "0x47, which is not a hexadecimal digit"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object i: TppImage\n"
       "      Picture.Data = {0A0B\n",
       "line 4", "binary data is not closed"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object i: TppImage\n"
       "      Picture.Data = {00010203}\n    end\n  end\nend",
       "line 4", "4 bytes are not a PNG or JPEG picture"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object i: TppImage\n"
       "      Picture.Data = {89504E470D0A1A0A}\n    end\n  end\nend",
       "line 4", "The PNG picture is damaged"},
      {"object r: TppReport\n  object b: TppTitleBand\n    object c: TppBarCode\n"
       "      BarCodeType = bcAztec\n    end\n  end\nend",
       "line 4", "'bcAztec' is not a value of BarCodeType"},
      {"object r: TppReport\n  object TdaDataModule\n    object v: TdaQueryDataView\n"
       "      object TdaSQL\n        object TdaSQLTable\n          Bogus = 1\n        end\n"
       "      end\n    end\n  end\nend",
       "line 6", "TdaSQLTable has no property Bogus"},
  };
  // Each case gets a fresh report named rptReport, so nothing loaded by one case can affect the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TppReport r(nullptr);
    r.SetName("rptReport");
    std::string message = ReadError(r, c.Text);
    // Both checks are substring searches, and the full message is printed on failure to show what
    // was actually reported.
    EXPECT_NE(message.find(c.Where), std::string::npos) << message;
    EXPECT_NE(message.find(c.What), std::string::npos) << message;
  }
}

TEST(TemplateReaderTest, DeepNestingIsRefused) {
  std::string text;
  // 40 nested objects, each without a name or an end, go past the depth limit of 32 that the
  // expected message names.
  for (int i = 0; i < 40; ++i) text += "object TppReport\n";
  TppReport r(nullptr);
  EXPECT_NE(ReadError(r, text).find("nested more than 32 deep"), std::string::npos);
}

// Builds the sample report and serializes it in binary form; the truncation and mutation tests
// start from these bytes.
std::string SampleBinary() {
  TppReport r(nullptr);
  testing::BuildSampleReport(r);
  return r.Template().LayoutBytes(TppFormatType::ftBinary);
}

TEST(TemplateReaderTest, EveryTruncationOfABinaryTemplateIsAReadErrorWithAnOffset) {
  const std::string binary = SampleBinary();
  TppReport r(nullptr);
  // Tries every prefix from the empty string up to one byte short of the whole template; one
  // report is reused across all the failed loads.
  for (size_t n = 0; n < binary.size(); ++n) {
    std::string message = ReadError(r, binary.substr(0, n));
    ASSERT_TRUE(message.find("offset") != std::string::npos ||
                (n < kTemplateMagic.size() && message.find("line 1") != std::string::npos))
        << n << ": " << message;
  }
  // The untruncated bytes load on the same reused report, so the failures above come from
  // truncation alone.
  EXPECT_EQ(ReadError(r, binary), "loaded");
}

TEST(TemplateReaderTest, MutatedBinaryTemplatesLoadOrFailCleanly) {
  const std::string binary = SampleBinary();
  // A fixed seed makes every run mutate the same positions with the same bytes, so a failure can
  // be reproduced.
  std::mt19937 random(20240305);
  TppReport r(nullptr);
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string mutated = binary;
    // Between 1 and 4 bytes are overwritten per round.
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
      // Positions are taken only past the magic, so every mutant is still read as a binary
      // template; this needs the sample to be longer than the magic.
      size_t at = kTemplateMagic.size() + random() % (mutated.size() - kTemplateMagic.size());
      // The random byte may equal the one it replaces, so some rounds change nothing.
      mutated[at] = static_cast<char>(random() & 0xFF);
    }
    std::string message = ReadError(r, mutated);
    // A mutant may load or fail, but any failure must be an EReadError.
    ASSERT_EQ(message.find("not a read error"), std::string::npos) << message;
    if (message != "loaded") ++failures;
  }
  // At least one of the 3000 mutants must be refused, otherwise the mutations never reached the
  // reader's checks.
  EXPECT_GT(failures, 0);
}

// Appends each value after the magic as a single char, keeping only its low 8 bits.
std::string Binary(std::initializer_list<int> bytes) {
  std::string out(kTemplateMagic);
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

TEST(TemplateReaderTest, HostileBinarySizesAreRefusedBeforeAllocating) {
  TppReport r(nullptr);
  struct Case {
    std::string Bytes;
    const char* What;
  } cases[] = {
      {"ZRVTPL\x1A\x09", "unsupported binary template version"},
      // A class name claiming 2^62 bytes.
      {Binary({0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x40}), "runs past the end"},
      // A varint that never ends.
      {Binary({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
       "too long"},
      // A list of 2^40 strings in a template of a few bytes.
      {Binary({0x01, 0x09, 'T',  'p', 'p',  'R',  'e',  'p',  'o',  'r',  't',
               0x00, 0x02, 0x01, 'X', 0x17, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20}),
       "runs past the end"},
      {Binary({0x01, 0x00, 0x00, 0x07}), "unknown tag 0x07"},
      {Binary({0x01, 0x00, 0x00, 0x02, 0x01, 'X', 0x42}), "unknown value tag 0x42"},
      {Binary({0x01, 0x00, 0x00, 0x02, 0x01, 'X', 0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F}),
       "not finite"},
      {Binary({0x01, 0x00, 0x00, 0x00, 0x00}), "1 bytes after the end"},
  };
  // Every hostile case must be reported with a binary offset as well as its own reason.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string message = ReadError(r, c.Bytes);
    EXPECT_NE(message.find("Binary template offset"), std::string::npos) << message;
    EXPECT_NE(message.find(c.What), std::string::npos) << message;
  }

  // More elements than a template may hold: a list of 1.2 million empty strings.
  std::string many = Binary({0x01, 0x00, 0x00, 0x02, 0x01, 'X', 0x17, 0x80, 0x9F, 0x49});
  // 1.2 million zero bytes plus one more are appended, so the list is fully present in the bytes
  // and can only be refused by the element limit of 1048576, not by running past the end.
  many.append(1200000, '\0');
  many += '\0';
  EXPECT_NE(ReadError(r, many).find("more than 1048576"), std::string::npos);

  // A template larger than the limit is refused whole.
  std::string huge(kMaxTemplateBytes + 1, ' ');
  // The content is only spaces, which would otherwise fail as text, so a message containing
  // "larger than" shows that the size limit is checked before any parsing.
  EXPECT_NE(ReadError(r, huge).find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace zorv
