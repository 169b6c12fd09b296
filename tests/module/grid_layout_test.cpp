// SPDX-License-Identifier: Apache-2.0
// The table generated from a grid, built on a bare report: its components, their names, owners,
// bands and geometry in micrometres; the column list; bad requests; rebuilding. And the texts the
// standard after-load handler lays into a loaded report.
#include "gridreport/grid_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/font.h"
#include "core/strings.h"
#include "data/data_source.h"
#include "gridreport/column_texts.h"
#include "report/band_kinds.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "ui/db_grid.h"

namespace zorv::gridreport {
namespace {

struct TGridColumn {
  int Width;
  const char* Field;
  const char* Caption;
};

class GridLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    grid_ = new TDBGrid(&manager_);
    grid_->SetDataSource(source_);
    request_.Grid = grid_;
    request_.ColumnList = &list_;
    request_.ColumnFont = &column_font_;
    request_.TitleFont = &title_font_;
    request_.SummaryFont = &summary_font_;
    request_.Title = "Orders";
    request_.Summary = "3 rows";
    title_font_.SetSize(16);
    summary_font_.SetSize(9);
  }

  void SetColumns(const std::vector<TGridColumn>& columns) {
    grid_->Columns().Clear();
    for (const TGridColumn& c : columns) {
      TColumn* column = grid_->Columns().Add();
      column->SetWidth(c.Width);
      column->SetFieldName(c.Field);
      column->Title().SetCaption(c.Caption);
    }
  }
  void SetList(const std::vector<std::string>& entries) {
    list_.Clear();
    for (const std::string& e : entries) list_.Add(e);
  }

  std::unique_ptr<TppBDEPipeline> Build() { return BuildGridLayout(*report_, manager_, request_); }

  // The names of a band's components in the order they were placed.
  static std::vector<std::string> Names(const TppBand& band) {
    std::vector<std::string> names;
    for (int i = 0; i < band.ObjectCount(); ++i) names.push_back(band.Objects(i)->Name());
    return names;
  }
  TppComponent* Find(const std::string& name) const {
    for (int b = 0; b < report_->BandCount(); ++b) {
      const TppBand& band = *report_->Bands(b);
      for (int i = 0; i < band.ObjectCount(); ++i) {
        if (band.Objects(i)->Name() == name) return band.Objects(i);
      }
    }
    return nullptr;
  }

  TComponent manager_{nullptr};  // owns the report and the bands, as the manager object does
  TppReport* report_ = new TppReport(&manager_);
  TDataSource* source_ = new TDataSource(&manager_);
  TDBGrid* grid_ = nullptr;
  TStringList list_;
  TFont column_font_, title_font_, summary_font_;
  TGridPrintRequest request_;
};

