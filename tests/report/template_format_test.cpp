// SPDX-License-Identifier: Apache-2.0
// Templates in both forms: round trips (text, binary, file, stream), the stable text layout,
// string escapes, the load-end and save-start events, and what loading keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/exception.h"
#include "core/gbk.h"
#include "report/band_kinds.h"
#include "report/bar_code.h"
#include "report/db_bar_code.h"
#include "report/db_image.h"
#include "report/image.h"
#include "report/shape.h"
#include "report/template/template_binary_format.h"
#include "report/template/template_file_text.h"
#include "report/template/template_text_format.h"
#include "sample_report.h"
#include "support/picture_support.h"

namespace zorv {
namespace {

using testing::BuildSampleReport;

// Each gives the layout as the bytes the template would write in that form.
std::string Text(const TppReport& r) { return r.Template().LayoutBytes(TppFormatType::ftASCII); }
std::string Binary(const TppReport& r) { return r.Template().LayoutBytes(TppFormatType::ftBinary); }

// The constructor fills source with a fresh sample and leaves loaded empty, so each test starts
// from the same state.
class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() : source(nullptr), loaded(nullptr) {
    // One name for both, so their layouts compare byte for byte.
    source.SetName("rptReport");
    loaded.SetName("rptReport");
    BuildSampleReport(source);
  }

  // One directory per process under the system temp path, so runs at the same time do not share
  // files. The tests remove it when done.
  static std::filesystem::path TempDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("zorv_report_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }

  TppReport source;
  TppReport loaded;
};

// Saving and loading give the same bytes back in either form, and each form converts to the other
// exactly.
TEST_F(TemplateTest, TextAndBinaryRoundTripsAreExact) {
  const std::string text = Text(source);
  const std::string binary = Binary(source);
  // The form is told from the bytes alone; LoadFromBytes is given no format.
  ASSERT_TRUE(IsBinaryTemplate(binary));
  ASSERT_FALSE(IsBinaryTemplate(text));

  loaded.Template().LoadFromBytes(text);
  // Loading records the form it read as the template's format.
  EXPECT_EQ(loaded.Template().Format(), TppFormatType::ftASCII);
  EXPECT_EQ(Text(loaded), text);
  EXPECT_EQ(Binary(loaded), binary);

  TppReport again(nullptr);
  again.SetName("rptReport");
  again.Template().LoadFromBytes(binary);
  EXPECT_EQ(again.Template().Format(), TppFormatType::ftBinary);
  EXPECT_EQ(Text(again), text);
  EXPECT_LT(binary.size(), text.size());
}

// Loading rebuilds working objects, not just text: bands, settings, fonts, pipeline references,
// SQL and calculation programs.
TEST_F(TemplateTest, LoadedLayoutWorksAsTheOriginal) {
  loaded.SetName("rptLoaded");
  loaded.Template().LoadFromBytes(Binary(source));
  EXPECT_EQ(loaded.Name(), "rptLoaded");  // the report keeps its own name
  ASSERT_EQ(loaded.BandCount(), 6);
  EXPECT_EQ(loaded.Units(), TppUnitType::utMillimeters);
  EXPECT_EQ(loaded.PrinterSetup().PaperName(), "A3");
  EXPECT_EQ(loaded.PrinterSetup().MarginTopMicrons(), 12500);
  EXPECT_EQ(loaded.DeviceType(), "PDF");

  auto* title = loaded.FindBand(TppTitleBand::StaticClass());
  ASSERT_NE(title, nullptr);
  auto* caption = ObjectAs<TppLabel>(title->Objects(0));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Caption(), Utf8ToGbk("销售报表 'Q1'\n第一季度"));
  EXPECT_EQ(caption->Font().Name(), Utf8ToGbk("宋体"));
  EXPECT_TRUE(caption->Font().Style().Contains(TFontStyle::fsUnderline));
  // Placed components take the report's units.
  EXPECT_EQ(caption->Units(), TppUnitType::utMillimeters);
  EXPECT_FLOAT_EQ(caption->Top(), 2.5f);

