// SPDX-License-Identifier: Apache-2.0
// TZorvUser: the manager object. It binds the report platform to the report store in the
// host's database: it owns a report, a designer, an explorer, a data dictionary and, for each
// of the four store tables, a data set, a data source and a pipeline, built and wired in its
// constructor with fixed names. It connects and brackets transactions (connection_bracket.cpp),
// runs the report operations (commands/report_operations.cpp) and carries the hooks placed on
// every loaded report (commands/load_hooks.cpp, commands/sql_merge_hook.cpp).
//
// Operations catch nothing: what the platform raises passes to the caller; the exports catch
// by their own rules. One instance per process (library/manager_object.h), used from the
// host's UI thread only.
#pragma once

#include <memory>
#include <string>

#include "core/component.h"
#include "core/method.h"

namespace zorv {
class TppReport;
class TppDesigner;
class TppReportExplorer;
class TppBDEPipeline;
class TppDataDictionary;
class TTable;
class TQuery;
class TDataSource;
class TdaSQL;
class TStrings;
}  // namespace zorv

namespace zorv::manager {

// The store tables' default names.
inline constexpr const char* kDefaultFolderTable = "rbFolder";
inline constexpr const char* kDefaultItemTable = "rbItem";
inline constexpr const char* kDefaultDictMainTable = "rbTable";
inline constexpr const char* kDefaultDictDetlTable = "rbField";

class TZorvUser : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  explicit TZorvUser(TComponent* owner);
  ~TZorvUser() override;

  // Published properties (platform text).
  TppReport* ReportObj() const { return report_obj_; }
  void SetReportObj(TppReport* report) { report_obj_ = report; }
  const std::string& DatabaseName() const { return database_name_; }
  // Closes the four store data sets and names the database on them, the dictionary and the
  // designer. Opens nothing.
  void SetDatabaseName(const std::string& value);
  const std::string& FolderTblName() const { return folder_tbl_name_; }
  void SetFolderTblName(const std::string& value);
  // The item query reads this table (quoted as an identifier) from the next OpenDatabase on.
  const std::string& ItemTblName() const { return item_tbl_name_; }
  void SetItemTblName(const std::string& value);
  const std::string& DictMainTblName() const { return dict_main_tbl_name_; }
  void SetDictMainTblName(const std::string& value);
  const std::string& DictDetlTblName() const { return dict_detl_tbl_name_; }
  void SetDictDetlTblName(const std::string& value);
  // The host's extra condition, merged into the WHERE clause of previewed and printed reports.
  const std::string& LastAndSql() const { return last_and_sql_; }
  void SetLastAndSql(std::string value) { last_and_sql_ = std::move(value); }
  bool UseDictionary() const { return use_dictionary_; }
  void SetUseDictionary(bool value);
  TNotifyEvent OnLoadEnd_Preview() const { return on_load_end_preview_; }
  void SetOnLoadEnd_Preview(TNotifyEvent e) { on_load_end_preview_ = e; }
  TNotifyEvent AfterRptLoad() const { return after_rpt_load_; }
  void SetAfterRptLoad(TNotifyEvent e) { after_rpt_load_ = e; }

  // Owned components.
  TppReportExplorer* Explorer() const { return explorer_; }
  TppDesigner* Designer() const { return designer_; }
  TppBDEPipeline* FolderPipeline() const { return folder_pipeline_; }
  TppBDEPipeline* ItemPipeline() const { return item_pipeline_; }
  TTable* FolderTable() const { return folder_table_; }
  TDataSource* FolderSource() const { return folder_source_; }
  TQuery* ItemQuery() const { return item_query_; }
  TDataSource* ItemSource() const { return item_source_; }
  TppDataDictionary* DataDictionary() const { return data_dictionary_; }
  TppBDEPipeline* DictMainPipeline() const { return dict_main_pipeline_; }
  TTable* DictMainTable() const { return dict_main_table_; }
  TDataSource* DictMainSource() const { return dict_main_source_; }
  TppBDEPipeline* DictDetlPipeline() const { return dict_detl_pipeline_; }
  TTable* DictDetlTable() const { return dict_detl_table_; }
  TDataSource* DictDetlSource() const { return dict_detl_source_; }