TEST_F(GridLayoutTest, BuildsTheFramedTableInMillimetres) {
  SetColumns({{50, "id", "No."}, {150, "customer", "Customer"}});
  report_->PrinterSetup().SetOrientation(TppPrinterOrientation::poLandscape);
  report_->PrinterSetup().SetPaperName("Letter");
  const std::unique_ptr<TppBDEPipeline> pipeline = Build();

  EXPECT_EQ(report_->Units(), TppUnitType::utMillimeters);
  EXPECT_EQ(report_->PrinterSetup().Orientation(), TppPrinterOrientation::poPortrait);
  EXPECT_EQ(report_->PrinterSetup().PaperName(), "A4");

  // Bands in their order, owned by the manager; the components of each in the order placed,
  // named in their exact case.
  ASSERT_EQ(report_->BandCount(), 6);
  const TClassInfo* kinds[] = {&TppTitleBand::StaticClass(),   &TppHeaderBand::StaticClass(),
                               &TppDetailBand::StaticClass(),  &TppFooterBand::StaticClass(),
                               &TppSummaryBand::StaticClass(), &TppPageStyle::StaticClass()};
  for (int b = 0; b < 6; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(&report_->Bands(b)->ClassType(), kinds[b]);
    EXPECT_EQ(report_->Bands(b)->Owner(), &manager_);
    EXPECT_EQ(report_->Bands(b)->Units(), TppUnitType::utMillimeters);
  }
  TppBand& title = *report_->Bands(0);
  TppBand& header = *report_->Bands(1);
  auto& detail = static_cast<TppDetailBand&>(*report_->Bands(2));
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(title), V{"tb_lbl_Title"});
  EXPECT_EQ(Names(header), (V{"tb_lbl_Header0", "tb_line_headerL0", "tb_lbl_Header1",
                              "tb_line_headerL1", "tb_line_headerR1", "tb_line_headerT"}));
  EXPECT_EQ(Names(detail),
            (V{"tb_dbtext_Detail0", "tb_line_detailL0", "tb_dbtext_Detail1", "tb_line_detailL1",
               "tb_line_detailR1", "tb_line_DetailT", "tb_line_DetailB"}));
  EXPECT_EQ(Names(*report_->Bands(3)), V{});
  EXPECT_EQ(Names(*report_->Bands(4)), V{"tb_lbl_Summary"});
  EXPECT_EQ(Names(*report_->Bands(5)), V{});
  EXPECT_EQ(header.HeightMicrons(), 10000);
  EXPECT_EQ(detail.HeightMicrons(), 10000);

  // Cells of 45 and 135 mm, lines at 0, 45 and 180 mm. Heights < 0: not set, not checked.
  struct TPlace {
    const char* Name;
    const TClassInfo* Class;
    TMicrons Left, Top, Width, Height;
    TppLinePosition Position = TppLinePosition::lpLeft;
  };
  const TClassInfo* label = &TppLabel::StaticClass();
  const TClassInfo* text = &TppDBText::StaticClass();
  const TClassInfo* line = &TppLine::StaticClass();
  const TPlace places[] = {
      {"tb_lbl_Header0", label, 0, 1000, 45000, -1},
      {"tb_line_headerL0", line, 0, 0, 0, 10000},
      {"tb_dbtext_Detail0", text, 0, 1000, 45000, -1},
      {"tb_line_detailL0", line, 0, 0, 0, 10000},
      {"tb_lbl_Header1", label, 45000, 1000, 135000, -1},
      {"tb_line_headerL1", line, 45000, 0, 0, 10000},
      {"tb_dbtext_Detail1", text, 45000, 1000, 135000, -1},
      {"tb_line_detailL1", line, 45000, 0, 0, 10000},
      {"tb_line_headerR1", line, 180000, 0, 0, 10000},
      {"tb_line_detailR1", line, 180000, 0, 0, 10000},
      // 1 in the inches of a new line: 25.4 mm.
      {"tb_line_headerT", line, 0, 0, 180000, 25400, TppLinePosition::lpTop},
      {"tb_line_DetailT", line, 0, 0, 180000, 25400, TppLinePosition::lpTop},
      {"tb_line_DetailB", line, 0, 0, 180000, 10000, TppLinePosition::lpBottom},
  };
  for (const TPlace& p : places) {
    SCOPED_TRACE(p.Name);
    TppComponent* c = Find(p.Name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&c->ClassType(), p.Class);
    EXPECT_EQ(c->Owner(), p.Class == label ? static_cast<TComponent*>(&title) : report_);
    EXPECT_EQ(c->Units(), TppUnitType::utMillimeters);
    EXPECT_EQ(c->LeftMicrons(), p.Left);
    EXPECT_EQ(c->TopMicrons(), p.Top);
    EXPECT_EQ(c->WidthMicrons(), p.Width);
    if (p.Height >= 0) {
      EXPECT_EQ(c->HeightMicrons(), p.Height);
    }
    if (auto* l = ObjectAs<TppLine>(c)) {
      EXPECT_EQ(l->Position(), p.Position);
    }
  }
  EXPECT_EQ(static_cast<TppLabel*>(Find("tb_lbl_Header1"))->Caption(), "Customer");
  EXPECT_EQ(static_cast<TppDBText*>(Find("tb_dbtext_Detail1"))->DataField(), "customer");

  // The pipeline: nobody's, over the grid's source, read by the detail band and its texts.
  ASSERT_NE(pipeline, nullptr);
  EXPECT_EQ(pipeline->Owner(), nullptr);
  EXPECT_EQ(pipeline->DataSource(), source_);
  EXPECT_FALSE(pipeline->AutoCreateFields());
  EXPECT_TRUE(pipeline->OpenDataSource());
  EXPECT_EQ(detail.DataPipeline(), pipeline.get());
  EXPECT_EQ(static_cast<TppDBText*>(Find("tb_dbtext_Detail0"))->DataPipeline(), pipeline.get());
}

