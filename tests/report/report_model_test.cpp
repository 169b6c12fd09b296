// SPDX-License-Identifier: Apache-2.0
// The report model: settings and their defaults, the band list, references between components,
// access by name through the property tables, copying, the class registry and the publisher.
#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/properties.h"
#include "report/band_kinds.h"
#include "report/code_module.h"
#include "report/dataview/bde_pipeline.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/devices/publisher.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv {
namespace {

// Counts how often Notify ran and keeps the last sender, so a test can check that a method pointer
// made with MethodOf reached this object.
struct TCounter {
  int Calls = 0;
  TObject* Sender = nullptr;
  void Notify(TObject* sender) {
    ++Calls;
    Sender = sender;
  }
};

// A report made with no owner starts from these values. The template tests rely on the same ones:
// New goes back to inches and A4, and loading restores ModalPreview when a template leaves it
// unwritten.
TEST(ReportTest, NewReportDefaults) {
  TppReport r(nullptr);
  EXPECT_TRUE(r.AutoStop());
  EXPECT_EQ(r.Language(), TppLanguage::lgEnglish);
  EXPECT_EQ(r.Units(), TppUnitType::utInches);
  EXPECT_EQ(r.DeviceType(), "Screen");
  EXPECT_TRUE(r.ShowPrintDialog());
  EXPECT_TRUE(r.ModalPreview());
  EXPECT_EQ(r.BandCount(), 0);
  EXPECT_EQ(r.DataPipeline(), nullptr);
  EXPECT_EQ(r.PrinterSetup().PaperName(), "A4");
  EXPECT_EQ(r.PrinterSetup().Copies(), 1);
  EXPECT_FALSE(r.AfterPrint());
  EXPECT_EQ(r.Template().Format(), TppFormatType::ftBinary);
}

// SetDeviceType matches names without regard to case and stores the device's own spelling, so
// "printer" reads back as "Printer". An unknown name throws EConvertError with the name quoted in
// the message.
TEST(ReportTest, DeviceTypeTakesTheThreeDevicesOnly) {
  TppReport r(nullptr);
  r.SetDeviceType("printer");
  EXPECT_EQ(r.DeviceType(), "Printer");
  r.SetDeviceType("PDF");
  EXPECT_EQ(r.DeviceType(), "PDF");
  try {
    r.SetDeviceType("Fax");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("'Fax'"), std::string::npos);
  }
  // The failed set kept the earlier "PDF".
  EXPECT_EQ(r.DeviceType(), "PDF");
}

// Print goes through one engine hook shared by the whole process. With the hook cleared, Print
// throws EInvalidOperation. With a lambda installed, Print hands that lambda the report itself.
TEST(ReportTest, PrintWithoutAnEngineSaysSo) {
  const TppPrintEngine installed = ReportPrintEngine();
  EXPECT_NE(installed, nullptr);  // the page engine, installed when the library loads
  SetReportPrintEngine(nullptr);
  TppReport r(nullptr);
  r.SetName("rptReport");
  EXPECT_THROW(r.Print(), EInvalidOperation);
  // Static, so the lambda can reach it without a capture.
  static TppReport* printed = nullptr;
  SetReportPrintEngine([](TppReport& report) { printed = &report; });
  r.Print();
  EXPECT_EQ(printed, &r);
  // Puts back the engine found at the start, because every later test in the process shares this
  // hook.
  SetReportPrintEngine(installed);
}

