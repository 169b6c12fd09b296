// SPDX-License-Identifier: Apache-2.0
// TdaDataView: something that feeds a report pipeline from a query it defines. An owned
// component of a data module; abstract (TdaQueryDataView is the kind designers make).
#pragma once

#include <string>

#include "core/component.h"
#include "core/export.h"
#include "core/persistence.h"

namespace zorv {

class TppDataPipeline;

// The base of a data module's views: each defines a query and feeds one pipeline from it.
class ZORV_API TdaDataView : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // With an empty description.
  explicit TdaDataView(TComponent* owner) : TComponent(owner) {}

  // A note for people (platform text), shown by the designer's data workspace; empty by
  // default. Not used to query or print.
  const std::string& Description() const { return description_; }
  void SetDescription(std::string v) { description_ = std::move(v); }

  // The pipeline the view feeds; owned by the view.
  virtual TppDataPipeline& DataPipeline() const = 0;

 private:
  std::string description_;
};

}  // namespace zorv
