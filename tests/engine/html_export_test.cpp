// SPDX-License-Identifier: Apache-2.0
// The HTML export read back with a real HTML parser (Python's html.parser) as a browser would
// read it: data that looks like markup stays text wherever the writer puts text, and pictures
// travel inside the file as the PNG and JPEG files they are stored as.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "data/database.h"
#include "data/query.h"
#include "engine/engine_test_support.h"
#include "report/db_image.h"
#include "report/image.h"
#include "report/template/report_template.h"
#include "support/export_readers.h"
#include "support/picture_support.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// The file's bytes back from a base64 text, or "?" when it is not base64.
std::string FromBase64(const std::string& text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, c);
    if (c == '\0' || at == nullptr) return "?";
    bits = (bits << 6) | static_cast<unsigned>(at - digits);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

class HtmlExportTest : public ::testing::Test {
 protected:
  TTempDir dir_;
  TComponent owner_{nullptr};
  TppReport* report_ = new TppReport(&owner_);
  std::unique_ptr<TDatabase> db_;

  void SetUp() override {
    report_->SetName("rptHtml");
    report_->SetUnits(TppUnitType::utMillimeters);
    TppPrinterSetup& setup = report_->PrinterSetup();
    for (auto set : {&TppPrinterSetup::SetMarginLeft, &TppPrinterSetup::SetMarginTop,
                     &TppPrinterSetup::SetMarginRight, &TppPrinterSetup::SetMarginBottom}) {
      (setup.*set)(10);
    }
    db_ = std::make_unique<TDatabase>(nullptr);
    db_->SetDatabaseName("htmldb");
    db_->SetAliasName("sqlite:" + dir_ / "html.db");
    db_->SetLoginPrompt(false);
    db_->Params().Add("CREATE=TRUE");
    db_->Open();
  }
  void TearDown() override {
    delete report_;
    report_ = nullptr;
    db_.reset();
    Session().DropConnections();
  }

  // Rows of (id, the text columns as UTF-8, the blob) through bound parameters.
  void Table(const std::string& columns, const std::vector<std::vector<std::string>>& rows,
             const std::vector<std::string>& blobs = {}) {
    db_->Execute("create table t (id integer primary key, " + columns + ")");
    TQuery insert(nullptr);
    insert.SetDatabaseName("htmldb");
    const size_t n = rows.empty() ? 0 : rows[0].size();
    std::string sql = "insert into t values (:id";
    for (size_t c = 0; c < n; ++c) sql += ", :c" + std::to_string(c);
    if (!blobs.empty()) sql += ", :blob";
    insert.SQL().Add(sql + ")");
    for (size_t r = 0; r < rows.size(); ++r) {
      insert.ParamByName("id").SetAsInteger(static_cast<int>(r + 1));
      for (size_t c = 0; c < n; ++c) {
        insert.ParamByName("c" + std::to_string(c)).SetAsString(Utf8ToGbk(rows[r][c]));
      }
      if (!blobs.empty()) insert.ParamByName("blob").SetAsBlob(blobs[r]);
      insert.ExecSQL();
    }
    report_->SetDataPipeline(&OrdersPipeline(*report_, "htmldb", "select * from t order by id"));
  }

  template <class TBand>
  TBand& Band(float height) {
    auto* band = new TBand(report_);
    band->SetReport(report_);
    band->SetHeight(height);
    return *band;
  }

  TppDBText& Field(TppBand& band, const std::string& field, float left, float width) {
    auto* t = new TppDBText(report_);
    t->SetName("txt" + field);
    SetFont(t->Font(), "Arial", 10);
    t->SetDataPipeline(report_->DataPipeline());
    t->SetDataField(field);
    t->SetBand(&band);
    t->SetLeft(left);
    t->SetTop(1);
    t->SetWidth(width);
    return *t;
  }

  std::string Export() {
    const std::string html = dir_ / "report.html";
    report_->SetDeviceType("HTML");
    report_->SetOutputFileName(html);
    report_->Print();
    return html;
  }
};

