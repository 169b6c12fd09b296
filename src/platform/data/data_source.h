// SPDX-License-Identifier: Apache-2.0
// TDataSource: the link between a data set and what shows or prints its rows.
// An owned component; its reference to the data set is cleared when the data set is freed.
#pragma once

#include "core/component.h"
#include "core/export.h"
#include "data/data_set.h"

namespace zorv {

class ZORV_API TDataSource : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(TDataSet* value);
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
