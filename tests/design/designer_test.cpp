// SPDX-License-Identifier: Apache-2.0
// The designer's window model: its pages, their order, captions and tabs in both languages,
// the report tab set, the palette; and a design session that changes a label and saves it back
// to the store it came from.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "design_fixture.h"
#include "report/dataview/data_dictionary.h"
#include "report/design/language_table.h"
#include "report/detail_band.h"
#include "report/sub_report.h"

namespace zorv {
namespace {

using testing::DesignTest;
using testing::Gbk;

// The one designer and report serve both language cases, so Form() is expected to take the
// report's current language each time it is called. Each case checks the four pages by position,
// name, caption and tab visibility, then the window caption from the language table.
TEST(DesignerForm, PagesInOrderWithCaptionsOfTheReportLanguage) {
  TppReport report(nullptr);
  TppDesigner designer(nullptr);
  designer.SetReport(&report);
  struct TCase {
    TppLanguage Language;
    std::vector<std::string> Captions;
  };
  const TCase cases[] = {
      {TppLanguage::lgEnglish, {"Data", "Calc", "Design", "Preview"}},
      {TppLanguage::lgCustom, {Gbk("资料"), Gbk("计算"), Gbk("设计"), Gbk("预览")}},
  };
  // Page names stay the same in both languages and only the captions change, which is why the
  // names sit outside the case table.
  const std::vector<std::string> names{"tshData", "tshCalc", "tshDesign", "tshPreview"};
  for (const TCase& c : cases) {
    // The trace tags each failure with the language's name, looked up by the enum's value, so the
    // two passes can be told apart.
    SCOPED_TRACE(LanguageNames()[static_cast<size_t>(c.Language)]);
    report.SetLanguage(c.Language);
    TppDesignerForm& form = designer.Form();
    ASSERT_EQ(form.pgcDesigner().PageCount(), 4);
    EXPECT_EQ(form.pgcDesigner().Name(), "pgcDesigner");
    for (int i = 0; i < 4; ++i) {
      TppTabSheet& page = form.pgcDesigner().Pages(i);
      EXPECT_EQ(page.Name(), names[static_cast<size_t>(i)]);
      EXPECT_EQ(page.Caption(), c.Captions[static_cast<size_t>(i)]);
      EXPECT_TRUE(page.TabVisible());
    }
    // The tshData accessor must hand back the very object at page 0, not a copy.
    EXPECT_EQ(&form.tshData(), &form.pgcDesigner().Pages(0));
    EXPECT_EQ(form.Caption(), LanguageText(c.Language, TppLanguageText::ltDesignerCaption));
    // A report with no subreport keeps the report tab set hidden and ReportTabsShown false.
    EXPECT_FALSE(form.tbsReport().Visible());
    EXPECT_FALSE(form.ReportTabsShown());
  }
  // Index 4 is one past the last page, and the page control raises EListError rather than
  // returning an empty page.
  EXPECT_THROW(designer.Form().pgcDesigner().Pages(4), EListError);
}

TEST(DesignerForm, TabsFollowTheLoadHooksSettings) {
  TppReport report(nullptr);
  TppDesigner designer(nullptr);
  designer.SetReport(&report);
  // The default interface offers both the code dialog and the code notebook tab.
  EXPECT_EQ(designer.RAPInterface(),
            (TppRAPInterfaceOptions{TppRAPInterfaceOption::riDialog,
                                    TppRAPInterfaceOption::riNotebookTab}));
  // Layout only: no data tab, no code tab, no code dialog.
  TppDesignerForm& form = designer.Form();
  // Hiding the data tab and clearing the interface removes the Data and Calc pages. Refresh makes
  // the form apply both settings before the visible pages are read.
  form.tshData().SetTabVisible(false);
  designer.SetRAPInterface({});
  form.Refresh();
  // The visible pages keep their order, so with Data and Calc gone, Design comes before Preview.
  std::vector<TppTabSheet*> shown = form.pgcDesigner().VisiblePages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->Name(), "tshDesign");
  EXPECT_EQ(shown[1]->Name(), "tshPreview");
  EXPECT_FALSE(form.CodeDialogOffered());
  // A hidden page cannot be made active, and the page control raises rather than switching to it.
  EXPECT_THROW(form.pgcDesigner().SetActivePage(&form.tshData()), EInvalidOperation);
  // A report with a subreport shows its tabs without being asked.
  EXPECT_FALSE(form.ReportTabsShown());
  {
    // ReportTabsShown is true while a band holds a subreport and false again once that band is
    // deleted, so it follows the report's current content.
    auto* detail = new TppDetailBand(&report);
    detail->SetReport(&report);
    (new TppSubReport(&report))->SetBand(detail);
    EXPECT_TRUE(form.ReportTabsShown());
    delete detail;
  }
  EXPECT_FALSE(form.ReportTabsShown());
  // Full design again: both come back, and the report tabs stay once made visible.
  form.tshData().SetTabVisible(true);
  // With the tab set shown by hand and the interface restored, all four pages return.
  // ReportTabsShown stays true even though no subreport is left.
  form.tbsReport().SetVisible(true);
  designer.SetRAPInterface({TppRAPInterfaceOption::riDialog, TppRAPInterfaceOption::riNotebookTab});
  EXPECT_EQ(designer.Form().pgcDesigner().VisiblePages().size(), 4u);
  EXPECT_TRUE(form.CodeDialogOffered());
  EXPECT_TRUE(form.ReportTabsShown());
  // The window shows on the design page, through the driver.
  TScriptedUiDriver* ui = nullptr;
  {
    // This plain TEST has no DesignTest fixture, so it puts in its own scripted driver and puts
    // the previous one back at the end of the block.
    auto d = std::make_unique<TScriptedUiDriver>();
    ui = d.get();
    auto previous = Application().SetUiDriver(std::move(d));
    std::string active;
    // The callback runs while the window is up and records the active page at that moment. It sets
    // no modal result, so ShowModal returns mrCancel.
    ui->OnShow(kDesignerWindow, [&](TForm& f) {
      active = static_cast<TppDesignerForm&>(f).pgcDesigner().ActivePage()->Name();
    });
    EXPECT_EQ(designer.ShowModal(), mrCancel);
    EXPECT_EQ(active, "tshDesign");
    EXPECT_EQ(ui->ShownWindows(), std::vector<std::string>{kDesignerWindow});
    Application().SetUiDriver(std::move(previous));
  }
}

// ShowModal with no report raises EInvalidOperation, and the scripted driver is never reached.
TEST(DesignerForm, ShowModalWithoutAReportRaises) {
  TppDesigner designer(nullptr);
  designer.SetName("rptDesigner");
  EXPECT_THROW(designer.ShowModal(), EInvalidOperation);
  // A report freed under the designer is let go.
  auto* report = new TppReport(nullptr);
  designer.SetReport(report);
  // Freeing the report while it is linked clears the designer's pointer, so Report() returns null.
  delete report;
  EXPECT_EQ(designer.Report(), nullptr);
}

TEST(DesignerSettings, PaletteOffersChartsAndCrosstabsTheEngineDraws) {
  TppDesigner designer(nullptr);
  // By default the palette leaves out TeeChart but includes the label.
  EXPECT_FALSE(designer.ShowComponents().Contains(TppShowComponent::scTeeChart));
  EXPECT_TRUE(designer.ShowComponents().Contains(TppShowComponent::scLabel));
  // Adding only the two chart members makes the set equal to AllShowComponents, so these two are
  // the only members missing by default.
  designer.SetShowComponents(
      designer.ShowComponents() +
      TppShowComponents{TppShowComponent::scTeeChart, TppShowComponent::scDBTeeChart});
  EXPECT_EQ(designer.ShowComponents(), AllShowComponents());
  std::vector<TppPaletteEntry> palette = designer.Form().Palette();
  // The palette has one entry for each show-component name, whether or not it can be drawn.
  ASSERT_EQ(palette.size(), ShowComponentNames().size());
  for (const TppPaletteEntry& e : palette) {
    // RichText and CheckBox stay in the palette but are marked not drawable. The names in the next
    // list must be drawable, and any other name is not checked.
    if (e.Name == "scRichText" || e.Name == "scCheckBox") {
      EXPECT_FALSE(e.Drawable);
    }
    if (e.Name == "scTeeChart" || e.Name == "scDBTeeChart" || e.Name == "scCrossTab" ||
        e.Name == "scLabel" || e.Name == "scDBText" || e.Name == "scLine" || e.Name == "scMemo" ||
        e.Name == "scDBMemo" || e.Name == "scRegion" || e.Name == "scSubReport" ||
        e.Name == "scImage" || e.Name == "scDBImage" || e.Name == "scShape" ||
        e.Name == "scBarCode" || e.Name == "scDBBarCode") {
      EXPECT_TRUE(e.Drawable);
    }
  }
}

TEST(DesignerSettings, PublishedPropertiesByName) {
  TppDesigner designer(nullptr);
  TppDataDictionary* dict = new TppDataDictionary(nullptr);
  // Both properties are set by name through the property system. RAPInterface takes the integer 0
  // as the empty set.
  SetPropValue(designer, "AllowDataSettingsChange", TValue(true));
  SetPropValue(designer, "RAPInterface", TValue(0LL));
  EXPECT_TRUE(designer.AllowDataSettingsChange());
  EXPECT_TRUE(designer.RAPInterface().Empty());
  designer.DataSettings().SetDataDictionary(dict);
  designer.DataSettings().SetAllowEditSQL(true);
  designer.DataSettings().SetDatabaseName("store");
  designer.DataSettings().SetUseDataDictionary(true);
  TppDesignerDataSettings copy;
  // Assign copies the settings along with the dictionary pointer, so copy refers to the same
  // dictionary object.
  copy.Assign(designer.DataSettings());
  EXPECT_TRUE(copy.AllowEditSQL());
  EXPECT_EQ(copy.DatabaseName(), "store");
  EXPECT_EQ(copy.DataDictionary(), dict);
  // Freeing the dictionary clears the designer's reference to it.
  delete dict;
  EXPECT_EQ(designer.DataSettings().DataDictionary(), nullptr);
  // Both classes can be found by name in the class registry.
  EXPECT_NE(GetClass("TppDesigner"), nullptr);
  EXPECT_NE(GetClass("TppReportExplorer"), nullptr);
  // A bit far past the set's members is refused with EPropertyError.
  EXPECT_THROW(SetPropValue(designer, "ShowComponents", TValue(1LL << 40)), EPropertyError);
}

class DesignSession : public DesignTest {};
// Each DesignSession test runs once for SQLite and once for PostgreSQL, each time on the store
// tables made in DesignTest::SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, DesignSession,
                         ::testing::Values(testing::TEngine::Sqlite, testing::TEngine::Postgres),
                         testing::EngineName);

