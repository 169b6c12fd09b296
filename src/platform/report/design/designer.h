// SPDX-License-Identifier: Apache-2.0
// TppDesigner: the report designer: which report it designs, what its data workspace may do,
// which component kinds its palette offers and how the code workspace is offered, and its
// window (TppDesignerForm), shown modally through the UI driver.
//
// An owned component. It owns its window model, which lives as long as the designer so that
// settings written before the window shows (by a template's load-end handler: tbsReport,
// the data tab's TabVisible) are what the window shows. Report and the data dictionary are
// references, cleared when those are freed.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/set.h"
#include "ui/ui_driver.h"

namespace zorv {

class TppReport;
class TppDataDictionary;
class TppDesignerForm;

// The component kinds a designer's palette can offer.
enum class TppShowComponent {
  scLabel,
  scMemo,
  scRichText,
  scSystemVariable,
  scVariable,
  scImage,
  scShape,
  scLine,
  scBarCode,
  scCheckBox,
  scRegion,
  scSubReport,
  scCrossTab,
  scDBText,
  scDBMemo,
  scDBRichText,
  scDBCalc,
  scDBImage,
  scDBBarCode,
  scDBCheckBox,
  scTeeChart,
  scDBTeeChart,
};
// A set of kinds, as ShowComponents holds it.
using TppShowComponents = TSet<TppShowComponent>;
// The kinds' names in their order ("scLabel", "scMemo", ...), as templates write them.
ZORV_API const std::vector<std::string>& ShowComponentNames();
// Every kind.
ZORV_API TppShowComponents AllShowComponents();
// Whether the page engine draws components of that kind. The palette may offer kinds it does
// not draw (rich texts, check boxes): such a component keeps its place and settings in the
// layout and is saved with it, but prints nothing.
ZORV_API bool IsDrawableComponent(TppShowComponent kind);

// How the code workspace is offered: riNotebookTab as a page of the designer's window,
// riDialog as a dialog.
enum class TppRAPInterfaceOption { riDialog, riNotebookTab };
// The ways a designer offers the code workspace (TppDesigner::RAPInterface).
using TppRAPInterfaceOptions = TSet<TppRAPInterfaceOption>;
// "riDialog", "riNotebookTab", in that order.
ZORV_API const std::vector<std::string>& RAPInterfaceOptionNames();

// What the data workspace may do. A value-like persistent owned by its designer.
class ZORV_API TppDesignerDataSettings : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // watcher: the designer, told when the data dictionary is freed so that it clears the
  // reference; with none (the default) nothing does.
  explicit TppDesignerDataSettings(TComponent* watcher = nullptr) : watcher_(watcher) {}

  // Whether the data workspace lets the user write a query's SQL as text. Default false.
  bool AllowEditSQL() const { return allow_edit_sql_; }
  void SetAllowEditSQL(bool v) { allow_edit_sql_ = v; }
  // The database whose tables the data workspace offers (without a data dictionary) and that
  // a new query data view reads from. Empty by default: no tables to choose from.
  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string v) { database_name_ = std::move(v); }
  // Not owned; cleared when freed.
  TppDataDictionary* DataDictionary() const { return data_dictionary_; }
  void SetDataDictionary(TppDataDictionary* d);
  // Whether the data workspace offers the tables and fields of DataDictionary, under its
  // aliases, instead of the database's; no effect without a dictionary. Default false.
  bool UseDataDictionary() const { return use_data_dictionary_; }
  void SetUseDataDictionary(bool v) { use_data_dictionary_ = v; }

  void Assign(const TPersistent& source) override;

 private:
  friend class TppDesigner;
  TComponent* watcher_;
  bool allow_edit_sql_ = false;
  std::string database_name_;
  TppDataDictionary* data_dictionary_ = nullptr;
  bool use_data_dictionary_ = false;
};

// The report designer: the report it designs, what its palette and data workspace offer, how
// it offers the code workspace, and its window (Form), shown modally by ShowModal.
class ZORV_API TppDesigner : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Freed by owner unless freed first (no owner: by the caller). Makes the window model.
  explicit TppDesigner(TComponent* owner);
  ~TppDesigner() override;

  // Not owned; cleared when the report is freed.
  TppReport* Report() const { return report_; }
  void SetReport(TppReport* report);
  // Whether the user may change DataSettings while designing. Default false. Stored with the
  // designer; the designer's window does not consult it.
  bool AllowDataSettingsChange() const { return allow_data_settings_change_; }
  void SetAllowDataSettingsChange(bool v) { allow_data_settings_change_ = v; }
  // Default: every kind but the two chart kinds.
  TppShowComponents ShowComponents() const { return show_components_; }
  void SetShowComponents(TppShowComponents v) { show_components_ = v; }
  // What the data workspace may do and reads from; owned by the designer.
  TppDesignerDataSettings& DataSettings() { return data_settings_; }
  const TppDesignerDataSettings& DataSettings() const { return data_settings_; }
  // riNotebookTab: the code workspace is a page of the window; riDialog: it is also offered
  // as a dialog. Default both; empty hides the code workspace entirely.
  TppRAPInterfaceOptions RAPInterface() const { return rap_interface_; }
  void SetRAPInterface(TppRAPInterfaceOptions v) { rap_interface_ = v; }

  // The window model, its captions in the report's language and the calc tab following
  // RAPInterface. Owned by the designer.
  TppDesignerForm& Form();

  // Shows the window modally through the application's UI driver and returns its modal
  // result. EInvalidOperation when no report is assigned. What the user's actions raise
  // passes out.
  TModalResult ShowModal();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppReport* report_ = nullptr;
  bool allow_data_settings_change_ = false;
  TppShowComponents show_components_;
  TppDesignerDataSettings data_settings_;
  TppRAPInterfaceOptions rap_interface_{TppRAPInterfaceOption::riDialog,
                                        TppRAPInterfaceOption::riNotebookTab};
  TppDesignerForm* form_;
};

}  // namespace zorv
