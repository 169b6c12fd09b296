// SPDX-License-Identifier: Apache-2.0
// The manager object's construction, destruction and property setters.
#include "manager/zorv_user.h"

#include "core/prop_helpers.h"
#include "data/data_source.h"
#include "data/query.h"
#include "data/table.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/data_dictionary.h"
#include "report/design/designer.h"
#include "report/design/report_explorer.h"
#include "report/report.h"

namespace zorv::manager {

namespace {

// Built once, on first call, and handed to ZORV_IMPLEMENT_CLASS below. Each entry pairs a stored
// name with the getter and setter shown here, so a value that goes through this table goes through
// the same setters a caller uses, such as SetDatabaseName with its closing of the data sets.
const std::vector<TPropInfo>& ZorvUserProps() {
  using T = TZorvUser;
  // No property declares a default: the stored form of a manager object writes every value.
  using props::NoDefault;
  static const std::vector<TPropInfo> props = {
      NoDefault(props::Ref<T, TppReport>("ReportObj", &T::ReportObj, &T::SetReportObj)),
      NoDefault(props::String<T>("DatabaseName", &T::DatabaseName, &T::SetDatabaseName)),
      NoDefault(props::String<T>("FolderTblName", &T::FolderTblName, &T::SetFolderTblName)),
      NoDefault(props::String<T>("ItemTblName", &T::ItemTblName, &T::SetItemTblName)),
      NoDefault(props::String<T>("DictMainTblName", &T::DictMainTblName, &T::SetDictMainTblName)),
      NoDefault(props::String<T>("DictDetlTblName", &T::DictDetlTblName, &T::SetDictDetlTblName)),
      NoDefault(props::String<T>("LastAndSql", &T::LastAndSql, &T::SetLastAndSql)),
      NoDefault(props::Bool<T>("UseDictionary", &T::UseDictionary, &T::SetUseDictionary, false)),
      props::Method<T>("OnLoadEnd_Preview", &T::OnLoadEnd_Preview, &T::SetOnLoadEnd_Preview),
      props::Method<T>("AfterRptLoad", &T::AfterRptLoad, &T::SetAfterRptLoad),
  };
  return props;
}

// A table, its source and a hidden pipeline over it.
TppBDEPipeline* MakePipeline(TComponent* owner, TDataSource* source, const char* name,
                             const char* user_name) {
  // The pipeline is owned by owner and hidden. It takes a component name only when one is given,
  // while the user name is always set.
  auto* pipeline = new TppBDEPipeline(owner);
  pipeline->SetDataSource(source);
  if (name != nullptr) pipeline->SetName(name);
  pipeline->SetVisible(false);
  pipeline->SetUserName(user_name);
  return pipeline;
}

// The source is owned by owner and takes a component name only when one is given; the dictionary
// sources pass none.
TDataSource* MakeSource(TComponent* owner, TDataSet* data_set, const char* name) {
  auto* source = new TDataSource(owner);
  source->SetDataSet(data_set);
  if (name != nullptr) source->SetName(name);
  return source;
}

}  // namespace

// Registers TZorvUser as a TComponent class whose properties are those of ZorvUserProps.
ZORV_IMPLEMENT_CLASS(TZorvUser, TComponent, nullptr, &ZorvUserProps)

TZorvUser::TZorvUser(TComponent* owner) : TComponent(owner) {
  // The default table names come first because the tables made below copy them with SetTableName.
  folder_tbl_name_ = kDefaultFolderTable;
  item_tbl_name_ = kDefaultItemTable;
  dict_main_tbl_name_ = kDefaultDictMainTable;
  dict_detl_tbl_name_ = kDefaultDictDetlTable;

  dict_main_table_ = new TTable(this);
  dict_main_table_->SetDatabaseName(database_name_);
  dict_main_table_->SetTableName(dict_main_tbl_name_);
  dict_main_source_ = MakeSource(this, dict_main_table_, nullptr);
  dict_main_pipeline_ = MakePipeline(this, dict_main_source_, "plDictMain", "DictMain");

  dict_detl_table_ = new TTable(this);
  dict_detl_table_->SetDatabaseName(database_name_);
  dict_detl_table_->SetTableName(dict_detl_tbl_name_);
  dict_detl_source_ = MakeSource(this, dict_detl_table_, nullptr);
  dict_detl_pipeline_ = MakePipeline(this, dict_detl_source_, "plDictDetl", "DictDetl");

  // The dictionary reads its tables through the main pipeline and their fields through the detail
  // pipeline, with name validation off for both.
  data_dictionary_ = new TppDataDictionary(this);
  data_dictionary_->BuilderSettings().SetDatabaseName(database_name_);
  data_dictionary_->SetFieldPipeline(dict_detl_pipeline_);
  data_dictionary_->SetName("DataDict");
  data_dictionary_->SetTablePipeline(dict_main_pipeline_);
  data_dictionary_->SetValidateFieldNames(false);
  data_dictionary_->SetValidateTableNames(false);

  // The report keeps its templates in the store as ASCII text, in the Name and Template fields of
  // the rows the item pipeline (wired below) reads.
  report_obj_ = new TppReport(this);
  report_obj_->SetAutoStop(false);
  report_obj_->SetLanguage(TppLanguage::lgCustom);
  report_obj_->SetName("rptReport");
  report_obj_->Template().DatabaseSettings().SetNameField("Name");
  report_obj_->Template().DatabaseSettings().SetTemplateField("Template");
  report_obj_->Template().SetFormat(TppFormatType::ftASCII);
  report_obj_->Template().SetSaveTo(TppSaveToType::stDatabase);
  report_obj_->SetUserName("Report");

  folder_table_ = new TTable(this);
  folder_table_->SetDatabaseName(database_name_);
  folder_table_->SetTableName(folder_tbl_name_);
  folder_table_->SetName("tblFolder");
  folder_source_ = MakeSource(this, folder_table_, "dtsFolder");
  folder_pipeline_ = MakePipeline(this, folder_source_, "plFolder", "plFolder");

  // The query gets no statement here; OpenDatabase writes it from the item table name and item
  // name each time it runs. RequestLive asks for an editable result.
  item_query_ = new TQuery(this);
  item_query_->SetDatabaseName(database_name_);
  item_query_->SetName("tblItem");
  item_query_->SetRequestLive(true);
  item_source_ = MakeSource(this, item_query_, "dtsItem");
  item_pipeline_ = MakePipeline(this, item_source_, "plItem", "plItem");

  // This has to wait until the item pipeline exists, which is why it is not with the report's
  // other settings above.
  report_obj_->Template().DatabaseSettings().SetDataPipeline(item_pipeline_);

  // The designer shows its default components plus the two chart kinds, and works on this object's
  // report and dictionary.
  designer_ = new TppDesigner(this);
  designer_->SetAllowDataSettingsChange(true);
  designer_->SetShowComponents(
      designer_->ShowComponents() +
      TppShowComponents{TppShowComponent::scTeeChart, TppShowComponent::scDBTeeChart});
  designer_->DataSettings().SetAllowEditSQL(true);
  designer_->DataSettings().SetDatabaseName(database_name_);
  designer_->DataSettings().SetDataDictionary(data_dictionary_);
  designer_->DataSettings().SetUseDataDictionary(true);
  designer_->SetName("rptDesigner");
  designer_->SetReport(report_obj_);

  // The explorer browses folders and items through the two pipelines and opens reports in the
  // designer given here.
  explorer_ = new TppReportExplorer(this);
  explorer_->SetDesigner(designer_);
  explorer_->SetFolderPipeline(folder_pipeline_);
  explorer_->SetFormPosition(TPosition::poDesktopCenter);
  explorer_->SetItemPipeline(item_pipeline_);
  explorer_->SetName("rptExplorer");
}

// The grid pipeline is freed while the report still exists, so that freeing it can clear the
// report's references to it.
TZorvUser::~TZorvUser() {
  // Each component leaves this object's list as it is freed, so the inherited destructor
  // frees only what is left (a connection OpenDatabase created).
  ReleaseGridPipeline();
  // The explorer, which holds the designer, goes first, and then the designer, which holds the
  // report.
  delete explorer_;
  delete designer_;
  delete report_obj_;
  delete folder_pipeline_;
  delete item_pipeline_;
  delete folder_table_;
  delete folder_source_;
  delete item_query_;
  delete item_source_;
  delete data_dictionary_;
  delete dict_main_table_;
  delete dict_main_source_;
  delete dict_main_pipeline_;
  delete dict_detl_table_;
  delete dict_detl_source_;
  delete dict_detl_pipeline_;
}

// Every data set is closed before it gets the new name; none is reopened here, because
// OpenDatabase reopens them with the new name.
void TZorvUser::SetDatabaseName(const std::string& value) {
  folder_table_->Close();
  item_query_->Close();
  dict_main_table_->Close();
  dict_detl_table_->Close();
  database_name_ = value;
  folder_table_->SetDatabaseName(value);
  item_query_->SetDatabaseName(value);
  dict_main_table_->SetDatabaseName(value);
  dict_detl_table_->SetDatabaseName(value);
  data_dictionary_->BuilderSettings().SetDatabaseName(value);
  designer_->DataSettings().SetDatabaseName(value);
}

// The table is closed first and then renamed, so it reopens on the new table the next time it is
// opened.
void TZorvUser::SetFolderTblName(const std::string& value) {
  folder_tbl_name_ = value;
  folder_table_->Close();
  folder_table_->SetTableName(value);
}

// Only the query is closed: the name is read by OpenDatabase when it writes the next statement.
void TZorvUser::SetItemTblName(const std::string& value) {
  item_tbl_name_ = value;
  item_query_->Close();
}

void TZorvUser::SetDictMainTblName(const std::string& value) {
  dict_main_tbl_name_ = value;
  dict_main_table_->Close();
  dict_main_table_->SetTableName(value);
}

void TZorvUser::SetDictDetlTblName(const std::string& value) {
  dict_detl_tbl_name_ = value;
  dict_detl_table_->Close();
  dict_detl_table_->SetTableName(value);
}

// Keeps the stored flag and the designer's setting in step.
void TZorvUser::SetUseDictionary(bool value) {
  use_dictionary_ = value;
  designer_->DataSettings().SetUseDataDictionary(value);
}

// Any earlier pipeline, for example one from a previous grid print, is freed before the new one is
// stored.
void TZorvUser::AdoptGridPipeline(std::unique_ptr<TppBDEPipeline> pipeline) {
  ReleaseGridPipeline();
  grid_pipeline_ = std::move(pipeline);
}

// Resetting an empty pointer does nothing, so the destructor may call this whether or not a grid
// was ever printed.
void TZorvUser::ReleaseGridPipeline() { grid_pipeline_.reset(); }

}  // namespace zorv::manager