  // The pipeline chain: report -> pipeline -> query data view, and the texts bound to it.
  ASSERT_NE(loaded.DataPipeline(), nullptr);
  // The report's pipeline leads back to the view, which the data module lists first. The detail
  // band and its text point at that same pipeline object, so references resolve to the loaded
  // objects.
  auto* view = ObjectAs<TdaQueryDataView>(loaded.DataPipeline()->DataView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(loaded.DataModule().DataViews(0), view);
  auto* detail = ObjectAs<TppDetailBand>(loaded.FindBand(TppDetailBand::StaticClass()));
  EXPECT_EQ(detail->DataPipeline(), &view->Pipeline());
  auto* company = ObjectAs<TppDBText>(detail->Objects(0));
  EXPECT_EQ(company->DataPipeline(), &view->Pipeline());
  auto* original = ObjectAs<TdaQueryDataView>(source.DataModule().DataViews(0));
  // The SQL text and parameters made from the rebuilt view match the source's.
  EXPECT_EQ(view->SQL().SQLText().Lines(), original->SQL().SQLText().Lines());
  EXPECT_EQ(view->SQL().Params(), original->SQL().Params());

  // Objects keep their placement order: txtCompany first, varTotal second.
  auto* total = ObjectAs<TppVariable>(detail->Objects(1));
  ASSERT_NE(total->CalcProgram(), nullptr);
  EXPECT_EQ(total->CalcProgram()->Source().Strings(1), "Value := Value + plOrders['Amount'];");
  auto* line = ObjectAs<TppLine>(loaded.FindBand(TppHeaderBand::StaticClass())->Objects(0));
  EXPECT_EQ(line->Pen().Color(), clRed);
  EXPECT_FLOAT_EQ(line->Weight(), 1.5f);
}

// Shapes, pictures and barcodes with every setting away from its default: both forms give
// the layout back exactly, the picture's bytes included.
TEST(GraphicTemplateTest, ShapesPicturesAndBarCodesRoundTripInBothForms) {
  // The picture is a 40 by 30 PNG written by the test support. The loaded image must report that
  // same width.
  testing::TTempDir dir;
  const std::string png = testing::MakePng(dir, 40, 30, clRed);
  TppReport r(nullptr);
  r.SetName("rptGraphics");
  auto* band = new TppTitleBand(&r);
  band->SetName("bndTitle");
  band->SetReport(&r);
  auto* shape = new TppShape(&r);
  shape->SetName("shpFrame");
  shape->SetBand(band);
  shape->SetShape(TShapeType::stRoundSquare);
  shape->Brush().SetColor(clBlue);
  shape->Brush().SetStyle(TBrushStyle::bsClear);
  shape->Pen().SetStyle(TPenStyle::psDashDot);
  shape->Pen().SetWidth(3);
  auto* image = new TppImage(&r);
  image->SetName("imgLogo");
  image->SetBand(band);
  image->Picture().SetData(png);
  image->SetStretch(true);
  image->SetMaintainAspectRatio(false);
  image->SetCenter(true);
  auto* db_image = new TppDBImage(&r);
  db_image->SetName("imgPhoto");
  db_image->SetBand(band);
  db_image->SetDataField("photo");
  auto* code = new TppBarCode(&r);
  code->SetName("barOrder");
  code->SetBand(band);
  code->SetBarCodeType(TppBarCodeType::bcQRCode);
  code->SetData(Utf8ToGbk("订单 1001"));
  code->SetBarColor(clNavy);
  code->SetTransparent(true);
  code->SetPrintHumanReadable(false);
  code->SetOrientation(TppBarCodeOrientation::orTopToBottom);
  auto* db_code = new TppDBBarCode(&r);
  db_code->SetName("barItem");
  db_code->SetBand(band);
  db_code->SetBarCodeType(TppBarCodeType::bcEAN_13);
  db_code->SetDataField("ean");
  db_code->SetDisplayFormat("0");
  db_code->SetOrientation(TppBarCodeOrientation::orBottomToTop);

  // The text form writes enumerations by name and picture data as hex lines inside braces.
  const std::string text = Text(r);
  EXPECT_NE(text.find("Orientation = orTopToBottom"), std::string::npos) << text;
  EXPECT_NE(text.find("Picture.Data = {\n        89504E470D0A1A0A"), std::string::npos) << text;
  // Both forms are loaded, and each must write back the same text.
  for (const std::string& form : {text, Binary(r)}) {
    TppReport loaded(nullptr);
    loaded.SetName("rptGraphics");
    loaded.Template().LoadFromBytes(form);
    EXPECT_EQ(Text(loaded), text);
    TppBand* title = loaded.FindBand(TppTitleBand::StaticClass());
    ASSERT_NE(title, nullptr);
    // The five objects come back in placement order: shape, image, data image, bar code, data bar
    // code.
    ASSERT_EQ(title->ObjectCount(), 5);
    const auto* picture = ObjectAs<TppImage>(title->Objects(1));
    ASSERT_NE(picture, nullptr);
    // The picture's bytes come back unchanged and still decode to an image.
    EXPECT_EQ(picture->Picture().Data(), png);
    ASSERT_NE(picture->Picture().Image(), nullptr);
    EXPECT_EQ(picture->Picture().Image()->PixelWidth, 40);
    EXPECT_EQ(ObjectAs<TppBarCode>(title->Objects(3))->Data(), Utf8ToGbk("订单 1001"));
    EXPECT_EQ(ObjectAs<TppBarCode>(title->Objects(3))->Orientation(),
              TppBarCodeOrientation::orTopToBottom);
    EXPECT_EQ(ObjectAs<TppDBBarCode>(title->Objects(4))->Orientation(),
              TppBarCodeOrientation::orBottomToTop);
    EXPECT_EQ(ObjectAs<TppShape>(title->Objects(0))->Pen().Style(), TPenStyle::psDashDot);
  }
}

// The text form writes only settings that differ from their defaults, one per line, with two
// spaces of indent per level of nesting.
TEST_F(TemplateTest, TextFormIsIndentedAndStable) {
  TppReport r(nullptr);
  r.SetName("rptSmall");
  r.SetUnits(TppUnitType::utMillimeters);
  auto* band = new TppTitleBand(&r);
  band->SetName("bndTitle");
  band->SetReport(&r);
  // Lengths are written in microns, so 12.7 mm appears as HeightMicrons = 12700.
  band->SetHeight(12.7f);
  auto* label = new TppLabel(&r);
  label->SetName("lblTitle");
  label->SetBand(band);
  // The quote is doubled, and the tab leaves the quotes as #9 between two quoted pieces.
  label->SetCaption("It's\ttwo");
  label->Font().SetStyle({TFontStyle::fsBold});
  label->SetWidth(50);
  EXPECT_EQ(Text(r),
            "object rptSmall: TppReport\n"
            "  Units = utMillimeters\n"
            "  object bndTitle: TppTitleBand\n"
            "    HeightMicrons = 12700\n"
            "    object lblTitle: TppLabel\n"
            "      WidthMicrons = 50000\n"
            "      Font.Style = [fsBold]\n"
            "      Caption = 'It''s'#9'two'\n"
            "    end\n"
            "  end\n"
            "end\n");
}

// QuoteTemplateString and the parser must be exact inverses for any bytes. Text is quoted with
// quotes doubled. Control bytes and bytes that form no GBK character are written as #number.
TEST(TemplateStringTest, QuotingKeepsEveryByte) {
  struct Case {
    std::string Bytes;
    std::string Quoted;
  } cases[] = {
      {"", "''"},
      {"plain", "'plain'"},
      {"O'Brien", "'O''Brien'"},
      {"a\r\nb", "'a'#13#10'b'"},
      {"\n", "#10"},
      {Utf8ToGbk("中文"), "'" + Utf8ToGbk("中文") + "'"},
      {std::string("\x81", 1), "#129"},            // a lead byte without its trail
      {std::string("\xFF\x00z", 3), "#255#0'z'"},  // not GBK, and a NUL
  };
  // Each quoted form is parsed inside a minimal object, whose header has only a class, and must
  // give back the original bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Quoted);
    EXPECT_EQ(QuoteTemplateString(c.Bytes), c.Quoted);
    TTemplateNode node = ParseTemplateText("object TppLabel\n  Caption = " + c.Quoted + "\nend\n");
    ASSERT_EQ(node.Properties.size(), 1u);
    EXPECT_EQ(node.Properties[0].Value.Text, c.Bytes);
  }
  // Pieces joined with + across lines read as one string.
  TTemplateNode joined = ParseTemplateText("object X\n  Caption = 'ab' +\n    'cd'#33\nend");
  // 'ab' + 'cd' followed by #33 reads as "abcd!".
  EXPECT_EQ(joined.Properties[0].Value.Text, "abcd!");
}

// A file round trip works in both forms, and the load reports the form it found in the file.
TEST_F(TemplateTest, FileRoundTripInBothForms) {
  const auto dir = TempDir();
  for (TppFormatType format : {TppFormatType::ftASCII, TppFormatType::ftBinary}) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::string path = (dir / "sample.rtm").string();
    source.Template().SetFileName(path);
    source.Template().SetFormat(format);
    source.Template().SaveToFile();
    loaded.Template().SetFileName(path);
    loaded.Template().LoadFromFile();
    EXPECT_EQ(loaded.Template().Format(), format);
    EXPECT_EQ(Text(loaded), Text(source));
    // The save writes through a ".saving" file, which is gone once the save is done.
    EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
  }
  // A missing file throws EFilerError with the file name in the message.
  loaded.Template().SetFileName((dir / "missing.rtm").string());
  try {
    loaded.Template().LoadFromFile();
    FAIL();
  } catch (const EFilerError& e) {
    EXPECT_NE(e.Message().find("missing.rtm"), std::string::npos);
  }
  // A save that cannot write leaves the old file as it was.
  source.Template().SetFileName((dir / "no_such_dir" / "x.rtm").string());
  EXPECT_THROW(source.Template().SaveToFile(), EFilerError);
  std::filesystem::remove_all(dir);
}

