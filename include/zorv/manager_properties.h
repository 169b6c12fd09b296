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

class TManagerProperties {
 public:
  // Raises Exception when manager is null (no _Zorv_Init yet, or after _Zorv_End).
  explicit TManagerProperties(TComponent* manager) : manager_(Require(manager)) {}

  TppReport* ReportObj() const {
    return ObjectAs<TppReport>(ValueAsObject(GetPropValue(*manager_, "ReportObj")));
  }
  std::string DatabaseName() const { return String("DatabaseName"); }
  std::string FolderTblName() const { return String("FolderTblName"); }
  void SetFolderTblName(std::string_view v) { SetString("FolderTblName", v); }
  std::string ItemTblName() const { return String("ItemTblName"); }
  void SetItemTblName(std::string_view v) { SetString("ItemTblName", v); }
  std::string DictMainTblName() const { return String("DictMainTblName"); }
  void SetDictMainTblName(std::string_view v) { SetString("DictMainTblName", v); }
  std::string DictDetlTblName() const { return String("DictDetlTblName"); }
  void SetDictDetlTblName(std::string_view v) { SetString("DictDetlTblName", v); }
  std::string LastAndSql() const { return String("LastAndSql"); }
  void SetLastAndSql(std::string_view v) { SetString("LastAndSql", v); }
  bool UseDictionary() const { return ValueAsBoolean(GetPropValue(*manager_, "UseDictionary")); }
  void SetUseDictionary(bool v) { SetPropValue(*manager_, "UseDictionary", TValue(v)); }
  TNotifyEvent OnLoadEnd_Preview() const { return Method("OnLoadEnd_Preview"); }
  void SetOnLoadEnd_Preview(TNotifyEvent e) { SetPropValue(*manager_, "OnLoadEnd_Preview", e); }
  TNotifyEvent AfterRptLoad() const { return Method("AfterRptLoad"); }
  void SetAfterRptLoad(TNotifyEvent e) { SetPropValue(*manager_, "AfterRptLoad", e); }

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
