// SPDX-License-Identifier: Apache-2.0
// TppSystemVariable: a value the report itself knows when it prints: the page number, the
// page count, "Page N of M", the print date and time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "core/export.h"
#include "report/custom_text.h"

namespace zorv {

// A value the report itself knows when it prints (see TppVarType), as a text.
class ZORV_API TppSystemVariable : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomText's, printing the date and time.
  explicit TppSystemVariable(TComponent* owner) : TppCustomText(owner) {}

  // What it prints; vtPrintDateTime by default.
  TppVarType VarType() const { return var_type_; }
  void SetVarType(TppVarType v) { var_type_ = v; }
  // For dates and times: yyyy yy mm m dd d hh h nn n ss s, text in single quotes kept as
  // written; empty for "yyyy-mm-dd", "hh:nn:ss" or both.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

  // The text printed on page page_no of page_count pages, printed at local time printed.
  std::string Text(int page_no, int page_count, std::time_t printed) const;

 private:
  TppVarType var_type_ = TppVarType::vtPrintDateTime;
  std::string display_format_;
};

// Formats a local time with the date-time display format tokens (see report/display_format.h).
ZORV_API std::string FormatDateTime(std::string_view format, std::time_t when);

}  // namespace zorv
