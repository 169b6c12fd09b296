// SPDX-License-Identifier: Apache-2.0

#include "report/aggregate/row_value.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "report/dataview/data_pipeline.h"
#include "report/dataview/field_script_value.h"
#include "script/script_error.h"
#include "script/script_program.h"

namespace zorv {

namespace {

// Empty text also counts as blank, and so does text made only of spaces, tabs, CRs and LFs.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The names an expression over a row reaches: the pipeline's fields, by themselves or
// indexed through the pipeline's name or user name. Nothing can be written.
class TRowResolver final : public TScriptNameResolver {
 public:
  explicit TRowResolver(const TppDataPipeline& pipeline) : pipeline_(pipeline) {}

  // A linear search compares names case-insensitively, and the first match wins. The value is
  // fetched by the pipeline's own spelling, so "price" reads the field named Price.
  bool ReadName(std::string_view name, TScriptValue& value) override {
    for (int i = 0; i < pipeline_.FieldCount(); ++i) {
      const std::string field = pipeline_.FieldName(i);
      if (SameText(field, name)) {
        value = ScriptValueOfField(pipeline_.FieldValue(field));
        return true;
      }
    }
    return false;
  }
  // Returns false for every name, so an expression can never change a row.
  bool WriteName(std::string_view /*name*/, const TScriptValue& /*value*/) override {
    return false;
  }
  // Only an object whose name matches the pipeline's Name or UserName, ignoring case, is claimed;
  // any other returns false. A non-string index such as plOrders[1] raises instead of being read
  // as a position.
  bool ReadIndexed(std::string_view object, const TScriptValue& index,
                   TScriptValue& value) override {
    if (!SameText(object, pipeline_.Name()) && !SameText(object, pipeline_.UserName())) {
      return false;
    }
    if (index.Type != TScriptType::String) {
      throw EInvalidOperation(Format(N_("Pipeline %s is indexed by a field name, not by %s"),
                                     std::string(object).c_str(),
                                     ScriptValueToText(index).c_str()));
    }
    value = ScriptValueOfField(pipeline_.FieldValue(index.String));
    return true;
  }

 private:
  const TppDataPipeline& pipeline_;
};

}  // namespace

// A non-blank expression replaces the field: field_ is cleared, so Empty and Read see only the
// expression. For example, field Price with expression "Quantity * Price" reads the product. A
// compile error is raised again with what and the expression text added.
TppRowValue::TppRowValue(std::string field, std::string_view expression, std::string_view what)
    : field_(std::move(field)), what_(what) {
  if (IsBlank(expression)) return;
  text_ = std::string(expression);
  field_.clear();
  try {
    expression_ = std::make_shared<const TScriptExpression>(expression);
  } catch (const EScriptError& e) {
    throw EScriptError(Format(N_("The expression of %s, %s, does not compile: %s"), what_.c_str(),
                              text_.c_str(), e.Message().c_str()));
  }
}

// Without an expression, reads field_ directly. Otherwise it evaluates with a new resolver bound
// to the pipeline's current record. Only script errors are wrapped; other exceptions, such as a
// missing field, pass through unchanged.
TppFieldValue TppRowValue::Read(const TppDataPipeline& pipeline) const {
  if (expression_ == nullptr) return pipeline.FieldValue(field_);
  TRowResolver resolver(pipeline);
  try {
    return FieldValueOfScript(expression_->Evaluate(&resolver));
  } catch (const EScriptError& e) {
    throw EScriptError(Format(N_("The expression of %s, %s, failed: %s"), what_.c_str(),
                              text_.c_str(), e.Message().c_str()));
  }
}

}  // namespace zorv
