// SPDX-License-Identifier: Apache-2.0
// TDataSource: the link between a data set and what shows or prints its rows.
// An owned component; its reference to the data set is cleared when the data set is freed.
#pragma once

#include "core/component.h"
#include "core/export.h"
#include "data/data_set.h"

namespace zorv {

// The data set a grid or a pipeline reads, through one level of indirection, so that the data
// set can be switched or disabled in one place.
class ZORV_API TDataSource : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // With no data set, enabled.
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;

  // The data set linked, not owned; null (the default) for none, and again once it is freed.
  TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(TDataSet* value);
  // False hides the data set from what reads through the source (State() is dsInactive);
  // true by default.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  // dsInactive when there is no data set or the source is disabled.
  TDataSetState State() const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TDataSet* data_set_ = nullptr;
  bool enabled_ = true;
};

}  // namespace zorv
