// SPDX-License-Identifier: Apache-2.0
// ZorvUser_PrintDBGrid_A: a host's grid printed as a generated table in the preview.
//
// The whole call runs inside the manager object's transaction bracket, which is always rolled
// back: the preview may run the host's handlers, and nothing they do in the store is kept.
// Nothing is caught here: a failure leaves the call after the rollback.
#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/method.h"
#include "gridreport/grid_layout.h"
#include "library/manager_object.h"
#include "manager/zorv_user.h"
#include "report/report.h"
#include "zorv/zorv_mgr.h"

namespace zorv::gridreport {

namespace {

void PrintGrid(manager::TZorvUser& manager, const TGridPrintRequest* request) {
  if (request == nullptr) throw Exception(N_("No grid print request was given"));
  TppReport& report = *manager.ReportObj();
  // The manager keeps the pipeline alive for the preview and any printing from it, and frees it
  // when the next grid print or template load replaces it.
  manager.AdoptGridPipeline(BuildGridLayout(report, manager, *request));
  TppBDEPipeline* pipeline = manager.GridPipeline();

  // A name no stored report has: the item query reads nothing while the table prints.
  manager.SetItemName("abc_None");
  manager.OpenDatabase();

  report.SetDataPipeline(pipeline);
  report.SetOnPreviewFormCreate(MethodOf<&manager::TZorvUser::PreviewFormCreate>(&manager));
  manager.SetOnPrintEnd(request->OnPrintEnd);
  report.SetDeviceType(kDeviceScreen);
  report.SetAfterPrint(manager.OnPrintEnd());
  report.Print();
}

}  // namespace

}  // namespace zorv::gridreport

ZORV_EXPORT void ZorvUser_PrintDBGrid_A(zorv::TGridPrintRequest* Request) {
  zorv::manager::TZorvUser* manager = zorv::library::ManagerObject();
  if (manager == nullptr) return;
  manager->StartWork();
  try {
    zorv::gridreport::PrintGrid(*manager, Request);
  } catch (...) {
    // A failing rollback raises its own error, which then replaces this one.
    manager->RollbackWork();
    throw;
  }
  manager->RollbackWork();
}
