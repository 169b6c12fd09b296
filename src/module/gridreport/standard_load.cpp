// SPDX-License-Identifier: Apache-2.0
// ZorvUser_Std_Load and ZorvUser_Std_AfterLoad.
//
// The two exports meet through the manager object's StdLoadPending flag: the load sets it, and
// the first handler call while it is set does its work and clears it.
#include <exception>
#include <string>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "gridreport/column_texts.h"
#include "library/manager_object.h"
#include "manager/zorv_user.h"
#include "report/design/language_table.h"
#include "report/report.h"
#include "ui/ui_driver.h"
#include "zorv/zorv_mgr.h"

namespace zorv::gridreport {

namespace {

// What the user is shown of a failure the standard load does not pass to the host.
std::string FailureText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return N_("An unknown error occurred");
  }
}

// The host's handler is installed for one call only: it is emptied however the call ends, even
// when the rollback of a failed save raises.
class TAfterRptLoadScope {
 public:
  TAfterRptLoadScope(manager::TZorvUser& manager, TNotifyEvent handler) : manager_(manager) {
    manager_.SetAfterRptLoad(handler);
  }
  ~TAfterRptLoadScope() { manager_.SetAfterRptLoad({}); }
  TAfterRptLoadScope(const TAfterRptLoadScope&) = delete;
  TAfterRptLoadScope& operator=(const TAfterRptLoadScope&) = delete;

 private:
  manager::TZorvUser& manager_;
};

void StandardLoad(manager::TZorvUser& manager, const std::string& name, int folder_id,
                  bool save_back, TNotifyEvent on_loaded) {
  const TppReport* report = manager.ReportObj();
  const TMessageLocaleScope language(
      LanguageLocale(report != nullptr ? report->Language() : TppLanguage::lgEnglish));
  manager.SetItemName(name);
  manager.OpenDatabase();
  if (save_back) manager.StartWork();
  TAfterRptLoadScope handler(manager, on_loaded);
  bool saved = false;
  std::exception_ptr failure;
  try {
    manager.SetStdLoadPending(true);
    // The load shows its own failures; only a report that loaded is saved back, so a missing
    // or broken one never overwrites what the store holds under that name.
    if (manager.LoadReport(name, folder_id) && save_back) {
      manager.ReportObj()->Template().SaveToDatabase();
      manager.CommitWork();
      saved = true;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // One rollback for every way the work was not committed: a rollback that fails has shown
  // its message and leaves the function.
  if (save_back && !saved) manager.RollbackWork();
  // The host hears nothing of a failure; the user is told, since the layout is then not saved.
  if (failure) {
    const std::string text = FailureText(failure);
    ShowMessage(save_back ? Format(N_("The report was not saved: %s"), text.c_str()) : text);
  }
}

}  // namespace

}  // namespace zorv::gridreport

ZORV_EXPORT void ZorvUser_Std_AfterLoad(void* Grid, zorv::TObject* /*Sender*/) {
  zorv::manager::TZorvUser* manager = zorv::library::ManagerObject();
  if (manager == nullptr || !manager->StdLoadPending()) return;
  // The load's turn is used up even when it fails here: a later call must not lay columns
  // into whatever report is loaded by then.
  manager->SetStdLoadPending(false);
  if (Grid == nullptr) throw zorv::Exception(N_("No grid was given to lay into the loaded report"));
  const auto& grid = *static_cast<const zorv::TCustomDBGrid*>(Grid);
  if (!zorv::gridreport::LayGridColumns(*manager->ReportObj(), *manager, grid)) {
    zorv::ShowMessage(zorv::gridreport::kNoDetailBandMessage);
  }
}

ZORV_EXPORT void ZorvUser_Std_Load(const char* ReportName, int32_t FolderId, bool SaveBack,
                                   zorv::TNotifyEvent OnLoaded) {
  zorv::manager::TZorvUser* manager = zorv::library::ManagerObject();
  if (manager == nullptr) return;
  zorv::gridreport::StandardLoad(*manager, ReportName != nullptr ? ReportName : "", FolderId,
                                 SaveBack, OnLoaded);
}
