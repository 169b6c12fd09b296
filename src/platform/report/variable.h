// SPDX-License-Identifier: Apache-2.0
// TppVariable: a value calculated at print time. Either its script calculates it (ctScript:
// the program of this component's "OnCalc" event in the report's code module, run by the
// script layer for every record), or it sums, counts, or takes the minimum, maximum or average
// of a field of each record (DataField of DataPipeline, or of its band's pipeline when none).
// The value starts again from nothing at the start of the report (rtReport), of every page
// (rtPage), or of every run of ResetGroup (rtGroup), so a group footer shows a subtotal and a
// summary a grand total.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "core/properties.h"
#include "report/custom_text.h"

namespace zorv {

class TraProgram;
class TppGroup;
class TppDataPipeline;

// The event whose program, in the report's code module, calculates a ctScript variable.
inline constexpr const char* kCalcEventName = "OnCalc";

// How a variable calculates: by its OnCalc script, or as the sum, count, minimum, maximum or
// average of a field over the records.
enum class TppCalcType { ctScript, ctSum, ctCount, ctMin, ctMax, ctAverage };
// Where a variable's value starts again: at the report's start, each page's, each group run's.
enum class TppResetType { rtReport, rtPage, rtGroup };
// The names templates write for TppCalcType and TppResetType, by ordinal.
ZORV_API const std::vector<std::string>& CalcTypeNames();
ZORV_API const std::vector<std::string>& ResetTypeNames();

// A value calculated while the report prints, printed as a text through DisplayFormat.
class ZORV_API TppVariable : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomText's: a ctScript variable of type dtString that restarts with the report.
  explicit TppVariable(TComponent* owner) : TppCustomText(owner) {}

  // The type Value holds: text for the text types, a whole number for dtInteger and
  // dtLargeInt, a boolean for dtBoolean, whatever the script gives for dtNotKnown, else a
  // number (dates and times as date-time numbers, printed as dates). dtString by default.
  TppDataType DataType() const { return data_type_; }
  void SetDataType(TppDataType v) { data_type_ = v; }
  // How a number or a date prints (see report/display_format.h); empty: the plain number, or
  // "yyyy-mm-dd", "hh:nn:ss" or both.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

  // ctScript (the default) runs the OnCalc script for every record; the others take DataField
  // of each record as its detail band prints. Printing raises EInvalidOperation for a built-in
  // calculation without a field (but ctCount, which then counts records) or without a pipeline.
  TppCalcType CalcType() const { return calc_type_; }
  void SetCalcType(TppCalcType v) { calc_type_ = v; }
  // The field the built-in calculations read (not used by ctScript or ctCount).
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }
  // Not owned; cleared when the pipeline is freed. Null: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
  // When the value starts again from its type's empty value; rtReport by default.
  TppResetType ResetType() const { return reset_type_; }
  void SetResetType(TppResetType v) { reset_type_ = v; }
  // The group whose runs restart the value under rtGroup. Not owned; cleared when freed.
  TppGroup* ResetGroup() const { return reset_group_; }
  void SetResetGroup(TppGroup* group);

  // The OnCalc script in the code module of the report the variable is placed in, or null
  // when it has none (or is not placed in a report).
  const TraProgram* CalcProgram() const;
  // Sets the OnCalc script; raises EInvalidOperation when the variable is in no report.
  void SetCalcSource(std::string_view source);

  // The value the last calculation left (run-time only, not stored).
  const TValue& Value() const { return value_; }
  void SetValue(TValue v) { value_ = std::move(v); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataType data_type_ = TppDataType::dtString;
  std::string display_format_;
  TppCalcType calc_type_ = TppCalcType::ctScript;
  std::string data_field_;
  TppDataPipeline* pipeline_ = nullptr;
  TppResetType reset_type_ = TppResetType::rtReport;
  TppGroup* reset_group_ = nullptr;
  TValue value_;
};

}  // namespace zorv
