// SPDX-License-Identifier: Apache-2.0
// The manager object's report operations: each places its hooks, then asks the report
// explorer to do the work by name. What the explorer raises as an Exception is shown to the
// user and ends there; anything else passes on to the command.
#include <memory>

#include "core/exception.h"
#include "core/method.h"
#include "manager/zorv_user.h"
#include "report/design/report_explorer.h"
#include "report/devices/printer_device.h"
#include "report/engine/report_printer.h"
#include "report/report.h"
#include "ui/ui_driver.h"

namespace zorv::manager {

namespace {

// Runs an explorer call; true when it raised nothing.
template <class F>
bool ShowingFailures(F&& call) {
  try {
    call();
    return true;
  } catch (const Exception& e) {
    MessageDlg(e.Message(), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK});
    return false;
  }
}

}  // namespace

void TZorvUser::PreviewReport(const std::string& name, int folder_id) {
  ReleaseGridPipeline();
  report_obj_->Template().SetOnLoadEnd(MethodOf<&TZorvUser::RunLoadEnd>(this));
  ShowingFailures([&] { explorer_->PrintPreview(name, folder_id); });
}

void TZorvUser::PrintReport(const std::string& name, int folder_id) {
  ReleaseGridPipeline();
  report_obj_->Template().SetOnLoadEnd(MethodOf<&TZorvUser::RunLoadEnd>(this));
  ShowingFailures([&] { explorer_->Print(name, folder_id); });
}

void TZorvUser::DirectPrintReport(const std::string& name, int folder_id) {
  ReleaseGridPipeline();
  report_obj_->Template().SetOnLoadEnd(MethodOf<&TZorvUser::RunLoadEnd>(this));
  report_obj_->SetAfterPrint(on_print_end_);
  bool loaded = false;
  ShowingFailures([&] { loaded = explorer_->LoadReport(name, folder_id); });
  // Whatever the report held before a failed load is another document: print nothing.
  if (!loaded) return;

  std::unique_ptr<TppPrinterDevice> device = std::make_unique<TppPrinterDevice>(this);
  device->SetPublisher(&report_obj_->Publisher());
  device->SetPageSetting(TppPageSettingType::psAll);
  device->SetJobTitle(report_obj_->Template().DatabaseSettings().Name());
  device->Printer().Assign(report_obj_->PrinterSetup());
  report_obj_->SetDeviceType(kDevicePrinter);
  PrintToDevices(*report_obj_);
}

void TZorvUser::DesignReport(const std::string& name, int folder_id) {
  ReleaseGridPipeline();
  report_obj_->SetOnPreviewFormCreate(MethodOf<&TZorvUser::PreviewFormCreate>(this));
  report_obj_->Template().SetOnLoadEnd(MethodOf<&TZorvUser::DesignLoadEnd>(this));
  report_obj_->Template().SetOnSaveStart(MethodOf<&TZorvUser::ForceAsciiFormat>(this));
  ShowingFailures([&] { explorer_->Open(name, folder_id); });
}

void TZorvUser::LayoutReport(const std::string& name, int folder_id) {
  ReleaseGridPipeline();
  report_obj_->SetOnPreviewFormCreate(MethodOf<&TZorvUser::PreviewFormCreate>(this));
  report_obj_->Template().SetOnLoadEnd(MethodOf<&TZorvUser::LayoutLoadEnd>(this));
  report_obj_->Template().SetOnSaveStart(MethodOf<&TZorvUser::ForceAsciiFormat>(this));
  ShowingFailures([&] { explorer_->Open(name, folder_id); });
}

void TZorvUser::ExploreReports() {
  ReleaseGridPipeline();
  report_obj_->SetOnPreviewFormCreate(MethodOf<&TZorvUser::PreviewFormCreate>(this));
  report_obj_->Template().SetOnLoadEnd(MethodOf<&TZorvUser::DesignLoadEnd>(this));
  ShowingFailures([&] { explorer_->Execute(); });
}

bool TZorvUser::LoadReport(const std::string& name, int folder_id) {
  ReleaseGridPipeline();
  report_obj_->SetOnPreviewFormCreate(MethodOf<&TZorvUser::PreviewFormCreate>(this));
  report_obj_->Template().SetOnLoadEnd(after_rpt_load_);
  bool opened = false;
  bool clean = ShowingFailures([&] { opened = explorer_->Open(name, folder_id); });
  return opened && clean;
}

}  // namespace zorv::manager
