// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/data_module.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/dataview/data_view.h"

namespace zorv {

// Registers the class under TComponent, created through CreateComponentOf, with no properties.
ZORV_IMPLEMENT_CLASS(TdaDataModule, TComponent, &CreateComponentOf<TdaDataModule>, &NoProperties)

std::vector<TdaDataView*> TdaDataModule::Views() const {
  // The views are the owned components that are TdaDataView, in component order; other owned
  // components are skipped.
  std::vector<TdaDataView*> views;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* v = ObjectAs<TdaDataView>(Components(i))) views.push_back(v);
  }
  return views;
}

// Each call, like DataViews, builds the view list again from the owned components.
int TdaDataModule::DataViewCount() const { return static_cast<int>(Views().size()); }

TdaDataView* TdaDataModule::DataViews(int index) const {
  std::vector<TdaDataView*> views = Views();
  if (index < 0 || static_cast<size_t>(index) >= views.size()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return views[static_cast<size_t>(index)];
}

// DestroyComponents frees every owned component, views or not.
void TdaDataModule::Clear() { DestroyComponents(); }

std::vector<TPersistent*> TdaDataModule::StreamChildren() const {
  std::vector<TdaDataView*> views = Views();
  return {views.begin(), views.end()};
}

TPersistent& TdaDataModule::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  // Only a class deriving from TdaDataView that has a creator is accepted.
  if (!cls.InheritsFrom(TdaDataView::StaticClass()) || cls.Create == nullptr) {
    throw EInvalidOperation(Format(N_("A %s cannot be placed in a data module"), cls.Name));
  }
  // The view is created with this module as owner, which is what puts it into Views.
  return *static_cast<TdaDataView*>(cls.Create(this));
}

}  // namespace zorv
