// ZorvUser_Std_Load and ZorvUser_Std_AfterLoad.
//
// The two exports meet through the manager object's StdLoadPending flag: the load sets it, and
// the first handler call while it is set does its work and clears it.
#include <exception>
#include <string>

#include "core/exception.h"
#include "gridreport/column_texts.h"
#include "library/manager_object.h"
#include "manager/zorv_user.h"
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
    return "An unknown error occurred";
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
  manager.SetItemName(name);
  manager.OpenDatabase();
  if (save_back) manager.StartWork();
  TAfterRptLoadScope handler(manager, on_loaded);
  try {
    manager.SetStdLoadPending(true);
    // The load shows its own failures; only a report that loaded is saved back, so a missing
    // or broken one never overwrites what the store holds under that name.
    const bool loaded = manager.LoadReport(name, folder_id);
    if (save_back) {
      if (loaded) {
        manager.ReportObj()->Template().SaveToDatabase();
        manager.CommitWork();
      } else {
        manager.RollbackWork();
      }
    }
  } catch (...) {
    // The host hears nothing of it; the user is told, since the layout is then not saved.
    const std::exception_ptr failure = std::current_exception();
    if (save_back) manager.RollbackWork();
    const std::string text = FailureText(failure);
    ShowMessage(save_back ? "The report was not saved: " + text : text);
  }
}

}  // namespace

}  // namespace zorv::gridreport

ZORV_EXPORT void ZorvUser_Std_AfterLoad(void* Grid, zorv::TObject* /*Sender*/) {
  zorv::manager::TZorvUser* manager = zorv::library::ManagerObject();
  if (manager == nullptr || !manager->StdLoadPending()) return;
  if (Grid == nullptr) throw zorv::Exception("No grid was given to lay into the loaded report");
  manager->SetStdLoadPending(false);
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
