// SPDX-License-Identifier: Apache-2.0
// TdaDataModule: the data views of a report's template. An owned component of the report;
// it owns its views.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/persistence.h"

namespace zorv {

class TdaDataView;

// A report template's data views, owned by the module and stored with the template.
class ZORV_API TdaDataModule : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // With no view.
  explicit TdaDataModule(TComponent* owner) : TComponent(owner) {}

  // How many views it owns; DataViews reads them by index, in the order they were added.
  int DataViewCount() const;
  // Raises EListError when index is out of range.
  TdaDataView* DataViews(int index) const;
  // Frees every view.
  void Clear();

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;

 private:
  std::vector<TdaDataView*> Views() const;
};

}  // namespace zorv