// Two reports go into folder 1 and one is opened through the explorer. Inside the designer window,
// the callback reads the caption, changes it, saves and closes with mrOk.
TEST_P(DesignSession, ChangedLabelIsSavedBackToTheStore) {
  StoreReport(Gbk("销售月报"), 1, "Before");
  StoreReport("Other", 1, "Untouched");
  // The language is set before the open and checked after it, which shows that loading the
  // template does not reset it.
  report_->SetLanguage(TppLanguage::lgCustom);
  std::string seen_before;
  ui_->OnShow(kDesignerWindow, [&](TForm& f) {
    auto& form = static_cast<TppDesignerForm&>(f);
    TppLabel* label = testing::FindLabel(form.Report(), "lblTitle");
    ASSERT_NE(label, nullptr);
    seen_before = label->Caption();
    label->SetCaption(Gbk("之后"));
    // Save comes before the modal result is set, so the event log holds exactly one load-end
    // followed by one save-start.
    form.Save();
    form.SetModalResult(mrOk);
  });
  ASSERT_TRUE(explorer_->Open(Gbk("销售月报"), 1));
  EXPECT_EQ(seen_before, "Before");
  EXPECT_EQ(log_.Events, (std::vector<std::string>{"load-end", "save-start"}));
  EXPECT_EQ(report_->Language(), TppLanguage::lgCustom);

  // Read back through a fresh report from the store.
  TppReport check(nullptr);
  check.SetName("rptReport");
  // A separate report reads the row back by name through the item pipeline, so the check does not
  // depend on the designer's copy in memory.
  check.Template().DatabaseSettings().SetDataPipeline(item_pipeline_);
  check.Template().DatabaseSettings().SetNameField("Name");
  check.Template().DatabaseSettings().SetTemplateField("Template");
  check.Template().DatabaseSettings().SetName(Gbk("销售月报"));
  check.Template().LoadFromDatabase();
  ASSERT_NE(testing::FindLabel(check, "lblTitle"), nullptr);
  EXPECT_EQ(testing::FindLabel(check, "lblTitle")->Caption(), Gbk("之后"));
  // Loading "Other" into the same report shows that the save touched only the opened row.
  check.Template().DatabaseSettings().SetName("Other");
  check.Template().LoadFromDatabase();
  EXPECT_EQ(testing::FindLabel(check, "lblTitle")->Caption(), "Untouched");
  // Rows come back in insert order. StoreReport leaves Modified null, so only the row saved
  // through the designer (index 0) has a value.
  EXPECT_EQ(Column("select Modified from rbItem order by ItemId", "Modified")[1], "<null>");
  EXPECT_NE(Column("select Modified from rbItem order by ItemId", "Modified")[0], "<null>");
}