TEST_F(GridLayoutTest, CentresTheTitleAndEndsTheSummaryAt200Millimetres) {
  SetColumns({{64, "id", "No."}});
  // Only colour, name, size and style travel from the host's fonts.
  title_font_.SetColor(clRed);
  title_font_.SetName("Times New Roman");
  title_font_.SetStyle(TFontStyles{TFontStyle::fsBold});
  title_font_.SetCharset(GB2312_CHARSET);
  title_font_.SetPitch(TFontPitch::fpFixed);
  column_font_.SetName("Courier New");
  column_font_.SetSize(8);
  for (const char* caption : {"Orders of the year", "", "A"}) {
    SCOPED_TRACE(caption);
    request_.Title = caption;
    const auto pipeline = Build();
    auto* title = static_cast<TppLabel*>(Find("tb_lbl_Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->AutoSize());
    EXPECT_EQ(title->Caption(), caption);
    const TFont& f = title->Font();
    EXPECT_EQ(f.Color(), clRed);
    EXPECT_EQ(f.Name(), "Times New Roman");
    EXPECT_EQ(f.Size(), 16);
    EXPECT_EQ(f.Style(), TFontStyles{TFontStyle::fsBold});
    EXPECT_EQ(f.Charset(), TFont().Charset());
    EXPECT_EQ(f.Pitch(), TFont().Pitch());
    // 200 mm times the factor is 199.9996 mm: the centre lands within a micrometre of 100 mm.
    EXPECT_NEAR(title->LeftMicrons() + title->WidthMicrons() / 2.0, 100000, 1.5);
    EXPECT_GT(title->HeightMicrons(), 0);
    EXPECT_NEAR(title->TopMicrons(), 2 * title->HeightMicrons(), 1);
    EXPECT_NEAR(report_->Bands(0)->HeightMicrons(), 4 * title->HeightMicrons(), 1);

    auto* summary = static_cast<TppLabel*>(Find("tb_lbl_Summary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->Caption(), "3 rows");
    EXPECT_EQ(summary->Font().Size(), 9);
    EXPECT_NEAR(summary->LeftMicrons() + summary->WidthMicrons(), 200000, 1.5);
    EXPECT_NEAR(summary->TopMicrons(), summary->HeightMicrons(), 1);
    EXPECT_EQ(summary->Owner(), report_->Bands(0));

    for (const char* name : {"tb_lbl_Header0", "tb_dbtext_Detail0"}) {
      const auto* cell = static_cast<TppCustomText*>(Find(name));
      EXPECT_EQ(cell->Font().Name(), "Courier New");
      EXPECT_EQ(cell->Font().Size(), 8);
    }
  }
}

TEST_F(GridLayoutTest, PrintsTheListedColumnsInListOrder) {
  SetColumns(
      {{10, "a", "A"}, {20, "b", "B"}, {30, "c", "C"}, {40, "d", "D"}, {0, "hidden", "Hidden"}});
  struct TCase {
    std::vector<std::string> List;
    std::vector<std::string> ListAfter;
    std::vector<const char*> Fields;  // of tb_dbtext_Detail0, 1, ...
    std::vector<TMicrons> Lines;      // left edges of the cells, then the right edge
  };
  const TCase cases[] = {
      // An empty list prints every column in grid order, and keeps the indexes.
      {{},
       {"0", "1", "2", "3", "4"},
       {"a", "b", "c", "d", "hidden"},
       {0, 18000, 54000, 108000, 180000, 180000}},
      {{"2"}, {"2"}, {"c"}, {0, 180000}},
      {{"3", "1"}, {"3", "1"}, {"d", "b"}, {0, 120000, 180000}},
      // Listed twice, a column counts twice; a blank and a sign are what integers allow.
      {{"1", " 1", "+0"}, {"1", " 1", "+0"}, {"b", "b", "a"}, {0, 72000, 144000, 180000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.List));
    SetList(c.List);
    const auto pipeline = Build();
    EXPECT_EQ(list_.Lines(), c.ListAfter);
    for (size_t i = 0; i < c.Fields.size(); ++i) {
      SCOPED_TRACE(i);
      const std::string n = std::to_string(i);
      auto* cell = static_cast<TppDBText*>(Find("tb_dbtext_Detail" + n));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->DataField(), c.Fields[i]);
      auto* heading = static_cast<TppLabel*>(Find("tb_lbl_Header" + n));
      EXPECT_EQ(
          heading->Caption(),
          grid_->Columns().Items(StrToInt(list_.Strings(static_cast<int>(i))))->Title().Caption());
      EXPECT_NEAR(Find("tb_line_headerL" + n)->LeftMicrons(), c.Lines[i], 1);
      EXPECT_NEAR(Find("tb_line_detailL" + n)->LeftMicrons(), c.Lines[i], 1);
      EXPECT_NEAR(cell->LeftMicrons() + cell->WidthMicrons(), c.Lines[i + 1], 1);
    }
    EXPECT_EQ(Find("tb_dbtext_Detail" + std::to_string(c.Fields.size())), nullptr);
    EXPECT_EQ(Find("tb_line_headerR1")->LeftMicrons(), 180000);
    EXPECT_EQ(Find("tb_line_DetailB")->WidthMicrons(), 180000);
  }
}

// Millimetres become inches by the factor 0.03937, a hair under 1/25.4: where the exact inch
// would land the stored micrometres on a whole value, the factor lands one below.
TEST_F(GridLayoutTest, ConvertsMillimetresByTheFactorNotTheExactInch) {
  SetColumns({{6, "a", "A"}, {1, "b", "B"}});  // 6/7 of 180 mm: 154.2857 mm, stored 154286
  const auto pipeline = Build();
  const struct {
    const char* Name;
    TMicrons Left, Width;
  } cells[] = {{"tb_lbl_Header0", 0, 154285},
               {"tb_dbtext_Detail0", 0, 154285},
               {"tb_line_detailL1", 154285, 0},
               {"tb_dbtext_Detail1", 154285, 25714}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Find(c.Name)->LeftMicrons(), c.Left);
    EXPECT_EQ(Find(c.Name)->WidthMicrons(), c.Width);
  }

  // The standard after-load texts step 30 mm: the tenth starts at 270 mm, stored 269999.
  TDBGrid ten(nullptr);
  for (int i = 0; i < 10; ++i) ten.Columns().Add()->SetFieldName("f" + std::to_string(i));
  TppBand& detail = *report_->Bands(2);
  ASSERT_TRUE(LayGridColumns(*report_, manager_, ten));
  const TppComponent& tenth = *detail.Objects(detail.ObjectCount() - 1);
  EXPECT_EQ(tenth.LeftMicrons(), 269999);
  EXPECT_EQ(tenth.WidthMicrons(), 50000);
}

// A request that cannot be printed raises before anything is built: the report keeps the
// layout it had, and the host's list is as it was.
TEST_F(GridLayoutTest, RefusesABadRequestBeforeBuildingAnything) {
  SetColumns({{50, "a", "A"}, {0, "b", "B"}, {0, "c", "C"}});
  SetList({"0"});
  const auto first = Build();
  const int components = report_->ComponentCount() + manager_.ComponentCount();

  struct TCase {
    const char* What;
    std::vector<std::string> List;
    std::string Message;
  };
  const TCase cases[] = {
      {"a word", {"0", "x"}, "'x' is not a valid integer value"},
      {"a decimal", {"1.0"}, "'1.0' is not a valid integer value"},
      {"an empty entry", {""}, "'' is not a valid integer value"},
      {"past the last column", {"0", "3"}, "Grid column index out of bounds (3)"},
      {"a negative index", {"-1"}, "Grid column index out of bounds (-1)"},
      {"no width", {"1", "2", "1"}, "are 0 pixels wide in all"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    SetList(c.List);
    try {
      Build();
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(list_.Lines(), c.List);
    EXPECT_EQ(report_->ComponentCount() + manager_.ComponentCount(), components);
    EXPECT_EQ(Find("tb_dbtext_Detail0")->Name(), "tb_dbtext_Detail0");
  }
  SetList({"z"});
  EXPECT_THROW(Build(), EConvertError);
  SetList({"9"});
  EXPECT_THROW(Build(), EListError);

  // A grid without columns: the empty list stays empty and nothing is built.
  grid_->Columns().Clear();
  SetList({});
  EXPECT_THROW(Build(), Exception);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(report_->ComponentCount() + manager_.ComponentCount(), components);

  // A request missing one of the objects it must name.
  SetColumns({{50, "a", "A"}});
  const TGridPrintRequest complete = request_;
  struct TMissing {
    const char* Name;
    void (*Clear)(TGridPrintRequest& r);
  };
  const TMissing missing[] = {
      {"Grid", [](TGridPrintRequest& r) { r.Grid = nullptr; }},
      {"ColumnList", [](TGridPrintRequest& r) { r.ColumnList = nullptr; }},
      {"ColumnFont", [](TGridPrintRequest& r) { r.ColumnFont = nullptr; }},
      {"TitleFont", [](TGridPrintRequest& r) { r.TitleFont = nullptr; }},
      {"SummaryFont", [](TGridPrintRequest& r) { r.SummaryFont = nullptr; }},
  };
  for (const TMissing& m : missing) {
    SCOPED_TRACE(m.Name);
    request_ = complete;
    m.Clear(request_);
    try {
      Build();
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), std::string("The grid print request has no ") + m.Name);
    }
    EXPECT_EQ(report_->ComponentCount() + manager_.ComponentCount(), components);
  }
}

TEST_F(GridLayoutTest, ASecondBuildLeavesNothingOfTheFirst) {
  SetColumns({{10, "a", "A"}, {20, "b", "B"}, {30, "c", "C"}});
  const int own = report_->ComponentCount();  // the report's data and code modules
  auto first = Build();
  const int manager_components = manager_.ComponentCount();  // report, source, grid, 6 bands
  EXPECT_EQ(manager_components, 3 + 6);
  const int report_components = report_->ComponentCount();
  EXPECT_EQ(report_components,
            own + 3 * 3 + 5);  // per column two lines and a text; five closing lines

  // Another grid, one column: the three columns' components are gone, no name collides.
  TDBGrid other(nullptr);
  TColumn* only = other.Columns().Add();
  only->SetFieldName("z");
  request_.Grid = &other;
  SetList({});
  auto second = Build();
  EXPECT_EQ(manager_.ComponentCount(), manager_components);
  EXPECT_EQ(report_->ComponentCount(), own + 1 * 3 + 5);
  EXPECT_EQ(report_->Bands(0)->ComponentCount(), 3);  // title, summary, one heading
  EXPECT_EQ(Find("tb_dbtext_Detail1"), nullptr);
  EXPECT_EQ(static_cast<TppDBText*>(Find("tb_dbtext_Detail0"))->DataField(), "z");
  EXPECT_EQ(static_cast<TppDBText*>(Find("tb_dbtext_Detail0"))->DataPipeline(), second.get());
  EXPECT_EQ(second->DataSource(), nullptr);  // the other grid has no source
  // The caller frees the first pipeline once the report has let go of it.
  first.reset();
  EXPECT_EQ(static_cast<TppDetailBand*>(report_->Bands(2))->DataPipeline(), second.get());
}

// The texts the standard after-load handler lays into a loaded report.
class GridColumnTextsTest : public GridLayoutTest {};

class TDerivedDetailBand : public TppDetailBand {
  ZORV_DECLARE_CLASS()
 public:
  using TppDetailBand::TppDetailBand;
};
ZORV_IMPLEMENT_CLASS(TDerivedDetailBand, TppDetailBand, nullptr, &NoProperties)

TEST_F(GridColumnTextsTest, LaysOneTextPerColumnIntoTheDetailBand) {
  SetColumns({{50, "id", "No."}, {150, "customer", "Customer"}, {20, "city", "City"}});
  auto* title = new TppTitleBand(report_);
  title->SetReport(report_);
  auto* detail = new TppDetailBand(report_);
  detail->SetReport(report_);
  auto* pipeline = new TppBDEPipeline(&manager_);
  report_->SetDataPipeline(pipeline);
  const int owned = manager_.ComponentCount();

  ASSERT_TRUE(LayGridColumns(*report_, manager_, *grid_));
  EXPECT_EQ(report_->Units(), TppUnitType::utMillimeters);
  ASSERT_EQ(detail->ObjectCount(), 3);
  EXPECT_EQ(title->ObjectCount(), 0);
  EXPECT_EQ(manager_.ComponentCount(), owned + 3);
  const char* fields[] = {"id", "customer", "city"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* text = ObjectAs<TppDBText>(detail->Objects(i));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Owner(), &manager_);
    EXPECT_EQ(text->Name(), "");
    EXPECT_EQ(text->DataPipeline(), pipeline);
    EXPECT_EQ(text->DataField(), fields[i]);
    EXPECT_EQ(text->LeftMicrons(), 30000 * i);
    EXPECT_EQ(text->TopMicrons(), 0);
    EXPECT_EQ(text->WidthMicrons(), 5000 * (i + 1));
    EXPECT_GE(text->Font().Color(), 0);
    EXPECT_LE(text->Font().Color(), 9999);
  }

  // Without a pipeline of the report's own, the texts are bound to none.
  report_->SetDataPipeline(nullptr);
  ASSERT_TRUE(LayGridColumns(*report_, manager_, *grid_));
  EXPECT_EQ(ObjectAs<TppDBText>(detail->Objects(3))->DataPipeline(), nullptr);
}

TEST_F(GridColumnTextsTest, FindsNoDetailBandButOneOfThatVeryClass) {
  SetColumns({{50, "id", "No."}});
  auto* title = new TppTitleBand(report_);
  title->SetReport(report_);
  EXPECT_FALSE(LayGridColumns(*report_, manager_, *grid_));

  auto* derived = new TDerivedDetailBand(report_);
  derived->SetReport(report_);
  const int owned = manager_.ComponentCount();
  EXPECT_FALSE(LayGridColumns(*report_, manager_, *grid_));
  EXPECT_EQ(derived->ObjectCount(), 0);
  EXPECT_EQ(manager_.ComponentCount(), owned);
}

}  // namespace
}  // namespace zorv::gridreport