  // The report the next command works on; filters the item query at the next OpenDatabase.
  const std::string& ItemName() const { return item_name_; }
  void SetItemName(std::string name) { item_name_ = std::move(name); }
  bool StdLoadPending() const { return std_load_pending_; }
  void SetStdLoadPending(bool v) { std_load_pending_ = v; }
  // The host's print-end handler, copied into the report's AfterPrint by the commands.
  TNotifyEvent OnPrintEnd() const { return on_print_end_; }
  void SetOnPrintEnd(TNotifyEvent e) { on_print_end_ = e; }
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string v) { user_name_ = std::move(v); }
  // Kept only to log in; never shown or written anywhere.
  const std::string& Password() const { return password_; }
  void SetPassword(std::string v) { password_ = std::move(v); }

  // The data pipeline of the last grid print: owned by no component; the manager object
  // keeps it alive while the report may use it and frees it when the next grid print or
  // template load replaces it, or with itself.
  TppBDEPipeline* GridPipeline() const { return grid_pipeline_.get(); }
  void AdoptGridPipeline(std::unique_ptr<TppBDEPipeline> pipeline);
  void ReleaseGridPipeline();

  // Connection and transaction bracket.
  // Finds or creates the connection named DatabaseName, opens it, chooses the isolation and
  // opens the four store data sets (the item query for ItemName). True, or raises.
  bool OpenDatabase();
  // Starts a transaction on the connection when there is one and none is active.
  void StartWork();
  // Commit / roll back the active transaction; with no connection registered under
  // DatabaseName, show "Can not find database" / "Can not Rollback" and raise Exception with
  // that text, a NUL, "DBMSName=" and the database name.
  void CommitWork();
  void RollbackWork();

  // Report operations: hooks first, then the explorer by name; an Exception the explorer
  // raises is shown in a message box and ends there.
  void PreviewReport(const std::string& name, int folder_id);
  void DesignReport(const std::string& name, int folder_id);
  void LayoutReport(const std::string& name, int folder_id);
  void ExploreReports();
  // Opens the report in the designer with the host's AfterRptLoad as the load-end handler.
  // True when the report was loaded without a failure.
  bool LoadReport(const std::string& name, int folder_id);
  void PrintReport(const std::string& name, int folder_id);
  // Prints on the printer of the report's own setup, with no dialog. When the load fails
  // nothing is printed.
  void DirectPrintReport(const std::string& name, int folder_id);

  // Hooks, notify-event shaped; Sender is the report.
  void RunLoadEnd(TObject* sender);
  void DesignLoadEnd(TObject* sender);
  void LayoutLoadEnd(TObject* sender);
  void ForceAsciiFormat(TObject* sender);
  void PreviewFormCreate(TObject* sender);
  // The report query's generated text: merges LastAndSql; raises when it cannot be placed.
  void AfterCreateSqlMerge(TdaSQL* daSQL, TStrings* aSQL);

 private:
  std::string database_name_;
  std::string folder_tbl_name_;
  std::string item_tbl_name_;
  std::string dict_main_tbl_name_;
  std::string dict_detl_tbl_name_;
  TppReportExplorer* explorer_ = nullptr;
  TppDesigner* designer_ = nullptr;
  TppReport* report_obj_ = nullptr;
  TppBDEPipeline* folder_pipeline_ = nullptr;
  TppBDEPipeline* item_pipeline_ = nullptr;
  TTable* folder_table_ = nullptr;
  TDataSource* folder_source_ = nullptr;
  TQuery* item_query_ = nullptr;
  TDataSource* item_source_ = nullptr;
  TppDataDictionary* data_dictionary_ = nullptr;
  TppBDEPipeline* dict_main_pipeline_ = nullptr;
  TTable* dict_main_table_ = nullptr;
  TDataSource* dict_main_source_ = nullptr;
  TppBDEPipeline* dict_detl_pipeline_ = nullptr;
  TTable* dict_detl_table_ = nullptr;
  TDataSource* dict_detl_source_ = nullptr;
  bool use_dictionary_ = false;
  std::string last_and_sql_;
  TNotifyEvent on_load_end_preview_;
  TNotifyEvent after_rpt_load_;
  std::string item_name_;
  bool std_load_pending_ = false;
  TNotifyEvent on_print_end_;
  std::string user_name_;
  std::string password_;
  std::unique_ptr<TppBDEPipeline> grid_pipeline_;
};

}  // namespace zorv::manager