TEST_P(DesignSession, OneNameInTwoFoldersIsTwoReports) {
  // Stored first in folder 1, so a lookup by name alone would reach that row.
  StoreReport("Sales", 1, "Folder one");
  StoreReport("Sales", 2, "Folder two");
  std::string seen;
  ui_->OnShow(kDesignerWindow, [&](TForm& f) {
    auto& form = static_cast<TppDesignerForm&>(f);
    TppLabel* label = testing::FindLabel(form.Report(), "lblTitle");
    ASSERT_NE(label, nullptr);
    seen = label->Caption();
    label->SetCaption("Saved in two");
    form.Save();
    form.SetModalResult(mrOk);
  });
  // Opening in folder 2 must load the row from folder 2 and save back to that row only, so the
  // first row still holds "Folder one".
  ASSERT_TRUE(explorer_->Open("Sales", 2));
  EXPECT_EQ(seen, "Folder two");
  // The layouts are stored as ASCII text, so each caption is checked as a substring of its row's
  // Template.
  const auto captions = Column("select Template from rbItem order by ItemId", "Template");
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_NE(captions[0].find("Folder one"), std::string::npos);
  EXPECT_NE(captions[1].find("Saved in two"), std::string::npos);
}

TEST_P(DesignSession, SaveThatTheStoreRefusesPassesOutOfTheWindow) {
  StoreReport("Sales", 1, "Before");
  ui_->OnShow(kDesignerWindow, [&](TForm& f) {
    auto& form = static_cast<TppDesignerForm&>(f);
    // Pointing the template field at a column the table lacks makes Save fail inside the window.
    form.Report().Template().DatabaseSettings().SetTemplateField("NoSuchColumn");
    form.Save();
  });
  // The failure leaves Open as an exception, the designer window is closed afterwards, and the
  // stored layout still holds "Before".
  EXPECT_THROW(explorer_->Open("Sales", 1), Exception);
  EXPECT_FALSE(designer_->Form().Showing());
  EXPECT_EQ(
      Column("select Template from rbItem", "Template")[0].find("Before") != std::string::npos,
      true);
}

}  // namespace
}  // namespace zorv