// The text form as UTF-8 behind a byte-order mark (how files are written for editors) loads as
// the GBK form it stands for, from bytes and from a file; text with no GBK form is refused and
// the report keeps what it had.
TEST_F(TemplateTest, Utf8TextBehindAByteOrderMarkLoadsAsTheGbkForm) {
  const std::string gbk = Text(source);
  ASSERT_FALSE(IsAscii(gbk));  // the sample's Chinese texts take part
  // The GBK text is written as UTF-8 behind a three-byte mark, so the part after those three bytes
  // equals the plain conversion.
  const std::string utf8 = TemplateTextToUtf8File(gbk);
  ASSERT_TRUE(HasUtf8Bom(utf8));
  EXPECT_EQ(utf8.substr(3), GbkToUtf8(gbk));
  // LoadFromBytes recognises the mark and converts back to GBK, which gives exactly the original
  // layout.
  loaded.Template().LoadFromBytes(utf8);
  EXPECT_EQ(Text(loaded), gbk);

  const auto dir = TempDir();
  const std::string path = (dir / "utf8.rtm").string();
  // The temporary stream is flushed and closed at the end of this statement, before the load reads
  // the file.
  std::ofstream(path, std::ios::binary) << utf8;
  TppReport from_file(nullptr);
  from_file.SetName("rptReport");
  from_file.Template().SetFileName(path);
  from_file.Template().LoadFromFile();
  EXPECT_EQ(Text(from_file), gbk);
  std::filesystem::remove_all(dir);

  // Both inputs start with the mark and are refused during conversion with EConvertError. The
  // report keeps the layout it loaded before.
  for (const std::string& bad : {std::string("\xEF\xBB\xBFobject X: TppReport\n  UserName = "
                                             "'\xF0\x9F\x98\x80'\nend\n"),
                                 std::string("\xEF\xBB\xBFobject X: TppReport \xFF\nend\n")}) {
    EXPECT_THROW(loaded.Template().LoadFromBytes(bad), EConvertError);
    EXPECT_EQ(Text(loaded), gbk);
  }
}

