// SPDX-License-Identifier: Apache-2.0

#include "report/engine/variable_calculation.h"

#include <cmath>

#include "core/exception.h"
#include "core/float_text.h"
#include "core/message_catalog.h"
#include "report/code_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/engine/report_name_resolver.h"

namespace zorv {

namespace {

bool IsWholeType(TppDataType type) {
  return type == TppDataType::dtInteger || type == TppDataType::dtLargeInt;
}

// A field's number; false for null and for texts.
bool NumberOf(const TppFieldValue& field, long double& out) {
  // Booleans count as 1 or 0, so a sum over a boolean field counts its true records.
  if (const auto* i = std::get_if<long long>(&field.Value)) {
    out = static_cast<long double>(*i);
    return true;
  }
  if (const auto* d = std::get_if<double>(&field.Value)) {
    out = static_cast<long double>(*d);
    return true;
  }
  if (const auto* b = std::get_if<bool>(&field.Value)) {
    out = *b ? 1 : 0;
    return true;
  }
  return false;
}

}  // namespace

// The variable's own pipeline takes precedence over records_pipeline. A null result is reported
// only when Take runs.
TppVariableCalculation::TppVariableCalculation(TppVariable& variable,
                                               TppDataPipeline* records_pipeline)
    : variable_(&variable),
      pipeline_(variable.DataPipeline() != nullptr ? variable.DataPipeline() : records_pipeline) {
  if (!IsScript()) {
    // ctCount may name no field, in which case it counts every record. Every other built-in kind
    // must name one.
    if (variable.DataField().empty() && variable.CalcType() != TppCalcType::ctCount) {
      throw EInvalidOperation(Format(N_("Variable %s calculates over a field but names none"),
                                     variable.Name().c_str()));
    }
    return;
  }
  const TraProgram* program = variable.CalcProgram();
  // A script variable without a program keeps program_ empty, so HasScript is false and RunScript
  // does nothing.
  if (program == nullptr) return;
  try {
    program_.emplace(program->Source().Text());
  } catch (const Exception& e) {
    throw EInvalidOperation(
        Format(N_("The OnCalc script of %s: %s"), variable.Name().c_str(), e.Message().c_str()));
  }
}

// The group is compared only for rtGroup. For any other reset type it is ignored.
bool TppVariableCalculation::ResetsOn(TppResetType type, const TppGroup* group) const {
  if (variable_->ResetType() != type) return false;
  return type != TppResetType::rtGroup || variable_->ResetGroup() == group;
}

void TppVariableCalculation::Reset() {
  sum_ = 0;
  count_ = 0;
  // number_ and text_ need no reset, because a false has_value_ makes the next value replace them.
  has_value_ = false;
  text_.clear();
  variable_->SetValue(InitialVariableValue(variable_->DataType()));
}

void TppVariableCalculation::RunScript(TppReportNameResolver& resolver) {
  if (!program_) return;
  resolver.SetCurrentVariable(variable_);
  try {
    program_->Run(&resolver);
  } catch (...) {
    // The current variable is cleared on failure too, so a later read of "Value" outside a
    // calculation is refused.
    resolver.SetCurrentVariable(nullptr);
    throw;
  }
  resolver.SetCurrentVariable(nullptr);
}

void TppVariableCalculation::Store(long double value) {
  if (IsWholeType(variable_->DataType())) {
    // llround rounds halves away from zero. For example, an average of 2.5 stored in a dtInteger
    // variable becomes 3.
    variable_->SetValue(TValue(static_cast<long long>(std::llround(value))));
  } else if (IsCharacterType(variable_->DataType())) {
    variable_->SetValue(TValue(FloatToStr(value)));
  } else {
    variable_->SetValue(TValue(value));
  }
}

void TppVariableCalculation::Take() {
  const TppCalcType type = variable_->CalcType();
  if (type == TppCalcType::ctScript) return;
  if (pipeline_ == nullptr) {
    throw EInvalidOperation(
        Format(N_("Variable %s has no pipeline to calculate over"), variable_->Name().c_str()));
  }
  // Without a field, every record counts. With one, only records whose field is not null count.
  if (type == TppCalcType::ctCount && variable_->DataField().empty()) {
    Store(static_cast<long double>(++count_));
    return;
  }
  const TppFieldValue field = pipeline_->FieldValue(variable_->DataField());
  // Null fields are skipped by every built-in kind.
  if (field.IsNull()) return;
  long double number = 0;
  const bool numeric = NumberOf(field, number);
  switch (type) {
    case TppCalcType::ctCount:
      Store(static_cast<long double>(++count_));
      return;
    case TppCalcType::ctSum:
      if (numeric) Store(sum_ += number);
      return;
    case TppCalcType::ctAverage:
      if (!numeric) return;
      sum_ += number;
      ++count_;
      // For example, the numbers 2, 3 and 5 give a sum of 10 after the third record, stored as 10
      // / 3.
      Store(sum_ / static_cast<long double>(count_));
      return;
    case TppCalcType::ctMin:
    case TppCalcType::ctMax: {
      // Numbers and texts keep separate extremes. Texts compare by std::string ordering, byte by
      // byte.
      const bool want_less = type == TppCalcType::ctMin;
      if (numeric) {
        if (!has_value_ || (want_less ? number < number_ : number > number_)) number_ = number;
        has_value_ = true;
        Store(number_);
      } else {
        const std::string text = field.AsText();
        if (!has_value_ || (want_less ? text < text_ : text > text_)) text_ = text;
        has_value_ = true;
        variable_->SetValue(TValue(text_));
      }
      return;
    }
    // Unreachable, since ctScript returns at the start of Take.
    case TppCalcType::ctScript:
      return;
  }
}

}  // namespace zorv