// What a hostile customer record or layout could hold: markup, entities that must not be
// decoded twice, quotes of both kinds, comment and CDATA openers, Chinese.
const std::vector<std::string>& HostileTexts() {
  static const std::vector<std::string> texts{
      "<script>alert(1)</script> & Sons",
      "a < b && c > d",
      "\"Quoted\" & 'single'",
      "</div><img src=x onerror=alert(2)>",
      "&amp; &lt; &#60; &#x3C; &quot;",
      "<!-- not a comment --> ]]> <![CDATA[x]]>",
      "客户 <b>粗体</b> 'x' \"y\"",
      "<style>body{display:none}</style><svg onload=alert(3)>",
  };
  return texts;
}

// Every place the writer puts text: data in cells, a label's caption (the report's title in
// its title band), the document's title (the report's stored name), a font's name (in the
// style sheet), and a picture's attributes. The parser finds the texts exactly as the data
// holds them, and no element or attribute came from the data.
TEST_F(HtmlExportTest, DataThatLooksLikeMarkupStaysTextEverywhere) {
  const std::vector<std::string>& hostile = HostileTexts();
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i + 1 < hostile.size(); i += 2) rows.push_back({hostile[i], hostile[i + 1]});
  Table("name text, memo text", rows);
  const std::string title = "Orders </title><script>alert(4)</script> & 'x' \"y\"";
  report_->Template().DatabaseSettings().SetName(Utf8ToGbk(title));
  const std::string caption = "<h1>Report</h1> & \"title\" 'caption'";
  auto& title_band = Band<TppTitleBand>(12);
  TppLabel* label = AddLabel(title_band, "lblTitle", caption, 0, 2, 180);
  SetFont(label->Font(), "Evil\"</style><script>alert(5)</script>{x}", 12);
  auto& picture = Band<TppSummaryBand>(20);
  auto* image = new TppImage(report_);
  image->SetName("imgLogo");
  image->SetBand(&picture);
  image->SetWidth(30);
  image->SetHeight(15);
  image->Picture().SetData(MakePng(dir_, 60, 30, clRed));
  auto& detail = Band<TppDetailBand>(8);
  Field(detail, "name", 0, 90);
  Field(detail, "memo", 90, 90);

  const THtmlDocument doc = ReadHtml(Export());
  EXPECT_TRUE(doc.Doctype);
  EXPECT_TRUE(doc.Others.empty()) << doc.Others.front();
  EXPECT_TRUE(doc.Unmatched.empty()) << doc.Unmatched.front();

  // The writer's own elements and attributes only, none named in the data.
  const std::set<std::string> tags{"html", "head", "meta", "title", "style",
                                   "body", "div",  "svg",  "line",  "img"};
  const std::set<std::string> attributes{"charset",
                                         "name",
                                         "content",
                                         "class",
                                         "id",
                                         "style",
                                         "viewbox",
                                         "x1",
                                         "y1",
                                         "x2",
                                         "y2",
                                         "stroke",
                                         "stroke-width",
                                         "stroke-linecap",
                                         "vector-effect",
                                         "alt",
                                         "src"};
  std::vector<std::string> cells;
  std::string document_title;
  int images = 0;
  for (const THtmlElement& e : doc.Elements) {
    SCOPED_TRACE(e.Tag);
    EXPECT_EQ(tags.count(e.Tag), 1u);
    for (const auto& [name, value] : e.Attributes) {
      EXPECT_EQ(attributes.count(name), 1u) << name;
      for (const char* from_data : {"<", ">", "alert", "script", "onerror"}) {
        EXPECT_EQ(value.find(from_data), std::string::npos) << name << "=" << value;
      }
    }
    if (e.Tag == "title") document_title = e.Text;
    if (e.Tag == "style") {
      EXPECT_EQ(e.Text.find('<'), std::string::npos) << e.Text;
      EXPECT_EQ(e.Text.find("</"), std::string::npos) << e.Text;
    }
    if (e.Tag == "img") {
      ++images;
      EXPECT_EQ(e.Attributes.at("alt"), "");
      EXPECT_TRUE(e.Attributes.at("src").starts_with("data:image/png;base64,"));
    }
    const auto cls = e.Attributes.find("class");
    if (e.Tag == "div" && cls != e.Attributes.end() && cls->second.starts_with("t ")) {
      cells.push_back(e.Text);
    } else if (e.Tag != "title" && e.Tag != "style") {
      // Between the writer's elements there are only line breaks.
      EXPECT_EQ(e.Text.find_first_not_of('\n'), std::string::npos) << e.Text;
    }
  }
  EXPECT_EQ(document_title, title);
  EXPECT_EQ(images, 1);
  std::vector<std::string> expected{caption};
  expected.insert(expected.end(), hostile.begin(), hostile.end());
  EXPECT_EQ(cells, expected);
}

