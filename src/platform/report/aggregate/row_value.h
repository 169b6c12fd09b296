// SPDX-License-Identifier: Apache-2.0
// TppRowValue: what a chart's series or a crosstab's dimension or value reads from each row
// of its pipeline: a field, or an expression of the report language over the row, in which a
// field is named as it is (Quantity * Price) or through its pipeline (plOrders['Price']), and
// the registered functions are called as in any script.
//
// The expression is compiled once, when the value is made; a value is cheap to copy (copies
// share the compiled expression) and is read by one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/export.h"
#include "report/dataview/field_value.h"

namespace zorv {

class TScriptExpression;
class TppDataPipeline;

// A field or a compiled expression read from each row; empty when made by default.
class ZORV_API TppRowValue {
 public:
  TppRowValue() = default;
  // expression (platform text), when not blank, is read rather than field. Raises
  // EScriptError naming what (the component and its part, for people) when the expression
  // does not compile.
  TppRowValue(std::string field, std::string_view expression, std::string_view what);

  // Neither a field nor an expression.
  bool Empty() const { return field_.empty() && expression_ == nullptr; }
  bool IsExpression() const { return expression_ != nullptr; }

  // The value for the pipeline's current record. A missing field raises what the pipeline
  // raises; an expression that fails raises EScriptError naming what and the expression.
  TppFieldValue Read(const TppDataPipeline& pipeline) const;

 private:
  std::string field_;
  std::string text_;
  std::string what_;
  std::shared_ptr<const TScriptExpression> expression_;
};

}  // namespace zorv
