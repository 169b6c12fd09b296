// SPDX-License-Identifier: Apache-2.0

#include "report/design/report_explorer.h"

#include <optional>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "data/data_set.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/field_value.h"
#include "report/design/designer.h"
#include "report/design/explorer_form.h"
#include "report/design/language_table.h"
#include "report/report.h"

namespace zorv {

namespace {

const std::vector<TPropInfo>& ExplorerProps() {
  using E = TppReportExplorer;
  // Built once on first call; the defaults listed (poScreenCenter, true, true) match the members'
  // initial values.
  static const std::vector<TPropInfo> p{
      props::Ref<E, TppDesigner>("Designer", &E::Designer, &E::SetDesigner),
      props::Sub<E, TppFolderFieldNames>("FolderFieldNames", &E::FolderFieldNames),
      props::Ref<E, TppDataPipeline>("FolderPipeline", &E::FolderPipeline, &E::SetFolderPipeline),
      props::Enum<E, TPosition>("FormPosition", PositionNames(), &E::FormPosition,
                                &E::SetFormPosition, TPosition::poScreenCenter),
      props::Sub<E, TppItemFieldNames>("ItemFieldNames", &E::ItemFieldNames),
      props::Ref<E, TppDataPipeline>("ItemPipeline", &E::ItemPipeline, &E::SetItemPipeline),
      props::Bool<E>("ModalForm", &E::ModalForm, &E::SetModalForm, true),
      props::Bool<E>("ValidateSettings", &E::ValidateSettings, &E::SetValidateSettings, true),
  };
  return p;
}

TDataSet* DataSetOf(TppDataPipeline* p) {
  // Only a TppBDEPipeline yields a data set; any other pipeline gives null, which CheckDataSet
  // reports as reaching no data set.
  auto* bde = ObjectAs<TppBDEPipeline>(p);
  return bde != nullptr ? bde->DataSet() : nullptr;
}

// Why the data set under a pipeline cannot serve, or empty.
std::string CheckDataSet(TppDataPipeline* p, const char* role,
                         std::initializer_list<const std::string*> fields) {
  if (p == nullptr) return Format("No %s pipeline is assigned", role);
  TDataSet* ds = DataSetOf(p);
  if (ds == nullptr) {
    return Format("The %s pipeline %s reaches no data set", role, p->Name().c_str());
  }
  try {
    // Validation opens the data set as a side effect; an open failure becomes the returned reason
    // instead of passing out.
    if (!ds->Active()) ds->Open();
  } catch (const Exception& e) {
    return e.Message();
  }
  for (const std::string* f : fields) {
    // Fields are checked in the order listed, and the first failure is the one returned.
    if (f->empty()) return Format("A %s field name is empty", role);
    if (ds->FindField(*f) == nullptr) {
      return Format("The %s data set %s has no field '%s'", role, ds->Describe().c_str(),
                    f->c_str());
    }
  }
  return {};
}

// An integer of a pipeline's current record, or nullopt for null or a non-number.
std::optional<long long> IntValue(const TppFieldValue& v) {
  if (const auto* i = std::get_if<long long>(&v.Value)) return *i;
  // Doubles are truncated, so 1.9 counts as 1; any other kind of value, null included, gives
  // nullopt.
  if (const auto* d = std::get_if<double>(&v.Value)) return static_cast<long long>(*d);
  return std::nullopt;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TppReportExplorer, TComponent, &CreateComponentOf<TppReportExplorer>,
                     &ExplorerProps)

const std::vector<std::string>& PositionNames() {
  // The names are in the declaration order of TPosition's values.
  static const std::vector<std::string> n{"poDesigned", "poDefault", "poScreenCenter",
                                          "poDesktopCenter", "poMainFormCenter"};
  return n;
}

TppReportExplorer::TppReportExplorer(TComponent* owner) : TComponent(owner) {}

TppReportExplorer::~TppReportExplorer() = default;

void TppReportExplorer::SetDesigner(TppDesigner* d) {
  designer_ = d;
  // FreeNotification makes Notification clear designer_ when the designer is freed.
  if (d != nullptr) FreeNotification(d);
  // A new designer may design another report: bind again on next use.
  initialized_ = false;
  // Clearing report_ makes Report() null until the next ready check binds again.
  report_ = nullptr;
}

void TppReportExplorer::SetFolderPipeline(TppDataPipeline* p) {
  folder_pipeline_ = p;
  if (p != nullptr) FreeNotification(p);
}

void TppReportExplorer::SetItemPipeline(TppDataPipeline* p) {
  item_pipeline_ = p;
  if (p != nullptr) FreeNotification(p);
}

void TppReportExplorer::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only removals concern the references kept here.
  if (operation != TOperation::opRemove) return;
  if (component == designer_) designer_ = nullptr;
  if (component == folder_pipeline_) folder_pipeline_ = nullptr;
  if (component == item_pipeline_) item_pipeline_ = nullptr;
  if (component == report_) {
    report_ = nullptr;
    // Losing the report also drops the binding, so the next operation runs the ready check anew.
    initialized_ = false;
  }
  if (component == form_) form_ = nullptr;
}

std::string TppReportExplorer::Validate() {
  // These two checks run even with ValidateSettings off.
  if (designer_ == nullptr) return "No designer is assigned";
  if (designer_->Report() == nullptr) {
    return Format("The designer %s has no report", designer_->Name().c_str());
  }
  if (!validate_settings_) return {};
  const TppFolderFieldNames& f = folder_field_names_;
  // The item table is checked only after the folder table passes, so at most one reason is
  // reported.
  std::string why = CheckDataSet(folder_pipeline_, "folder", {&f.FolderId, &f.Name, &f.ParentId});
  if (!why.empty()) return why;
  const TppItemFieldNames& i = item_field_names_;
  return CheckDataSet(item_pipeline_, "item",
                      {&i.ItemId, &i.FolderId, &i.Name, &i.ItemType, &i.Template});
}

void TppReportExplorer::TakeOverDatabaseSettings() {
  TppReportTemplate& t = report_->Template();
  t.DatabaseSettings().SetDataPipeline(item_pipeline_);
  t.DatabaseSettings().SetNameField(item_field_names_.Name);
  t.DatabaseSettings().SetTemplateField(item_field_names_.Template);
  // With SaveTo at the database, the template's saves go to the item table through the item
  // pipeline.
  t.SetSaveTo(TppSaveToType::stDatabase);
}

bool TppReportExplorer::ReadyCheck() {
  // Once bound, validation is skipped until SetDesigner or the freeing of the report clears the
  // binding.
  if (initialized_ && report_ != nullptr) return true;
  last_validation_error_ = Validate();
  // The reason stays in last_validation_error_ and report_ stays null, so every later call
  // validates again.
  if (!last_validation_error_.empty()) return false;
  report_ = designer_->Report();
  // Registered so that Notification drops the binding when the report is freed.
  FreeNotification(report_);
  TakeOverDatabaseSettings();
  initialized_ = true;
  return true;
}

bool TppReportExplorer::ItemExists(const std::string& name, int folder_id) {
  if (item_pipeline_ == nullptr) return false;
  TppDataPipeline& p = *item_pipeline_;
  if (!p.Active()) p.Open();
  // The whole item table is scanned, leaving the pipeline's cursor on the match or at Eof.
  for (p.First(); !p.Eof(); p.Next()) {
    // Comparing an optional with an int is false for nullopt, so rows with a null or non-numeric
    // type or folder are skipped.
    if (IntValue(p.FieldValue(item_field_names_.ItemType)) != kReportItemType) continue;
    if (IntValue(p.FieldValue(item_field_names_.FolderId)) != folder_id) continue;
    // Exact comparison: the case of the name matters.
    if (p.FieldValue(item_field_names_.Name).AsText() == name) return true;
  }
  return false;
}

bool TppReportExplorer::ReadyAndExists(const std::string& name, int folder_id) {
  return ReadyCheck() && ItemExists(name, folder_id);
}

bool TppReportExplorer::LoadReport(const std::string& name, int folder_id) {
  if (!ReadyCheck()) return false;
  current_folder_id_ = folder_id;
  // Taken over again on every load, not only at binding, so later changes to ItemPipeline or
  // ItemFieldNames reach the template.
  TakeOverDatabaseSettings();
  report_->Template().DatabaseSettings().SetName(name);
  // The report of that name in this folder: the same name may live in another one too.
  report_->Template().DatabaseSettings().SetRowKeys(
      {{item_field_names_.FolderId, folder_id}, {item_field_names_.ItemType, kReportItemType}});
  // The load runs the item query again, to read what the store holds now. Closed first, the
  // query runs once, not rewound and run again: its rows carry every template, some of them
  // many megabytes.
  if (TDataSet* ds = DataSetOf(item_pipeline_)) ds->Close();
  report_->Template().LoadFromDatabase();
  return true;
}

bool TppReportExplorer::Open(const std::string& name, int folder_id) {
  if (!ReadyAndExists(name, folder_id)) return false;
  // Its result is not needed: ReadyAndExists has already run the ready check.
  LoadReport(name, folder_id);
  designer_->ShowModal();
  return true;
}

bool TppReportExplorer::Print(const std::string& name, int folder_id) {
  if (!ReadyAndExists(name, folder_id)) return false;
  LoadReport(name, folder_id);
  // The device type is set before Print, and only it makes Print and PrintPreview differ.
  report_->SetDeviceType(kDevicePrinter);
  report_->Print();
  return true;
}

bool TppReportExplorer::PrintPreview(const std::string& name, int folder_id) {
  if (!ReadyAndExists(name, folder_id)) return false;
  LoadReport(name, folder_id);
  report_->SetDeviceType(kDeviceScreen);
  report_->Print();
  return true;
}

TppExplorerForm& TppReportExplorer::Form() {
  // Made on the first call and reused afterwards; Notification clears form_ when the form is
  // removed.
  if (form_ == nullptr) form_ = new TppExplorerForm(*this);
  return *form_;
}

bool TppReportExplorer::Execute() {
  if (!ReadyCheck()) return false;
  TppExplorerForm& form = Form();
  // The caption is set on every Execute from the language of the currently bound report.
  form.SetCaption(LanguageText(report_->Language(), TppLanguageText::ltExplorerCaption));
  if (modal_form_) {
    Application().UiDriver().ShowModal(form);
  } else {
    Application().UiDriver().Show(form);
  }
  return true;
}

TDataSet& TppReportExplorer::FolderDataSet() const {
  TDataSet* ds = DataSetOf(folder_pipeline_);
  if (ds == nullptr)
    throw EInvalidOperation(N_("The explorer's folder pipeline reaches no data set"));
  // The data set is opened on demand, so a caller always gets an active data set.
  if (!ds->Active()) ds->Open();
  return *ds;
}

TDataSet& TppReportExplorer::ItemDataSet() const {
  TDataSet* ds = DataSetOf(item_pipeline_);
  if (ds == nullptr)
    throw EInvalidOperation(N_("The explorer's item pipeline reaches no data set"));
  // Like FolderDataSet, this throws only when there is no data set; a failure to open passes out.
  if (!ds->Active()) ds->Open();
  return *ds;
}

}  // namespace zorv
