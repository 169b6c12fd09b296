// TppVariable: a value calculated at print time. Its calculation is a script in the report's
// code module (the program of this component's "OnCalc" event), run by the script layer.
#pragma once

#include <string>
#include <string_view>

#include "core/properties.h"
#include "report/custom_text.h"

namespace zorv {

class TraProgram;

inline constexpr const char* kCalcEventName = "OnCalc";

class TppVariable : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppVariable(TComponent* owner) : TppCustomText(owner) {}

  TppDataType DataType() const { return data_type_; }
  void SetDataType(TppDataType v) { data_type_ = v; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

  // The OnCalc script in the code module of the report the variable is placed in, or null
  // when it has none (or is not placed in a report).
  const TraProgram* CalcProgram() const;
  // Sets the OnCalc script; raises EInvalidOperation when the variable is in no report.
  void SetCalcSource(std::string_view source);

  // The value the last calculation left (run-time only, not stored).
  const TValue& Value() const { return value_; }
  void SetValue(TValue v) { value_ = std::move(v); }

 private:
  TppDataType data_type_ = TppDataType::dtString;
  std::string display_format_;
  TValue value_;
};

}  // namespace zorv
