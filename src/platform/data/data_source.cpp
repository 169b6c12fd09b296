#include "data/data_source.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TDataSource, TComponent, &CreateComponentOf<TDataSource>, &NoProperties)

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() { SetDataSet(nullptr); }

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
