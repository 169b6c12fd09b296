// SPDX-License-Identifier: Apache-2.0

#include "data/data_source.h"

#include "core/properties.h"

namespace zorv {

namespace {

// Built once, on the first call, by the lambda that initialises the static; every later call
// returns the same vector. Enabled's default is true, as the member starts.
const std::vector<TPropInfo>& DataSourceProps() {
  static const std::vector<TPropInfo> props = [] {
    std::vector<TPropInfo> p{
        MakeProp<TDataSource>(
            "Enabled", TTypeKind::tkBoolean,
            [](const TDataSource& s) { return TValue(s.Enabled()); },
            [](TDataSource& s, const TValue& v) { s.SetEnabled(ValueAsBoolean(v)); }, TValue(true)),
        MakeProp<TDataSource>(
            "DataSet", TTypeKind::tkClass,
            [](const TDataSource& s) { return TValue(static_cast<TObject*>(s.DataSet())); },
            [](TDataSource& s, const TValue& v) {
              s.SetDataSet(ObjectAs<TDataSet>(ValueAsObject(v)));
            }),
    };
    // back() is the DataSet entry, the last in the list; a property added after it would take this
    // PropClass instead.
    p.back().PropClass = &TDataSet::StaticClass();
    return p;
  }();
  return props;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TDataSource, TComponent, &CreateComponentOf<TDataSource>, &DataSourceProps)

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() { SetDataSet(nullptr); }

// Moving the free notification from the old data set to the new one lets Notification clear
// data_set_ when the linked data set is freed.
void TDataSource::SetDataSet(TDataSet* value) {
  if (value == data_set_) return;
  if (data_set_ != nullptr) RemoveFreeNotification(data_set_);
  data_set_ = value;
  if (data_set_ != nullptr) FreeNotification(data_set_);
}

TDataSetState TDataSource::State() const {
  if (data_set_ == nullptr || !enabled_) return TDataSetState::dsInactive;
  return data_set_->State();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == data_set_) data_set_ = nullptr;
}

}  // namespace zorv
