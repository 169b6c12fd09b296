// SPDX-License-Identifier: Apache-2.0
// TppVariableCalculation: what one variable accumulates while a report prints: its script, or
// its built-in sum, count, minimum, maximum or average over a field of each record. A value
// held by the page engine for one print; it borrows the variable and the pipeline.
#pragma once

#include <optional>

#include "core/export.h"
#include "report/variable.h"
#include "script/script_program.h"

namespace zorv {

class TppDataPipeline;
class TppReportNameResolver;

// What one variable accumulates while a report prints, for one print; borrows the variable
// and the pipeline.
class ZORV_API TppVariableCalculation {
 public:
  // Compiles the variable's OnCalc script for ctScript (EInvalidOperation naming the variable
  // when it does not compile); records_pipeline is what the built-in calculations read when
  // the variable names no pipeline of its own.
  TppVariableCalculation(TppVariable& variable, TppDataPipeline* records_pipeline);

  // The variable it calculates.
  TppVariable& Variable() const { return *variable_; }
  // Whether the variable is calculated by a script (ctScript), and whether it has one.
  bool IsScript() const { return variable_->CalcType() == TppCalcType::ctScript; }
  bool HasScript() const { return program_.has_value(); }
  // Whether a reset of that kind (for rtGroup: of that group) restarts this value.
  bool ResetsOn(TppResetType type, const TppGroup* group = nullptr) const;

  // Back to the starting value of its type.
  void Reset();
  // Runs the script (a no-op for the built-in kinds).
  void RunScript(TppReportNameResolver& resolver);
  // Takes the pipeline's current record into a built-in calculation (a no-op for scripts).
  void Take();

 private:
  void Store(long double value);

  TppVariable* variable_;
  TppDataPipeline* pipeline_;
  std::optional<TScriptProgram> program_;
  long double sum_ = 0;
  long long count_ = 0;
  bool has_value_ = false;
  long double number_ = 0;  // min or max so far, for numbers
  std::string text_;        // min or max so far, for texts
};

}  // namespace zorv