// A template file is read as what it holds, and says so: UTF-8 without its byte-order mark (an
// editor dropped it) as UTF-8, GBK as GBK, and each of them, from bytes or as a file, loads as
// the same layout. A GBK text, with Chinese in it, is no valid UTF-8.
TEST_F(TemplateTest, TemplateFilesAreReadInTheEncodingTheyHold) {
  // ReadTemplateFileText detects the encoding. It returns bytes that LoadFromBytes accepts,
  // together with the encoding it found.
  const std::string gbk = Text(source);
  ASSERT_FALSE(IsAscii(gbk));
  // The GBK text fails UTF-8 validation, which is what separates it from UTF-8 that has no mark.
  ASSERT_FALSE(IsUtf8(gbk));
  const std::string utf8 = GbkToUtf8(gbk);
  struct TCase {
    const char* What;
    std::string Bytes;
    TTemplateFileEncoding Encoding;
    const char* Name;
  };
  const TCase cases[] = {
      {"UTF-8 without a byte-order mark", utf8, TTemplateFileEncoding::Utf8, "UTF-8"},
      {"UTF-8 behind a byte-order mark", TemplateTextToUtf8File(gbk),
       TTemplateFileEncoding::Utf8Bom, "UTF-8 with a byte-order mark"},
      {"GBK", gbk, TTemplateFileEncoding::Gbk, "GBK"},
      {"the binary form", Binary(source), TTemplateFileEncoding::Binary, "the binary form"},
  };
  const auto dir = TempDir();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TTemplateFileText read = ReadTemplateFileText(c.Bytes);
    EXPECT_EQ(read.Encoding, c.Encoding);
    // TemplateFileEncodingName gives the wording used for each encoding.
    EXPECT_STREQ(TemplateFileEncodingName(read.Encoding), c.Name);
    TppReport from_bytes(nullptr);
    from_bytes.SetName("rptReport");
    from_bytes.Template().LoadFromBytes(read.Bytes);
    EXPECT_EQ(Text(from_bytes), gbk);

    const std::string path = (dir / "read.rtm").string();
    // trunc makes sure each case's bytes replace the whole previous file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Bytes;
    TppReport from_file(nullptr);
    from_file.SetName("rptReport");
    from_file.Template().SetFileName(path);
    from_file.Template().LoadFromFile();
    EXPECT_EQ(Text(from_file), gbk);
  }
  std::filesystem::remove_all(dir);

  // Text of plain ASCII is the same in both; UTF-8 without its mark and with what GBK cannot
  // hold is refused naming where, as behind the mark.
  EXPECT_EQ(ReadTemplateFileText("object X: TppReport\nend\n").Encoding,
            TTemplateFileEncoding::Ascii);
  // UTF-8 without a mark that holds a character GBK cannot hold is refused, with a message that
  // names the problem.
  try {
    ReadTemplateFileText("object X: TppReport\n  UserName = '\xF0\x9F\x98\x80'\nend\n");
    FAIL() << "read";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("The UTF-8 template text has no GBK form"), std::string::npos)
        << e.Message();
  }
}

