// SPDX-License-Identifier: Apache-2.0
// A report store (rbFolder, rbItem) on SQLite or PostgreSQL, wired as the manager object wires
// it: a folder table, a live item query, their pipelines, a report, a designer and an explorer.
// A scripted UI driver plays the user for the length of each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "core/method.h"
#include "data/data_source.h"
#include "data/engine_fixture.h"
#include "data/query.h"
#include "data/table.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/design/designer.h"
#include "report/design/designer_form.h"
#include "report/design/explorer_form.h"
#include "report/design/report_explorer.h"
#include "report/label.h"
#include "report/report.h"
#include "ui/scripted_ui_driver.h"

namespace zorv::testing {

// Counts the template's events, as the manager's load hooks would see them.
struct TDesignEventLog {
  std::vector<std::string> Events;
  void LoadEnd(TObject*) { Events.push_back("load-end"); }
  void SaveStart(TObject*) { Events.push_back("save-start"); }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : Events) n += x == e ? 1 : 0;
    return n;
  }
};

// The label of that name in the report's bands, or null.
inline TppLabel* FindLabel(TppReport& r, const std::string& name) {
  for (int b = 0; b < r.BandCount(); ++b) {
    TppBand* band = r.Bands(b);
    for (int i = 0; i < band->ObjectCount(); ++i) {
      auto* l = ObjectAs<TppLabel>(band->Objects(i));
      if (l != nullptr && SameText(l->Name(), name)) return l;
    }
  }
  return nullptr;
}

class DesignTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CreateStoreTables();
    owner_ = std::make_unique<TComponent>(nullptr);
    folders_ = new TTable(owner_.get());
    folders_->SetDatabaseName("testdb");
    folders_->SetTableName("rbFolder");
    auto* fs = new TDataSource(owner_.get());
    fs->SetDataSet(folders_);
    folder_pipeline_ = new TppBDEPipeline(owner_.get());
    folder_pipeline_->SetName("plFolder");
    folder_pipeline_->SetDataSource(fs);
    items_ = new TQuery(owner_.get());
    items_->SetName("tblItem");
    items_->SetDatabaseName("testdb");
    items_->SetRequestLive(true);
    items_->SQL().Add("select * from rbItem");
    auto* is = new TDataSource(owner_.get());
    is->SetDataSet(items_);
    item_pipeline_ = new TppBDEPipeline(owner_.get());
    item_pipeline_->SetName("plItem");
    item_pipeline_->SetDataSource(is);
    report_ = new TppReport(owner_.get());
    report_->SetName("rptReport");
    report_->Template().SetFormat(TppFormatType::ftASCII);
    report_->Template().SetSaveTo(TppSaveToType::stDatabase);
    report_->Template().SetOnLoadEnd(MethodOf<&TDesignEventLog::LoadEnd>(&log_));
    report_->Template().SetOnSaveStart(MethodOf<&TDesignEventLog::SaveStart>(&log_));
    designer_ = new TppDesigner(owner_.get());
    designer_->SetName("rptDesigner");
    designer_->SetReport(report_);
    explorer_ = new TppReportExplorer(owner_.get());
    explorer_->SetName("rptExplorer");
    explorer_->SetDesigner(designer_);
    explorer_->SetFolderPipeline(folder_pipeline_);
    explorer_->SetItemPipeline(item_pipeline_);
    auto driver = std::make_unique<TScriptedUiDriver>();
    ui_ = driver.get();
    previous_ui_ = Application().SetUiDriver(std::move(driver));
  }

  void TearDown() override {
    if (ui_ != nullptr) Application().SetUiDriver(std::move(previous_ui_));
    owner_.reset();
    EngineTest::TearDown();
  }

  // Stores a report with one title label "lblTitle" of that caption, in folder, as a user of
  // the designer would have saved it.
  void StoreReport(const std::string& name, int folder, const std::string& caption,
                   int item_type = kReportItemType) {
    TppReport r(nullptr);
    r.SetName("rptReport");
    auto* title = new TppTitleBand(&r);
    title->SetName("bndTitle");
    title->SetReport(&r);
    auto* label = new TppLabel(&r);
    label->SetName("lblTitle");
    label->SetCaption(caption);
    label->SetBand(title);
    std::string text = r.Template().LayoutBytes(TppFormatType::ftASCII);
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().Add(
        "insert into rbItem (FolderId, Name, ItemType, Size, Template) values (:F, :N, :T, "
        ":S, :X)");
    q.ParamByName("F").SetAsInteger(folder);
    q.ParamByName("N").SetAsString(name);
    q.ParamByName("T").SetAsInteger(item_type);
    q.ParamByName("S").SetAsInteger(static_cast<int>(text.size()));
    q.ParamByName("X").SetAsString(text);
    q.ExecSQL();
  }

  // One column of every row of a query, as text, in key order.
  std::vector<std::string> Column(const std::string& sql, const std::string& field) {
    TQuery q(nullptr);
    q.SetDatabaseName("testdb");
    q.SQL().Add(sql);
    std::vector<std::string> out;
    for (q.Open(); !q.Eof(); q.Next()) {
      TField& f = q.FieldByName(field);
      out.push_back(f.IsNull() ? "<null>" : f.AsString());
    }
    return out;
  }

  std::unique_ptr<TComponent> owner_;
  TTable* folders_ = nullptr;
  TQuery* items_ = nullptr;
  TppBDEPipeline* folder_pipeline_ = nullptr;
  TppBDEPipeline* item_pipeline_ = nullptr;
  TppReport* report_ = nullptr;
  TppDesigner* designer_ = nullptr;
  TppReportExplorer* explorer_ = nullptr;
  TDesignEventLog log_;
  TScriptedUiDriver* ui_ = nullptr;
  std::unique_ptr<TUiDriver> previous_ui_;
};

}  // namespace zorv::testing
