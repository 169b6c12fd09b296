// SPDX-License-Identifier: Apache-2.0
// The handlers the report operations place on the report and its template: what runs when a
// layout has loaded, when the preview window has been made and when a save begins.
#include "core/message_catalog.h"
#include "core/method.h"
#include "manager/zorv_user.h"
#include "report/dataview/data_pipeline.h"
#include "report/dataview/query_data_view.h"
#include "report/design/designer.h"
#include "report/design/designer_form.h"
#include "report/design/report_explorer.h"
#include "report/devices/preview_form.h"
#include "report/report.h"
#include "ui/form.h"

namespace zorv::manager {

namespace {

TppDesigner& ExplorerDesigner(const TppReportExplorer& explorer) {
  TppDesigner* designer = explorer.Designer();
  if (designer == nullptr) throw EInvalidOperation(N_("The report explorer has no designer"));
  return *designer;
}

}  // namespace

void TZorvUser::RunLoadEnd(TObject* sender) {
  // Only the report's own pipeline: views feeding detail queries or subreports keep their SQL.
  TppReport* report = ExplorerDesigner(*explorer_).Report();
  TppDataPipeline* pipeline = report != nullptr ? report->DataPipeline() : nullptr;
  auto* view = pipeline != nullptr ? ObjectAs<TdaQueryDataView>(pipeline->DataView()) : nullptr;
  if (!last_and_sql_.empty() && view != nullptr) {
    view->SetAfterCreateSQL(MethodOf<&TZorvUser::AfterCreateSqlMerge>(this));
  }
  report_obj_->SetOnPreviewFormCreate(MethodOf<&TZorvUser::PreviewFormCreate>(this));
  CallNotify(on_load_end_preview_, sender);
  CallNotify(after_rpt_load_, sender);
  report_obj_->SetAfterPrint(on_print_end_);
}

void TZorvUser::DesignLoadEnd(TObject* sender) {
  TppDesigner& designer = ExplorerDesigner(*explorer_);
  designer.Form().tbsReport().SetVisible(true);
  designer.Form().tshData().SetTabVisible(true);
  designer.SetRAPInterface(TppRAPInterfaceOptions{TppRAPInterfaceOption::riDialog,
                                                  TppRAPInterfaceOption::riNotebookTab});
  CallNotify(after_rpt_load_, sender);
  report_obj_->SetAfterPrint(on_print_end_);
}

void TZorvUser::LayoutLoadEnd(TObject* sender) {
  TppDesigner& designer = ExplorerDesigner(*explorer_);
  designer.Form().tshData().SetTabVisible(false);
  designer.SetRAPInterface(TppRAPInterfaceOptions{});
  CallNotify(after_rpt_load_, sender);
  report_obj_->SetAfterPrint(on_print_end_);
}

void TZorvUser::ForceAsciiFormat(TObject* /*sender*/) {
  report_obj_->Template().SetFormat(TppFormatType::ftASCII);
}

void TZorvUser::PreviewFormCreate(TObject* /*sender*/) {
  TppPreviewForm* form = report_obj_->PreviewForm();
  if (form == nullptr) return;  // fired with no window made: nothing to shape
  form->SetWindowState(TWindowState::wsMaximized);
  form->Viewer().SetZoomSetting(TppZoomSettingType::zs100Percent);
}

}  // namespace zorv::manager