// A stringstream keeps separate read and write positions. Reading starts at the beginning, so the
// load reads exactly what the save wrote.
TEST_F(TemplateTest, StreamRoundTrip) {
  std::stringstream stream;
  source.Template().SetFormat(TppFormatType::ftASCII);
  source.Template().SaveToStream(stream);
  loaded.Template().LoadFromStream(stream);
  EXPECT_EQ(Text(loaded), Text(source));
}

// Records each template event with the band count, or with whether the file exists at that moment.
// Its save handler also switches the format to text.
struct TEventLog {
  std::vector<std::string> Events;
  TObject* Sender = nullptr;
  // Must be set before any event fires, because both handlers use it.
  TppReport* Report = nullptr;
  // The file SaveStart checks for.
  std::string Path;
  void LoadEnd(TObject* sender) {
    Sender = sender;
    Events.push_back("load-end bands=" + std::to_string(Report->BandCount()));
  }
  void SaveStart(TObject* sender) {
    Sender = sender;
    Events.push_back(std::string("save-start file=") +
                     (std::filesystem::exists(Path) ? "yes" : "no"));
    // A save-start handler may still change what is written.
    Report->Template().SetFormat(TppFormatType::ftASCII);
  }
};

// Both events give the report, not the template, as sender.
TEST_F(TemplateTest, EventsFireWithTheReportAsSender) {
  TEventLog log;
  log.Report = &loaded;
  loaded.Template().SetOnLoadEnd(MethodOf<&TEventLog::LoadEnd>(&log));
  loaded.Template().SetOnSaveStart(MethodOf<&TEventLog::SaveStart>(&log));

  loaded.Template().LoadFromBytes(Binary(source));
  EXPECT_EQ(log.Events, (std::vector<std::string>{"load-end bands=6"}));
  EXPECT_EQ(log.Sender, &loaded);

  const auto dir = TempDir();
  log.Path = (dir / "events.rtm").string();
  loaded.Template().SetFileName(log.Path);
  loaded.Template().SetFormat(TppFormatType::ftBinary);
  // The format is binary here, but the handler switches it to text before anything is written.
  loaded.Template().SaveToFile();  // the event comes before the file exists
  EXPECT_EQ(log.Events.back(), "save-start file=no");
  std::ifstream in(log.Path);
  std::string first_word;
  in >> first_word;
  EXPECT_EQ(first_word, "object");  // the handler's ASCII choice was honoured
  std::filesystem::remove_all(dir);

  // A failing read: the load-end event still fires, then the failure passes on.
  log.Events.clear();
  std::string broken = Text(source);
  // Renaming one class to one that is not registered makes the read fail partway through.
  broken.replace(broken.find("TppLabel"), 8, "TppLabelX");
  EXPECT_THROW(loaded.Template().LoadFromBytes(broken), EReadError);
  // The handler sees zero bands, so the report is emptied before load-end fires.
  EXPECT_EQ(log.Events, (std::vector<std::string>{"load-end bands=0"}));  // emptied, not half
}

