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

inline constexpr const char* kCalcEventName = "OnCalc";

enum class TppCalcType { ctScript, ctSum, ctCount, ctMin, ctMax, ctAverage };
enum class TppResetType { rtReport, rtPage, rtGroup };
ZORV_API const std::vector<std::string>& CalcTypeNames();
ZORV_API const std::vector<std::string>& ResetTypeNames();

class ZORV_API TppVariable : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppVariable(TComponent* owner) : TppCustomText(owner) {}

  TppDataType DataType() const { return data_type_; }
  void SetDataType(TppDataType v) { data_type_ = v; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

  TppCalcType CalcType() const { return calc_type_; }
  void SetCalcType(TppCalcType v) { calc_type_ = v; }
  // The field the built-in calculations read (not used by ctScript or ctCount).
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }
  // Not owned; cleared when the pipeline is freed. Null: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);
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
