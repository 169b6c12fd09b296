// SPDX-License-Identifier: Apache-2.0
// The report explorer over a real store: the ready check and the exists check in front of the
// by-name operations, the window a scripted user acts in (folders and reports written with
// their keys read back, reports opened and previewed through the load hooks), and failures
// raised inside the window reaching the caller.
#include <gtest/gtest.h>

#include "design_fixture.h"
#include "report/design/language_table.h"
#include "ui/print_dialog.h"

namespace zorv {
namespace {

using testing::DesignTest;
using testing::Gbk;

class Explorer : public DesignTest {};
// Each Explorer test runs once for each engine, on fresh store tables from DesignTest::SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, Explorer,
                         ::testing::Values(testing::TEngine::Sqlite, testing::TEngine::Postgres),
                         testing::EngineName);

TEST_P(Explorer, DefaultsAreTheStoreColumns) {
  EXPECT_TRUE(explorer_->ModalForm());
  // With the fixture's wiring the settings validate, and the field names default to the store's
  // own column names.
  EXPECT_TRUE(explorer_->ValidateSettings());
  const TppItemFieldNames& i = explorer_->ItemFieldNames();
  EXPECT_EQ(std::vector<std::string>({i.ItemId, i.FolderId, i.Name, i.ItemType, i.Size, i.Modified,
                                      i.Deleted, i.Template}),
            std::vector<std::string>({"ItemId", "FolderId", "Name", "ItemType", "Size", "Modified",
                                      "Deleted", "Template"}));
  const TppFolderFieldNames& f = explorer_->FolderFieldNames();
  EXPECT_EQ(std::vector<std::string>({f.FolderId, f.Name, f.ParentId}),
            std::vector<std::string>({"FolderId", "Name", "ParentId"}));
  // FormPosition is set through the property system by the enum's ordinal, and 3 must read back as
  // poDesktopCenter.
  SetPropValue(*explorer_, "FormPosition", TValue(3LL));
  EXPECT_EQ(explorer_->FormPosition(), TPosition::poDesktopCenter);
}

TEST_P(Explorer, ReadyCheckTakesOverTheTemplateSettings) {
  report_->Template().DatabaseSettings().SetNameField("Wrong");
  report_->Template().SetSaveTo(TppSaveToType::stFile);
  EXPECT_EQ(explorer_->Report(), nullptr);
  // Report() is null until ReadyCheck, which takes the designer's report. It then overwrites that
  // template's pipeline, name field and template field, so "Wrong" is replaced by "Name".
  ASSERT_TRUE(explorer_->ReadyCheck());
  EXPECT_EQ(explorer_->Report(), report_);
  const TppTemplateDatabaseSettings& s = report_->Template().DatabaseSettings();
  EXPECT_EQ(s.DataPipeline(), item_pipeline_);
  EXPECT_EQ(s.NameField(), "Name");
  EXPECT_EQ(s.TemplateField(), "Template");
}

TEST_P(Explorer, SettingsThatDoNotValidateOpenNothingEveryTime) {
  StoreReport("Sales", 1, "x");
  struct TCase {
    const char* What;
    std::function<void()> Break;
    std::function<void()> Mend;
    // This text must appear in LastValidationError, which shows the reason names the broken part.
    const char* Names;  // in the reason
  };
  const TCase cases[] = {
      {"no designer", [&] { explorer_->SetDesigner(nullptr); },
       [&] { explorer_->SetDesigner(designer_); }, "designer"},
      {"no item pipeline", [&] { explorer_->SetItemPipeline(nullptr); },
       [&] { explorer_->SetItemPipeline(item_pipeline_); }, "item"},
      {"an item column the table lacks", [&] { explorer_->ItemFieldNames().Template = "Layout"; },
       [&] { explorer_->ItemFieldNames().Template = "Template"; }, "Layout"},
      {"a folder column the table lacks",
       [&] { explorer_->FolderFieldNames().ParentId = "Parent"; },
       [&] { explorer_->FolderFieldNames().ParentId = "ParentId"; }, "Parent"},
      {"a folder table that is not there",
       [&] {
         // The table is closed before the rename, so the check meets the missing table name.
         folders_->Close();
         folders_->SetTableName("rbNoFolder");
       },
       [&] { folders_->SetTableName("rbFolder"); }, "rbNoFolder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    c.Break();
    // Every by-name entry point returns false on both rounds, so validation runs again on each
    // call instead of a result being kept from the first one.
    for (int round = 0; round < 2; ++round) {
      EXPECT_FALSE(explorer_->Execute());
      EXPECT_FALSE(explorer_->Open("Sales", 1));
      EXPECT_FALSE(explorer_->PrintPreview("Sales", 1));
      EXPECT_FALSE(explorer_->Print("Sales", 1));
      EXPECT_FALSE(explorer_->LoadReport("Sales", 1));
      EXPECT_NE(explorer_->LastValidationError().find(c.Names), std::string::npos)
          << explorer_->LastValidationError();
    }
    // When validation fails, no window is shown, no message is posted and no load hook runs.
    EXPECT_TRUE(ui_->ShownWindows().empty());
    EXPECT_TRUE(ui_->Messages().empty());
    EXPECT_TRUE(log_.Events.empty());
    c.Mend();
  }
  // Mended, the next call validates again and passes.
  EXPECT_TRUE(explorer_->Execute());
  EXPECT_EQ(ui_->ShownWindows(), std::vector<std::string>{kExplorerWindow});
}

TEST_P(Explorer, ExistsCheckWantsThatNameOfTheReportKindInThatFolder) {
  StoreReport("Sales", 2, "in folder 2");
  StoreReport("Stock", 1, "a folder item", 2);  // not of the report kind
  // A match needs the exact name, the same folder and the report item type. A lowercase "sales"
  // and the type-2 "Stock" row both fail.
  EXPECT_TRUE(explorer_->ItemExists("Sales", 2));
  EXPECT_FALSE(explorer_->ItemExists("Sales", 1));
  EXPECT_FALSE(explorer_->ItemExists("sales", 2));
  EXPECT_FALSE(explorer_->ItemExists("Stock", 1));
  // Repeating the refusals shows that a failed exists check leaves nothing behind: no window, no
  // load hook and no current folder.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(explorer_->Open("Sales", 1));
    EXPECT_FALSE(explorer_->PrintPreview("Sales", 1));
    EXPECT_FALSE(explorer_->Print("Stock", 1));
  }
  EXPECT_TRUE(ui_->ShownWindows().empty());
  EXPECT_TRUE(log_.Events.empty());
  // CurrentFolderId stays at -1 until an open succeeds, and then it holds that open's folder.
  EXPECT_EQ(explorer_->CurrentFolderId(), -1);
  ASSERT_TRUE(explorer_->Open("Sales", 2));
  EXPECT_EQ(explorer_->CurrentFolderId(), 2);
  EXPECT_EQ(ui_->ShownWindows(), std::vector<std::string>{kDesignerWindow});
}

TEST_P(Explorer, LoadByNameOfAMissingReportRaisesNamingIt) {
  try {
    // LoadReport on a missing name raises ETemplateLoadError, whose message names the report, and
    // no load-end hook fires.
    explorer_->LoadReport("Ghost", 1);
    FAIL() << "no failure";
  } catch (const ETemplateLoadError& e) {
    EXPECT_NE(e.Message().find("Ghost"), std::string::npos) << e.Message();
  }
  EXPECT_TRUE(log_.Events.empty());
}

TEST_P(Explorer, PrintAndPreviewSetTheDeviceAndPrintAsTheReportDoes) {
  StoreReport("Sales", 1, "x");
  // The print dialog is cancelled, yet Print still returns true. Each call sets the report's
  // device type, and each load fires load-end once.
  ui_->OnShow(kPrintDialogWindow, [](TForm& f) { f.SetModalResult(mrCancel); });
  ASSERT_TRUE(explorer_->Print("Sales", 1));
  EXPECT_EQ(report_->DeviceType(), kDevicePrinter);
  ASSERT_TRUE(explorer_->PrintPreview("Sales", 1));
  EXPECT_EQ(report_->DeviceType(), kDeviceScreen);
  EXPECT_EQ(ui_->ShownWindows(), (std::vector<std::string>{kPrintDialogWindow, kPreviewWindow}));
  EXPECT_EQ(log_.Count("load-end"), 2);
}

TEST_P(Explorer, WindowActionsWriteRowsWithKeysReadBack) {
  report_->SetLanguage(TppLanguage::lgCustom);
  int sales = 0, archive = 0, old = 0, monthly = 0, daily = 0;
  ui_->OnShow(kExplorerWindow, [&](TForm& f) {
    auto& w = static_cast<TppExplorerForm&>(f);
    EXPECT_EQ(w.Caption(), Gbk("报表浏览器"));
    // One window session creates folders and reports and then renames and moves some of them. The
    // keys returned by the Add calls must match the keys later read from the tables.
    sales = w.AddFolder(kTopFolderParent, Gbk("销售"));
    archive = w.AddFolder(kTopFolderParent, "Archive");
    old = w.AddFolder(sales, "Old");
    monthly = w.AddReport(sales, Gbk("月报"));
    daily = w.AddReport(sales, "Daily");
    w.RenameFolder(old, "Older");
    w.MoveFolder(old, archive);
    w.RenameReport(daily, "Daily sales");
    w.MoveReport(daily, old);
    f.SetModalResult(mrOk);
  });
  ASSERT_TRUE(explorer_->Execute());
  EXPECT_GT(sales, 0);
  // Folder keys rise in creation order, so ordering by key lists sales, archive and old.
  EXPECT_EQ(Column("select FolderId from rbFolder order by FolderId", "FolderId"),
            (std::vector<std::string>{std::to_string(sales), std::to_string(archive),
                                      std::to_string(old)}));
  EXPECT_EQ(Column("select Name from rbFolder order by FolderId", "Name"),
            (std::vector<std::string>{Gbk("销售"), "Archive", "Older"}));
  // kTopFolderParent is stored as -1, and after its move "Older" has archive as its parent.
  EXPECT_EQ(Column("select ParentId from rbFolder order by FolderId", "ParentId"),
            (std::vector<std::string>{"-1", "-1", std::to_string(archive)}));
  EXPECT_EQ(Column("select ItemId from rbItem order by ItemId", "ItemId"),
            (std::vector<std::string>{std::to_string(monthly), std::to_string(daily)}));
  EXPECT_EQ(Column("select Name from rbItem order by ItemId", "Name"),
            (std::vector<std::string>{Gbk("月报"), "Daily sales"}));
  EXPECT_EQ(Column("select FolderId from rbItem order by ItemId", "FolderId"),
            (std::vector<std::string>{std::to_string(sales), std::to_string(old)}));
  // Reports added in the window are written with ItemType 1.
  EXPECT_EQ(Column("select ItemType from rbItem order by ItemId", "ItemType"),
            (std::vector<std::string>{"1", "1"}));
  // A new report holds a layout that loads, and its size.
  EXPECT_TRUE(explorer_->LoadReport(Gbk("月报"), sales));
  EXPECT_EQ(
      Column("select Size from rbItem order by ItemId", "Size")[0],
      std::to_string(Column("select Template from rbItem order by ItemId", "Template")[0].size()));

  // Deleting a folder takes what is below it; the rest stays.
  ui_->OnShow(kExplorerWindow, [&](TForm& f) {
    auto& w = static_cast<TppExplorerForm&>(f);
    // Deleting archive also removes "Older" and the report moved into it. With monthly deleted as
    // well, only the sales folder and no items remain.
    w.DeleteFolder(archive);
    w.DeleteReport(monthly);
  });
  ASSERT_TRUE(explorer_->Execute());
  EXPECT_EQ(Column("select Name from rbFolder order by FolderId", "Name"),
            std::vector<std::string>{Gbk("销售")});
  EXPECT_TRUE(Column("select Name from rbItem", "Name").empty());
}

TEST_P(Explorer, RefusedActionsWriteNothing) {
  int a = 0, b = 0, child = 0, report = 0;
  ui_->OnShow(kExplorerWindow, [&](TForm& f) {
    auto& w = static_cast<TppExplorerForm&>(f);
    a = w.AddFolder(kTopFolderParent, "A");
    b = w.AddFolder(kTopFolderParent, "B");
    child = w.AddFolder(a, "Child");
    report = w.AddReport(a, "R");
    w.AddReport(b, "R");
  });
  ASSERT_TRUE(explorer_->Execute());
  // Both tables are snapshotted through string concatenation, which works on both engines, so
  // every refused case can be shown to write nothing.
  const std::vector<std::string> folders_before =
      Column("select Name || ':' || ParentId as X from rbFolder order by FolderId", "X");
  const std::vector<std::string> items_before =
      Column("select Name || ':' || FolderId as X from rbItem order by ItemId", "X");

  struct TCase {
    const char* What;
    std::function<void(TppExplorerForm&)> Act;
    const char* Message;
  };
  // Each case must fail with exactly this English text. A single space counts as no name.
  const TCase cases[] = {
      {"empty folder name", [&](TppExplorerForm& w) { w.AddFolder(a, " "); },
       "A folder needs a name"},
      {"taken folder name", [&](TppExplorerForm& w) { w.AddFolder(kTopFolderParent, "B"); },
       "A folder named 'B' already exists here"},
      {"rename onto a sibling", [&](TppExplorerForm& w) { w.RenameFolder(b, "A"); },
       "A folder named 'A' already exists here"},
      {"move under itself", [&](TppExplorerForm& w) { w.MoveFolder(a, child); },
       "The folder 'A' cannot be moved into itself"},
      {"missing parent", [&](TppExplorerForm& w) { w.AddFolder(9999, "X"); },
       "There is no folder with the key 9999"},
      {"taken report name", [&](TppExplorerForm& w) { w.AddReport(a, "R"); },
       "A report named 'R' already exists in this folder"},
      {"move onto a namesake", [&](TppExplorerForm& w) { w.MoveReport(report, b); },
       "A report named 'R' already exists in this folder"},
      {"missing report", [&](TppExplorerForm& w) { w.DeleteReport(9999); },
       "There is no report with the key 9999"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each refused action leaves Execute as an exception, and the explorer window is closed
    // afterwards.
    ui_->OnShow(kExplorerWindow, [&](TForm& f) { c.Act(static_cast<TppExplorerForm&>(f)); });
    try {
      explorer_->Execute();
      ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_FALSE(explorer_->Form().Showing());
  }
  EXPECT_EQ(Column("select Name || ':' || ParentId as X from rbFolder order by FolderId", "X"),
            folders_before);
  EXPECT_EQ(Column("select Name || ':' || FolderId as X from rbItem order by ItemId", "X"),
            items_before);
  // The messages follow the report's language.
  report_->SetLanguage(TppLanguage::lgCustom);
  ui_->OnShow(kExplorerWindow,
              [&](TForm& f) { static_cast<TppExplorerForm&>(f).AddFolder(kTopFolderParent, ""); });
  try {
    explorer_->Execute();
    ADD_FAILURE() << "no failure";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), Gbk("文件夹必须有名称"));
  }
}

TEST_P(Explorer, OpenAndPreviewFromTheWindowRunTheLoadHooks) {
  StoreReport("Sales", 1, "x");
  std::vector<std::string> inside;
  ui_->OnShow(kExplorerWindow, [&](TForm& f) {
    auto& w = static_cast<TppExplorerForm&>(f);
    // OpenReport and PreviewReport take the folder before the name, the reverse of the explorer's
    // by-name calls. Folder 2 holds no "Sales", so no window opens and load-end fires only twice.
    EXPECT_TRUE(w.OpenReport(1, "Sales"));
    EXPECT_TRUE(w.PreviewReport(1, "Sales"));
    EXPECT_FALSE(w.OpenReport(2, "Sales"));
    inside = ui_->ShownWindows();
  });
  ASSERT_TRUE(explorer_->Execute());
  EXPECT_EQ(inside, (std::vector<std::string>{kExplorerWindow, kDesignerWindow, kPreviewWindow}));
  EXPECT_EQ(log_.Count("load-end"), 2);
}

TEST_P(Explorer, FailureRaisedInsideTheWindowReachesTheCaller) {
  StoreReport("Sales", 1, "x");
  // Raised by the user's own action, and raised by a load hook of a report opened there.
  ui_->OnShow(kExplorerWindow, [](TForm&) { throw EInvalidOperation("user action failed"); });
  try {
    explorer_->Execute();
    ADD_FAILURE() << "no failure";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "user action failed");
  }
  EXPECT_FALSE(explorer_->Form().Showing());