// Loading resets every layout setting, returning unwritten ones to their defaults. It drops the
// stray band and its label but keeps the report's language.
TEST_F(TemplateTest, LoadingKeepsTheLanguageAndReplacesTheWholeLayout) {
  source.SetLanguage(TppLanguage::lgEnglish);
  loaded.SetLanguage(TppLanguage::lgCustom);
  loaded.SetModalPreview(false);
  auto* stray = new TppSummaryBand(&loaded);
  stray->SetReport(&loaded);
  (new TppLabel(&loaded))->SetBand(stray);
  loaded.Template().LoadFromBytes(Text(source));
  EXPECT_EQ(loaded.Language(), TppLanguage::lgCustom);
  EXPECT_TRUE(loaded.ModalPreview());  // back to the default the template left unwritten
  EXPECT_EQ(loaded.BandCount(), 6);

  // A template that does not even parse leaves the report as it was.
  EXPECT_THROW(loaded.Template().LoadFromBytes("object rptX: TppReport\n  Units ="), EReadError);
  EXPECT_EQ(loaded.BandCount(), 6);
  EXPECT_EQ(loaded.Language(), TppLanguage::lgCustom);
}

// New resets the layout to a fresh report's defaults and drops bands, data views and programs. It
// keeps the language and the hooks, so the text form is just the empty report object.
TEST_F(TemplateTest, NewEmptiesTheLayout) {
  TEventLog log;
  log.Report = &source;
  source.SetLanguage(TppLanguage::lgCustom);
  source.SetAfterPrint(MethodOf<&TEventLog::LoadEnd>(&log));
  source.Template().New();
  EXPECT_EQ(source.BandCount(), 0);
  EXPECT_EQ(source.DataModule().DataViewCount(), 0);
  EXPECT_EQ(source.CodeModule().ProgramCount(), 0);
  EXPECT_EQ(source.DataPipeline(), nullptr);
  EXPECT_EQ(source.Units(), TppUnitType::utInches);
  EXPECT_EQ(source.PrinterSetup().PaperName(), "A4");
  EXPECT_EQ(source.Language(), TppLanguage::lgCustom);
  EXPECT_TRUE(source.AfterPrint());  // hooks are not layout
  EXPECT_EQ(Text(source), "object rptReport: TppReport\nend\n");
}

// Maps one method pointer to the name DoPrinted and back, matching the name without regard to
// case. Any other method gets an empty name, and any other name gets an empty method.
class TNames : public TppMethodNames {
 public:
  std::string NameOf(const TMethod& m) const override { return m == Known ? "DoPrinted" : ""; }
  TMethod MethodNamed(std::string_view name) const override {
    return SameText(name, "DoPrinted") ? Known : TMethod{};
  }
  // The one method this table can name.
  TMethod Known;
};

// A method pointer is written only when the template has a name table. On load, a name that cannot
// be resolved is a read error. With the table set on the loading side, the pointer comes back
// equal.
TEST_F(TemplateTest, MethodPointersTravelByNameOnlyWithNames) {
  TEventLog log;
  TNames names;
  names.Known = MethodOf<&TEventLog::LoadEnd>(&log);
  source.SetAfterPrint(names.Known);
  EXPECT_EQ(Text(source).find("AfterPrint"), std::string::npos);  // no names: left out
  source.Template().SetMethodNames(&names);
  const std::string text = Text(source);
  EXPECT_NE(text.find("AfterPrint = DoPrinted"), std::string::npos);
  EXPECT_THROW(loaded.Template().LoadFromBytes(text), EReadError);  // cannot resolve it
  loaded.Template().SetMethodNames(&names);
  loaded.Template().LoadFromBytes(text);
  EXPECT_EQ(loaded.AfterPrint(), names.Known);
}

}  // namespace
}  // namespace zorv