// Pictures are in the file as they are stored: a PNG logo and each record's JPEG photo, each an
// image holding its file in a data: URI, placed and sized as the component's box.
TEST_F(HtmlExportTest, PicturesAreEmbeddedAsTheFilesTheyAreStoredAs) {
  const std::string png = MakePng(dir_, 80, 40, clBlue);
  const std::vector<std::string> photos{MakeJpeg(dir_, 60, 60, clRed),
                                        MakeJpeg(dir_, 40, 80, clBlue)};
  Table("name text, photo blob", {{"first"}, {"second"}}, photos);
  auto& title = Band<TppTitleBand>(25);
  auto* logo = new TppImage(report_);
  logo->SetName("imgLogo");
  logo->SetBand(&title);
  logo->SetLeft(5);
  logo->SetTop(2);
  logo->SetWidth(40);
  logo->SetHeight(20);
  logo->SetStretch(true);
  logo->Picture().SetData(png);
  auto& detail = Band<TppDetailBand>(30);
  auto* photo = new TppDBImage(report_);
  photo->SetName("imgPhoto");
  photo->SetBand(&detail);
  photo->SetLeft(100);
  photo->SetWidth(25);
  photo->SetHeight(25);
  photo->SetStretch(true);
  photo->SetDataField("photo");

  const std::string html = Export();
  const THtmlDocument doc = ReadHtml(html);
  struct TSeen {
    std::string Mime, Bytes, Box;
  };
  std::vector<TSeen> seen;
  for (const THtmlElement& e : doc.Elements) {
    if (e.Tag != "img") continue;
    const std::string& src = e.Attributes.at("src");
    const size_t comma = src.find(";base64,");
    ASSERT_NE(comma, std::string::npos) << src.substr(0, 40);
    const THtmlElement& clip = doc.Elements.at(static_cast<size_t>(e.Parent));
    seen.push_back(
        {src.substr(0, comma), FromBase64(src.substr(comma + 8)), clip.Attributes.at("style")});
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].Mime, "data:image/png");
  EXPECT_EQ(seen[0].Bytes, png);
  EXPECT_EQ(seen[0].Box, "left:15.000mm;top:12.000mm;width:40.000mm;height:20.000mm");
  for (size_t i = 0; i < photos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i + 1].Mime, "data:image/jpeg");
    EXPECT_EQ(seen[i + 1].Bytes, photos[i]);
    EXPECT_TRUE(seen[i + 1].Box.starts_with("left:110.000mm;")) << seen[i + 1].Box;
    EXPECT_TRUE(seen[i + 1].Box.ends_with(";width:25.000mm;height:25.000mm")) << seen[i + 1].Box;
  }
  // A browser keeps them: Chromium's document holds the three images.
  const std::string dom = ChromiumDom(html);
  size_t images = 0;
  for (size_t at = dom.find("<img"); at != std::string::npos; at = dom.find("<img", at + 1)) {
    ++images;
  }
  EXPECT_EQ(images, 3u);
}

}  // namespace
}  // namespace zorv