  struct THook {
    void LoadEnd(TObject*) { throw Exception("hook refused the report"); }
  } hook;
  // This hook throws at load-end, so the report fails to open inside the window and the designer
  // window never shows.
  report_->Template().SetOnLoadEnd(MethodOf<&THook::LoadEnd>(&hook));
  int added = 0;
  ui_->OnShow(kExplorerWindow, [&](TForm& f) {
    auto& w = static_cast<TppExplorerForm&>(f);
    added = w.AddFolder(kTopFolderParent, "Kept");
    w.OpenReport(1, "Sales");
  });
  EXPECT_THROW(explorer_->Execute(), Exception);
  // Only the two explorer windows were shown. The folder added before the failure is still in the
  // table, and Execute works again afterwards.
  EXPECT_EQ(ui_->ShownWindows(), (std::vector<std::string>{kExplorerWindow, kExplorerWindow}));
  // What was written before the failure is the caller's to commit or roll back.
  EXPECT_EQ(Column("select FolderId from rbFolder", "FolderId"),
            std::vector<std::string>{std::to_string(added)});
  // The window opens again after a failure.
  EXPECT_TRUE(explorer_->Execute());
}

TEST(LanguageTable, EveryTextInBothLanguagesAndValuesTakenAsTheyAre) {
  // Every text id up to ltCount must exist in both languages, be non-empty, and differ between
  // them.
  for (int i = 0; i < static_cast<int>(TppLanguageText::ltCount); ++i) {
    auto id = static_cast<TppLanguageText>(i);
    EXPECT_FALSE(LanguageText(TppLanguage::lgEnglish, id).empty());
    EXPECT_FALSE(LanguageText(TppLanguage::lgCustom, id).empty());
    EXPECT_NE(LanguageText(TppLanguage::lgEnglish, id), LanguageText(TppLanguage::lgCustom, id));
  }
  EXPECT_EQ(LanguageText(TppLanguage::lgCustom, TppLanguageText::ltDataTab), Gbk("资料"));
  // The argument is put in exactly as given, so "%s%n" is not read as a format string.
  EXPECT_EQ(LanguageMessage(TppLanguage::lgEnglish, TppLanguageText::ltFolderExists, "%s%n"),
            "A folder named '%s%n' already exists here");
  // ltCount is one past the last text, and asking for it raises EConvertError.
  EXPECT_THROW(LanguageText(TppLanguage::lgEnglish, TppLanguageText::ltCount), EConvertError);
}

}  // namespace
}  // namespace zorv
