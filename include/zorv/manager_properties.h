// SPDX-License-Identifier: Apache-2.0
// TManagerProperties: typed access to the manager object's published properties for a host,
// through the runtime's access by name, so the host needs none of the module's code.
//
//   zorv::api::TManagerProperties mgr(api.GetReport());
//   mgr.SetAfterRptLoad(zorv::MakeMethod(&OnLoaded, this));
//   zorv::TppReport* report = mgr.ReportObj();
//
// A wrong property name or kind raises EPropertyError naming it. The object must be the one
// _Zorv_GetReport returned and still valid (see zorv/zorv_mgr.h).
#pragma once

#include <string>
#include <string_view>

#include "core/component.h"
#include "core/exception.h"
#include "core/method.h"
#include "core/properties.h"
#include "report/report.h"

namespace zorv::api {

// The manager object's published properties as typed accessors. A view of the object, cheap
// to copy: it neither owns nor frees it and must not outlive it. A failed command may rebuild
// the object with its defaults: then take _Zorv_GetReport's anew and set the properties (and
// _Zorv_Setup) again. Each call reads or writes the property at once; nothing is cached.
class TManagerProperties {
 public:
  // Raises Exception when manager is null (no _Zorv_Init yet, or after _Zorv_End).
  explicit TManagerProperties(TComponent* manager) : manager_(Require(manager)) {}

  // The report every command loads, runs and prints: owned by the manager object (do not free
  // it) and valid while that object is. The commands replace its OnPreviewFormCreate and
  // AfterPrint and its template's OnLoadEnd and OnSaveStart: rather than set those, a host uses
  // AfterRptLoad and _Zorv_SetEvent_PrintEnd.
  TppReport* ReportObj() const {
    return ObjectAs<TppReport>(ValueAsObject(GetPropValue(*manager_, "ReportObj")));
  }
  // The report store's database as _Zorv_Setup named it: a connection of that name the session
  // knows, or else an alias the next command connects to. Set it through _Zorv_Setup.
  std::string DatabaseName() const { return String("DatabaseName"); }

  // The store's table of the explorer's folders (default "rbFolder").
  std::string FolderTblName() const { return String("FolderTblName"); }
  // Closes the folder table's data set, to be opened under the new name by the next command:
  // a wrong name fails there, not here.
  void SetFolderTblName(std::string_view v) { SetString("FolderTblName", v); }
  // The store's table of reports, a Name and a layout each (default "rbItem"); the report
  // query quotes it as an identifier.
  std::string ItemTblName() const { return String("ItemTblName"); }
  // Closes the report query, which the next command builds on the new name: a wrong name
  // fails there, not here.
  void SetItemTblName(std::string_view v) { SetString("ItemTblName", v); }
  // The store's table of the data dictionary's tables (default "rbTable").
  std::string DictMainTblName() const { return String("DictMainTblName"); }
  // Closes the dictionary's table data set, to be opened under the new name by the next
  // command: a wrong name fails there, not here.
  void SetDictMainTblName(std::string_view v) { SetString("DictMainTblName", v); }
  // The store's table of the data dictionary's fields (default "rbField").
  std::string DictDetlTblName() const { return String("DictDetlTblName"); }
  // Closes the dictionary's field data set, to be opened under the new name by the next
  // command: a wrong name fails there, not here.
  void SetDictDetlTblName(std::string_view v) { SetString("DictDetlTblName", v); }

  // The host's extra condition (SQL, platform text, no leading AND) on the report's own query
  // (not its subreports' or detail queries'): joined as "(own) and (condition)" to its WHERE
  // clause, or added as one, when a previewed or printed report generates its SQL. Empty: no
  // condition. A condition that cannot be placed raises Exception when the query is made, and
  // the report does not run.
  std::string LastAndSql() const { return String("LastAndSql"); }
  // Every command but _Zorv_ExploreReport sets it first from its AndSql argument. A load
  // handler (OnLoadEnd_Preview, AfterRptLoad) may change it for that run only when the
  // command's was not empty: an empty one places no merge on the query.
  void SetLastAndSql(std::string_view v) { SetString("LastAndSql", v); }

  // Whether the designer's data settings use the data dictionary (the two dictionary tables
  // above). Reads false on a new manager object, though its designer starts with the
  // dictionary in use until this is set.
  bool UseDictionary() const { return ValueAsBoolean(GetPropValue(*manager_, "UseDictionary")); }
  // Sets the designer's data settings at once.
  void SetUseDictionary(bool v) { SetPropValue(*manager_, "UseDictionary", TValue(v)); }

  // Called with the report as sender when a report has loaded for preview, print or direct
  // print, after the module's own load hook and before AfterRptLoad; null code: none.
  TNotifyEvent OnLoadEnd_Preview() const { return Method("OnLoadEnd_Preview"); }
  // Kept until set again, for every later command.
  void SetOnLoadEnd_Preview(TNotifyEvent e) { SetPropValue(*manager_, "OnLoadEnd_Preview", e); }

  // Called with the report as sender whenever a report has loaded: for preview, print, direct
  // print, design, layout and from the explorer; null code: none.
  TNotifyEvent AfterRptLoad() const { return Method("AfterRptLoad"); }
  // Kept until set again, except that ZorvUser_Std_Load installs its OnLoaded here for its
  // call and leaves it cleared after: set the host's again after that call.
  void SetAfterRptLoad(TNotifyEvent e) { SetPropValue(*manager_, "AfterRptLoad", e); }

  // The manager object itself, for the runtime's access by name to what is not wrapped here.
  TComponent& Object() const { return *manager_; }

 private:
  static TComponent* Require(TComponent* manager) {
    if (manager == nullptr) throw Exception("There is no manager object: call _Zorv_Init first");
    return manager;
  }
  std::string String(std::string_view name) const {
    return ValueAsString(GetPropValue(*manager_, name));
  }
  void SetString(std::string_view name, std::string_view v) {
    SetPropValue(*manager_, name, TValue(std::string(v)));
  }
  TMethod Method(std::string_view name) const {
    return ValueAsMethod(GetPropValue(*manager_, name));
  }

  TComponent* manager_;
};

}  // namespace zorv::api
