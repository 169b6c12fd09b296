// SPDX-License-Identifier: Apache-2.0

#include "report/design/designer.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_dictionary.h"
#include "report/design/designer_form.h"
#include "report/report.h"

namespace zorv {

namespace {

// Built once, on first call. It lists each stored property with its getter, setter and default,
// for the class registration below.
const std::vector<TPropInfo>& DataSettingsProps() {
  using S = TppDesignerDataSettings;
  static const std::vector<TPropInfo> p{
      props::Bool<S>("AllowEditSQL", &S::AllowEditSQL, &S::SetAllowEditSQL, false),
      props::String<S>("DatabaseName", &S::DatabaseName, &S::SetDatabaseName),
      props::Ref<S, TppDataDictionary>("DataDictionary", &S::DataDictionary, &S::SetDataDictionary),
      props::Bool<S>("UseDataDictionary", &S::UseDataDictionary, &S::SetUseDataDictionary, false),
  };
  return p;
}

const std::vector<TPropInfo>& DesignerProps() {
  using D = TppDesigner;
  // DataSettings is a sub-object with no setter, because the designer owns it. The two sets are
  // stored by name, the name at index i standing for enumerator i.
  static const std::vector<TPropInfo> p{
      props::Bool<D>("AllowDataSettingsChange", &D::AllowDataSettingsChange,
                     &D::SetAllowDataSettingsChange, false),
      props::Sub<D, TppDesignerDataSettings>("DataSettings", &D::DataSettings),
      props::Set<D, TppRAPInterfaceOption>("RAPInterface", RAPInterfaceOptionNames(),
                                           &D::RAPInterface, &D::SetRAPInterface),
      props::Ref<D, TppReport>("Report", &D::Report, &D::SetReport),
      props::Set<D, TppShowComponent>("ShowComponents", ShowComponentNames(), &D::ShowComponents,
                                      &D::SetShowComponents),
  };
  return p;
}

}  // namespace

// Registers the classes by name with their factories and property tables.
ZORV_IMPLEMENT_CLASS(TppDesignerDataSettings, TPersistent, &CreateObjectOf<TppDesignerDataSettings>,
                     &DataSettingsProps)
ZORV_IMPLEMENT_CLASS(TppDesigner, TComponent, &CreateComponentOf<TppDesigner>, &DesignerProps)

const std::vector<std::string>& ShowComponentNames() {
  // Must list the enumerators of TppShowComponent in their order. Palette and the ShowComponents
  // property map index i to enumerator i.
  static const std::vector<std::string> n{
      "scLabel",     "scMemo",       "scRichText", "scSystemVariable", "scVariable", "scImage",
      "scShape",     "scLine",       "scBarCode",  "scCheckBox",       "scRegion",   "scSubReport",
      "scCrossTab",  "scDBText",     "scDBMemo",   "scDBRichText",     "scDBCalc",   "scDBImage",
      "scDBBarCode", "scDBCheckBox", "scTeeChart", "scDBTeeChart",
  };
  return n;
}

TppShowComponents AllShowComponents() {
  // One bit per name. With 22 names the mask is (1 << 22) - 1, bits 0 through 21: every kind.
  return TppShowComponents::FromBits((1ULL << ShowComponentNames().size()) - 1);
}

// The five kinds not listed (rich text, check box, DB rich text, DB calc, DB check box) return
// false.
bool IsDrawableComponent(TppShowComponent kind) {
  switch (kind) {
    case TppShowComponent::scLabel:
    case TppShowComponent::scSystemVariable:
    case TppShowComponent::scVariable:
    case TppShowComponent::scLine:
    case TppShowComponent::scDBText:
    case TppShowComponent::scImage:
    case TppShowComponent::scShape:
    case TppShowComponent::scBarCode:
    case TppShowComponent::scDBImage:
    case TppShowComponent::scDBBarCode:
    case TppShowComponent::scMemo:
    case TppShowComponent::scDBMemo:
    case TppShowComponent::scRegion:
    case TppShowComponent::scSubReport:
    case TppShowComponent::scCrossTab:
    case TppShowComponent::scTeeChart:
    case TppShowComponent::scDBTeeChart:
      return true;
    default:
      return false;
  }
}

const std::vector<std::string>& RAPInterfaceOptionNames() {
  // In the order of TppRAPInterfaceOption, so index i stands for enumerator i.
  static const std::vector<std::string> n{"riDialog", "riNotebookTab"};
  return n;
}

// With a watcher, FreeNotification has the designer told when d is freed, so that its Notification
// clears data_dictionary_. A null d registers nothing.
void TppDesignerDataSettings::SetDataDictionary(TppDataDictionary* d) {
  data_dictionary_ = d;
  if (d != nullptr && watcher_ != nullptr) watcher_->FreeNotification(d);
}

// A source of this class or one derived from it has its properties copied through the property
// table; watcher_ is not a property and stays as it is. Any other source goes to
// TPersistent::Assign.
void TppDesignerDataSettings::Assign(const TPersistent& source) {
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

// data_settings_(this) makes the designer the watcher. The form is made last: its constructor
// calls Refresh, which reads RAPInterface, and rap_interface_ is declared before form_. So it is
// already set by then, and with no report yet the captions are English.
TppDesigner::TppDesigner(TComponent* owner)
    : TComponent(owner),
      show_components_(AllShowComponents() - TppShowComponents{TppShowComponent::scTeeChart,
                                                               TppShowComponent::scDBTeeChart}),
      data_settings_(this),
      form_(new TppDesignerForm(*this)) {}

TppDesigner::~TppDesigner() = default;

// Registers for the free notice so that Notification clears report_ when the report is freed.
void TppDesigner::SetReport(TppReport* report) {
  report_ = report;
  if (report != nullptr) FreeNotification(report);
}

// Only a removal matters. Each reference that points at the freed component is cleared, form_
// included, so that Form makes a new window model.
void TppDesigner::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == report_) report_ = nullptr;
  if (component == data_settings_.data_dictionary_) data_settings_.data_dictionary_ = nullptr;
  if (component == form_) form_ = nullptr;
}

// Refreshes on every call, so captions and the calc tab follow the current report's language and
// RAPInterface.
TppDesignerForm& TppDesigner::Form() {
  if (form_ == nullptr) form_ = new TppDesignerForm(*this);
  form_->Refresh();
  return *form_;
}

// Checks for a report before the form is made or refreshed; the window always opens on the design
// page.
TModalResult TppDesigner::ShowModal() {
  if (report_ == nullptr) {
    throw EInvalidOperation(Format(N_("The designer %s has no report"), Name().c_str()));
  }
  TppDesignerForm& form = Form();
  form.pgcDesigner().SetActivePage(&form.tshDesign());
  return Application().UiDriver().ShowModal(form);
}

}  // namespace zorv
