// SPDX-License-Identifier: Apache-2.0
// TppReportExplorer: the report store's browser and its by-name operations. It works on the
// folder table (through FolderPipeline) and the item table (through ItemPipeline), and on the
// report of its Designer.
//
// Two checks precede the by-name operations:
// - the ready check: on first use the explorer binds to its designer's report, validates its
//   settings (when ValidateSettings) and takes over the template's database settings (the item
//   pipeline, the name and template columns). While validation fails, it fails again on every
//   call; once it has passed it is not repeated.
// - the exists check: the item pipeline holds an item of the report kind (ItemType 1) with
//   that name (exactly) in that folder.
// When a check fails the operation returns at once, does nothing and shows nothing; why the
// settings did not validate is kept in LastValidationError().
//
// An owned component. Designer and the pipelines are references, cleared when freed; the
// pipelines must be TppBDEPipelines (a data set is what the window writes through).
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "report/design/explorer_field_names.h"
#include "ui/ui_driver.h"

namespace zorv {

class TppDesigner;
class TppDataPipeline;
class TppReport;
class TDataSet;
class TppExplorerForm;

// The ItemType of a report in the item table.
inline constexpr int kReportItemType = 1;

// Where a window opens: as designed, where the system puts it, or centred on the screen, the
// desktop or the main window.
enum class TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter };
// The values' names in their order ("poDesigned", ...), as templates write them.
ZORV_API const std::vector<std::string>& PositionNames();

// The report store's browser and its by-name operations, over the folder and item tables, for
// the report of its Designer. An operation whose ready check (ReadyCheck) or exists check
// (ItemExists) fails returns false at once, having done and shown nothing.
class ZORV_API TppReportExplorer : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Freed by owner unless freed first (no owner: by the caller).
  explicit TppReportExplorer(TComponent* owner);
  ~TppReportExplorer() override;

  // The designer whose report the explorer loads and opens. Not owned; cleared when freed.
  // Setting it makes the next operation bind again (the ready check runs anew).
  TppDesigner* Designer() const { return designer_; }
  void SetDesigner(TppDesigner* d);
  // The pipelines over the folder and the item table: TppBDEPipelines, whose data sets the
  // window writes through. Not owned; cleared when freed.
  TppDataPipeline* FolderPipeline() const { return folder_pipeline_; }
  void SetFolderPipeline(TppDataPipeline* p);
  TppDataPipeline* ItemPipeline() const { return item_pipeline_; }
  void SetItemPipeline(TppDataPipeline* p);
  // Where the window is to open; default poScreenCenter. Stored with the explorer; the window
  // is not placed by it.
  TPosition FormPosition() const { return form_position_; }
  void SetFormPosition(TPosition v) { form_position_ = v; }
  // Whether Execute shows the window modally (the default) or modelessly.
  bool ModalForm() const { return modal_form_; }
  void SetModalForm(bool v) { modal_form_ = v; }
  // Whether the ready check opens both data sets and checks the columns FolderFieldNames and
  // ItemFieldNames name; default true. Off, it asks only for a designer with a report.
  bool ValidateSettings() const { return validate_settings_; }
  void SetValidateSettings(bool v) { validate_settings_ = v; }
  // The column names of the two tables; owned by the explorer.
  TppFolderFieldNames& FolderFieldNames() { return folder_field_names_; }
  const TppFolderFieldNames& FolderFieldNames() const { return folder_field_names_; }
  TppItemFieldNames& ItemFieldNames() { return item_field_names_; }
  const TppItemFieldNames& ItemFieldNames() const { return item_field_names_; }

  // The checks (see above). ReadyCheck also reports why it failed in LastValidationError.
  bool ReadyCheck();
  bool ItemExists(const std::string& name, int folder_id);
  const std::string& LastValidationError() const { return last_validation_error_; }
  // The report bound by the ready check, or null before it passed.
  TppReport* Report() const { return report_; }
  // The folder the window and the by-name loads last worked in (-1 before any).
  int CurrentFolderId() const { return current_folder_id_; }
  void SetCurrentFolderId(int id) { current_folder_id_ = id; }

  // Operations. Failures of the load, the designer and printing pass out.
  // Validates; then shows the explorer window (modally while ModalForm, else through Show)
  // and returns when it is closed. Returns false when the settings did not validate.
  bool Execute();
  // Ready check; makes the folder current; loads the template named name from the item table
  // into the report (firing its load-end event). Returns false when the check failed; a name
  // the item table does not hold raises the template's load failure.
  bool LoadReport(const std::string& name, int folder_id);
  // Ready check, exists check, load, then the designer shown modally.
  bool Open(const std::string& name, int folder_id);
  // Ready check, exists check, load, DeviceType "Printer", the report's ordinary print.
  bool Print(const std::string& name, int folder_id);
  // Ready check, exists check, load, DeviceType "Screen", the report's ordinary print.
  bool PrintPreview(const std::string& name, int folder_id);

  // The window model; valid while the explorer lives.
  TppExplorerForm& Form();

  // The data sets under the pipelines; EInvalidOperation naming the pipeline when it has none.
  TDataSet& FolderDataSet() const;
  TDataSet& ItemDataSet() const;
  // Points the template's database settings at the item table (and SaveTo at the database).
  void TakeOverDatabaseSettings();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Why the settings are not usable, or empty.
  std::string Validate();
  bool ReadyAndExists(const std::string& name, int folder_id);

  TppDesigner* designer_ = nullptr;
  TppDataPipeline* folder_pipeline_ = nullptr;
  TppDataPipeline* item_pipeline_ = nullptr;
  TPosition form_position_ = TPosition::poScreenCenter;
  bool modal_form_ = true;
  bool validate_settings_ = true;
  TppFolderFieldNames folder_field_names_;
  TppItemFieldNames item_field_names_;
  bool initialized_ = false;
  TppReport* report_ = nullptr;
  std::string last_validation_error_;
  int current_folder_id_ = -1;
  TppExplorerForm* form_ = nullptr;
};

}  // namespace zorv