// Paper names are matched without regard to case and stored in their canonical spelling, so "a4"
// reads back as "A4" and "LEGAL" as "Legal". Sizes are in microns, so 210000 is 210 mm.
TEST(PrinterSetupTest, PaperSizesByNameAndUnknownPaper) {
  TppPrinterSetup s;
  struct Case {
    const char* Name;
    TMicrons Width, Height;
  } cases[] = {{"A3", 297000, 420000}, {"a4", 210000, 297000},     {"A5", 148000, 210000},
               {"B5", 182000, 257000}, {"Letter", 215900, 279400}, {"LEGAL", 215900, 355600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    s.SetPaperName(c.Name);
    EXPECT_TRUE(SameText(s.PaperName(), c.Name));
    EXPECT_EQ(s.PaperWidthMicrons(), c.Width);
    EXPECT_EQ(s.PaperHeightMicrons(), c.Height);
  }
  // An unknown paper throws with this exact message and keeps the last paper set, which is Legal
  // from the final case.
  try {
    s.SetPaperName("A17");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Unknown paper name 'A17'");
  }
  EXPECT_EQ(s.PaperName(), "Legal");  // unchanged

  // In landscape the page width is the paper's height: Legal gives 355600, not 215900.
  s.SetOrientation(TppPrinterOrientation::poLandscape);
  EXPECT_EQ(s.PageWidthMicrons(), 355600);
  // A size that matches no named paper renames the paper to Custom. Setting 210000 by 297000
  // afterwards is recognised as A4 again.
  s.SetPaperWidthMicrons(100000);  // a size no paper has
  EXPECT_EQ(s.PaperName(), "Custom");
  s.SetPaperWidthMicrons(210000);
  s.SetPaperHeightMicrons(297000);
  EXPECT_EQ(s.PaperName(), "A4");
  // Zero copies and a negative margin are both refused with EConvertError.
  EXPECT_THROW(s.SetCopies(0), EConvertError);
  EXPECT_THROW(s.SetMarginTopMicrons(-1), EConvertError);
}

// Lengths are stored in microns and read or written in the report's units. 10 mm is stored as
// 10000 microns; after the switch to inches, the same margin reads 10 / 25.4, about 0.3937.
TEST(PrinterSetupTest, SizesFollowTheReportUnits) {
  TppReport r(nullptr);
  r.SetUnits(TppUnitType::utMillimeters);
  r.PrinterSetup().SetMarginLeft(10);
  EXPECT_EQ(r.PrinterSetup().MarginLeftMicrons(), 10000);
  EXPECT_FLOAT_EQ(r.PrinterSetup().PaperWidth(), 210.0f);
  r.SetUnits(TppUnitType::utInches);
  EXPECT_FLOAT_EQ(r.PrinterSetup().MarginLeft(), 10.0f / 25.4f);
}

// Bands are listed by kind, not by the order they were attached: footer, title and detail were
// attached in that order, yet they read back as title, detail and footer.
TEST(BandListTest, BandsKeepTheirOrderOneOfEachKind) {
  TComponent owner(nullptr);
  TppReport r(&owner);
  r.SetName("rptReport");
  auto* footer = new TppFooterBand(&owner);
  auto* title = new TppTitleBand(&owner);
  auto* detail = new TppDetailBand(&owner);
  for (TppBand* b : std::initializer_list<TppBand*>{footer, title, detail}) b->SetReport(&r);
  ASSERT_EQ(r.BandCount(), 3);
  EXPECT_EQ(r.Bands(0), title);
  EXPECT_EQ(r.Bands(1), detail);
  EXPECT_EQ(r.Bands(2), footer);
  // An index past the end throws EListError instead of giving null.
  EXPECT_THROW(r.Bands(3), EListError);
  EXPECT_EQ(r.FindBand(TppDetailBand::StaticClass()), detail);

  // A report takes only one band of each kind. The second title band is refused, stays unattached
  // and leaves the list unchanged.
  auto* second = new TppTitleBand(&owner);
  EXPECT_THROW(second->SetReport(&r), EInvalidOperation);
  EXPECT_EQ(second->Report(), nullptr);
  EXPECT_EQ(r.BandCount(), 3);

  delete detail;  // a freed band leaves the list
  EXPECT_EQ(r.BandCount(), 2);
  // SetReport(nullptr) detaches the footer. Attaching it again puts it back in its kind's slot
  // after the title, so it is at index 1.
  footer->SetReport(nullptr);
  EXPECT_EQ(r.BandCount(), 1);
  footer->SetReport(&r);
  EXPECT_EQ(r.Bands(1), footer);
}

// Deleting a band deletes the components placed on it, whoever owns them. Here the summary label
// is owned by the title band and the line by the report, yet each goes with the band it sits on.
TEST(BandListTest, FreeingBandsFreesTheirComponentsWhoeverOwnsThem) {
  TComponent owner(nullptr);
  TppReport r(&owner);
  auto* title = new TppTitleBand(&owner);
  title->SetReport(&r);
  auto* summary = new TppSummaryBand(&owner);
  summary->SetReport(&r);
  // As the grid print makes them: the summary label is owned by the title band, lines by the
  // report, and their names must be free again afterwards.
  auto* summary_label = new TppLabel(title);
  summary_label->SetName("tb_lbl_Summary");
  summary_label->SetBand(summary);
  auto* line = new TppLine(&r);
  line->SetName("tb_line_headerT");
  line->SetBand(title);
  // ObjectCount counts placement, not ownership: the label owned by title counts on summary.
  EXPECT_EQ(title->ObjectCount(), 1);
  EXPECT_EQ(summary->ObjectCount(), 1);

  // Deleting from the last index down keeps the indices still to be visited valid as each band
  // leaves the list.
  for (int i = r.BandCount() - 1; i >= 0; --i) delete r.Bands(i);
  EXPECT_EQ(r.BandCount(), 0);
  // The line is gone from the report, so its name is no longer found.
  EXPECT_EQ(r.FindComponent("tb_line_headerT"), nullptr);
  // The owner held the report and both bands; with the bands deleted, one component is left.
  EXPECT_EQ(owner.ComponentCount(), 1);  // only the report is left
  auto* again = new TppLine(&r);
  // Naming a new line the same way must not throw, which shows the name was released.
  again->SetName("tb_line_headerT");  // no collision
}

// Deleting the report also deletes its detail band and the label placed on it, even though the
// owner owns both. That leaves the owner with no components.
TEST(BandListTest, FreeingTheReportFreesItsBands) {
  TComponent owner(nullptr);
  auto* r = new TppReport(&owner);
  auto* detail = new TppDetailBand(&owner);
  detail->SetReport(r);
  (new TppLabel(&owner))->SetBand(detail);
  delete r;
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// Deleting a pipeline clears every reference to it: from the report, the band, the data text and
// the template's database settings. None of them is left pointing at freed memory.
TEST(ReferenceTest, PipelineReferencesClearWhenThePipelineIsFreed) {
  TppReport r(nullptr);
  auto* detail = new TppDetailBand(&r);
  detail->SetReport(&r);
  auto* text = new TppDBText(&r);
  text->SetBand(detail);
  auto* pipeline = new TppBDEPipeline(nullptr);
  r.SetDataPipeline(pipeline);
  detail->SetDataPipeline(pipeline);
  text->SetDataPipeline(pipeline);
  r.Template().DatabaseSettings().SetDataPipeline(pipeline);
  EXPECT_EQ(detail->EffectiveDataPipeline(), pipeline);
  delete pipeline;
  EXPECT_EQ(r.DataPipeline(), nullptr);
  EXPECT_EQ(detail->DataPipeline(), nullptr);
  EXPECT_EQ(text->DataPipeline(), nullptr);
  EXPECT_EQ(r.Template().DatabaseSettings().DataPipeline(), nullptr);
}

// Properties are found by name without regard to case, so "units" sets Units. Values travel as
// TValue, and an enumeration goes in as its ordinal as a long long.
TEST(PropertyAccessTest, ByNameIncludingObjectsReferencesAndMethods) {
  TppReport r(nullptr);
  SetPropValue(r, "units", TValue(static_cast<long long>(TppUnitType::utMillimeters)));
  EXPECT_EQ(r.Units(), TppUnitType::utMillimeters);

  // A sub-object is reached as an object, then by its own properties.
  TObject* setup = ValueAsObject(GetPropValue(r, "PrinterSetup"));
  ASSERT_EQ(setup, &r.PrinterSetup());
  SetPropValue(*setup, "PaperName", TValue(std::string("Letter")));
  EXPECT_EQ(r.PrinterSetup().PaperWidthMicrons(), 215900);
  auto* tmpl = ValueAsObject(GetPropValue(r, "Template"));
  SetPropValue(*ValueAsObject(GetPropValue(*tmpl, "DatabaseSettings")), "NameField",
               TValue(std::string("Name")));
  EXPECT_EQ(r.Template().DatabaseSettings().NameField(), "Name");

  // References take a component of the declared class only.
  TppBDEPipeline pipeline(nullptr);
  // A reference takes only an object of its declared class. A pipeline is accepted; a label throws
  // EPropertyError.
  SetPropValue(r, "DataPipeline", TValue(static_cast<TObject*>(&pipeline)));
  EXPECT_EQ(r.DataPipeline(), &pipeline);
  TppLabel label(nullptr);
  EXPECT_THROW(SetPropValue(r, "DataPipeline", TValue(static_cast<TObject*>(&label))),
               EPropertyError);

  // Method pointers.
  TCounter counter;
  // A method pointer goes in as a MethodOf value and reads back equal. Calling it through
  // CallNotify runs the counter's Notify.
  SetPropValue(r, "AfterPrint", TValue(MethodOf<&TCounter::Notify>(&counter)));
  CallNotify(r.AfterPrint(), &r);
  EXPECT_EQ(counter.Calls, 1);
  EXPECT_EQ(ValueAsMethod(GetPropValue(r, "AfterPrint")), r.AfterPrint());

  // Lengths in the component's units, by name too.
  auto* band = new TppHeaderBand(&r);
  SetPropValue(*band, "Report", TValue(static_cast<TObject*>(&r)));
  SetPropValue(*band, "Height", TValue(static_cast<long double>(12.5)));
  EXPECT_EQ(band->HeightMicrons(), 12500);
  // An unknown name and an ordinal the unit type does not accept both throw EPropertyError.
  EXPECT_THROW(SetPropValue(r, "NoSuchThing", TValue(1LL)), EPropertyError);
  EXPECT_THROW(SetPropValue(r, "Units", TValue(9LL)), EPropertyError);
}

// Assign copies plain settings, sub-objects such as the font, references such as the pipeline, and
// method pointers, between objects of the same class.
TEST(AssignTest, CopiesPublishedPropertiesSubObjectsReferencesAndMethods) {
  TppBDEPipeline pipeline(nullptr);
  TppDBText a(nullptr);
  a.SetLeft(1.5f);
  a.SetWidth(2);
  a.SetDataField("Amount");
  a.SetDataPipeline(&pipeline);
  a.SetDisplayFormat("#,0.00");
  a.Font().SetName("SimSun");
  a.Font().SetStyle({TFontStyle::fsBold});
  a.SetAlignment(TAlignment::taRightJustify);
  TppDBText b(nullptr);
  b.Assign(a);
  EXPECT_EQ(b.LeftMicrons(), a.LeftMicrons());
  EXPECT_EQ(b.WidthMicrons(), a.WidthMicrons());
  EXPECT_EQ(b.DataField(), "Amount");
  EXPECT_EQ(b.DataPipeline(), &pipeline);
  EXPECT_EQ(b.Font(), a.Font());
  EXPECT_EQ(b.Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(b.Band(), nullptr);  // placement is not copied

  TppLabel label(nullptr);
  // Assigning across classes throws EConvertError.
  EXPECT_THROW(label.Assign(a), EConvertError);

  // Reports copy their hooks, units and printer setup in the same way.
  TppReport r1(nullptr), r2(nullptr);
  TCounter counter;
  r1.SetBeforePrint(MethodOf<&TCounter::Notify>(&counter));
  r1.SetUnits(TppUnitType::utMillimeters);
  r1.PrinterSetup().SetPaperName("A3");
  r2.Assign(r1);
  EXPECT_EQ(r2.BeforePrint(), r1.BeforePrint());
  EXPECT_EQ(r2.Units(), TppUnitType::utMillimeters);
  EXPECT_EQ(r2.PrinterSetup().PaperName(), "A3");
}

// A variable's calculation is a program kept in the report's code module. The variable therefore
// needs a place on a band of a report before it can take source.
TEST(VariableTest, CalculationLivesInTheCodeModule) {
  TppReport r(nullptr);
  auto* detail = new TppDetailBand(&r);
  detail->SetReport(&r);
  auto* v = new TppVariable(&r);
  v->SetName("varTotal");
  // With no band there is no report, and so no module to hold the program.
  EXPECT_THROW(v->SetCalcSource("Value := 1;"), EInvalidOperation);  // not placed yet
  v->SetBand(detail);
  // No program exists until source is set.
  EXPECT_EQ(v->CalcProgram(), nullptr);
  v->SetCalcSource("begin\n  Value := plOrders['Amount'] * 2;\nend;");
  ASSERT_NE(v->CalcProgram(), nullptr);
  // The source is kept as lines: the begin/end text has three.
  EXPECT_EQ(v->CalcProgram()->Source().Count(), 3);
  // The module finds programs by component name and event name without regard to case, so
  // "VARTOTAL" and "oncalc" give varTotal's program.
  EXPECT_EQ(r.CodeModule().FindProgram("VARTOTAL", "oncalc"), v->CalcProgram());
}

// Text takes the page number, the page count and the print time as arguments, so the result does
// not depend on a running print.
TEST(SystemVariableTest, PageNumbersAndPrintDate) {
  TppSystemVariable v(nullptr);
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  // A value of -1 lets mktime decide daylight saving itself. The time is read as local time and
  // formatted back the same way, so the expected strings hold in any time zone.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  struct Case {
    TppVarType Type;
    const char* Format;
    const char* Expected;
  } cases[] = {
      {TppVarType::vtPageNo, "", "2"},
      {TppVarType::vtPageCount, "", "7"},
      {TppVarType::vtPageNoDesc, "", "Page 2 of 7"},
      {TppVarType::vtPrintDateTime, "", "2024-03-05 09:07:03"},
      {TppVarType::vtDate, "", "2024-03-05"},
      {TppVarType::vtTime, "", "09:07:03"},
      {TppVarType::vtDate, "d/m/yy 'at' h", "5/3/24 at 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Expected);
    // An empty format gives the type's built-in layout. A format string is applied to the date,
    // with quoted text copied through as it stands.
    v.SetVarType(c.Type);
    v.SetDisplayFormat(c.Format);
    EXPECT_EQ(v.Text(2, 7, when), c.Expected);
  }
}

// Each registered class is found by its lower-cased name and reports its own spelling.
TEST(ClassRegistryTest, EveryReportClassIsFoundByName) {
  for (const char* name :
       {"TppReport",         "TppLabel",          "TppDBText",        "TppLine",
        "TppVariable",       "TppSystemVariable", "TppTitleBand",     "TppHeaderBand",
        "TppDetailBand",     "TppFooterBand",     "TppSummaryBand",   "TppPageStyle",
        "TppDataPipeline",   "TppBDEPipeline",    "TdaQueryDataView", "TdaSQL",
        "TppDataDictionary", "TppReportTemplate", "TdaDataModule",    "TraCodeModule"}) {
    SCOPED_TRACE(name);
    TClass cls = GetClassOrAlias(LowerCase(name));
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->Name, name);
  }
  // The class found can create instances; this one makes a TppLabel, and unique_ptr frees it.
  std::unique_ptr<TObject> label(FindClass("tpplabel").Create(nullptr));
  EXPECT_NE(ObjectAs<TppLabel>(label.get()), nullptr);
  EXPECT_EQ(GetClassOrAlias("TppNoSuchThing"), nullptr);
}

// Records each call it receives as a line of text, so a test can check the order of StartJob,
// ReceivePage and EndJob.
class TRecordingDevice : public TppDevice {
 public:
  explicit TRecordingDevice(TComponent* owner) : TppDevice(owner) {}
  void StartJob() override { Log.push_back("start"); }
  void ReceivePage(const render::TPage& page) override {
    Log.push_back("page " + std::to_string(page.PageNo));
  }
  void EndJob() override { Log.push_back("end"); }
  // One entry per call, in call order.
  std::vector<std::string> Log;
};

// The publisher passes the job start, each page and the job end to every device attached to it.
TEST(PublisherTest, PagesReachEveryAttachedDevice) {
  TppReport r(nullptr);
  TRecordingDevice screen(nullptr);
  auto* file = new TRecordingDevice(nullptr);
  screen.SetPublisher(&r.Publisher());
  file->SetPublisher(&r.Publisher());
  r.Publisher().StartJob();
  render::TPage page;
  page.PageNo = 1;
  r.Publisher().PublishPage(page);
  // Page 2 therefore goes only to screen, and one device stays attached.
  delete file;  // a freed device detaches itself
  page.PageNo = 2;
  r.Publisher().PublishPage(page);
  r.Publisher().EndJob();
  EXPECT_EQ(screen.Log, (std::vector<std::string>{"start", "page 1", "page 2", "end"}));
  // PagesPublished counts pages, not deliveries: page 1 went to two devices and page 2 to one, yet
  // the count is 2.
  EXPECT_EQ(r.Publisher().PagesPublished(), 2);
  EXPECT_EQ(r.Publisher().Devices().size(), 1u);
}

// When the report is freed first, the device's publisher pointer is reset to null instead of being
// left on the freed publisher.
TEST(PublisherTest, DeviceOutlivingItsReportIsDetached) {
  TRecordingDevice device(nullptr);
  {
    TppReport r(nullptr);
    device.SetPublisher(&r.Publisher());
  }
  EXPECT_EQ(device.Publisher(), nullptr);
}

}  // namespace
}  // namespace zorv
