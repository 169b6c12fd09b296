// SPDX-License-Identifier: Apache-2.0
// TppReportNameResolver: the names a report's scripts reach while the report prints: `Value`
// (the value of the variable being calculated), the other variables by name (`Total` or
// `Total.Value`), `Report.PageNo`, `Report.PageCount`, and the fields of the report's
// pipelines by the pipeline's Name or UserName: plOrders['Amount'].
//
// A value for one print; it borrows the report, which must outlive it. Pipelines are those the
// report uses (its own, its detail band's, its data-bound texts', its data views') and those
// owned by the report's owner.
#pragma once

#include <string_view>
#include <vector>

#include "core/export.h"
#include "core/properties.h"
#include "report/dataview/field_value.h"
#include "script/script_program.h"

namespace zorv {

class TppReport;
class TppVariable;
class TppDataPipeline;

// The names a report's scripts reach while it prints (see above), for one print.
class ZORV_API TppReportNameResolver : public TScriptNameResolver {
 public:
  // Gathers the report's variables and pipelines once, here: components added later are not
  // found.
  explicit TppReportNameResolver(TppReport& report);

  // The variable whose script runs now (its Value is `Value`); null outside a calculation.
  void SetCurrentVariable(TppVariable* variable) { current_ = variable; }
  // What Report.PageNo and Report.PageCount give (0 until set).
  void SetPage(int page_no, int page_count) {
    page_no_ = page_no;
    page_count_ = page_count;
  }

  bool ReadName(std::string_view name, TScriptValue& value) override;
  bool WriteName(std::string_view name, const TScriptValue& value) override;
  bool ReadIndexed(std::string_view object, const TScriptValue& index,
                   TScriptValue& value) override;

  // A field's value in the script's types: text as String, whole numbers as Integer (Extended
  // beyond 32 bits), other numbers and dates as Extended, booleans as Boolean; a null as the
  // empty value of its type.
  static TScriptValue ScriptValueOf(const TppFieldValue& field);

  // The names this resolver knows, for an editor that offers them.
  const std::vector<TppVariable*>& Variables() const { return variables_; }
  const std::vector<TppDataPipeline*>& Pipelines() const { return pipelines_; }

 private:
  TppVariable* FindVariable(std::string_view name) const;
  TppDataPipeline* FindPipeline(std::string_view name) const;

  std::vector<TppVariable*> variables_;
  std::vector<TppDataPipeline*> pipelines_;
  TppVariable* current_ = nullptr;
  int page_no_ = 0;
  int page_count_ = 0;
};

// The value a variable of that type starts from: "" for text, 0 for numbers and dates, False.
ZORV_API TValue InitialVariableValue(TppDataType type);
// A script value stored as a variable of that type holds it (text for text types).
ZORV_API TValue VariableValueOf(const TScriptValue& value, TppDataType type);
// A variable's value as scripts see it: whole numbers as Integer (Extended beyond 32 bits),
// other numbers as Extended, booleans as Boolean, text (and an empty value) as String.
ZORV_API TScriptValue ScriptValueOfVariable(const TValue& value);

}  // namespace zorv
