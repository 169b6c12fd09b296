// SPDX-License-Identifier: Apache-2.0
// Errors of the report-language layer.
#pragma once

#include <string>
#include <utility>

#include "core/exception.h"
#include "core/export.h"

namespace zorv {

// A script or declaration text that does not compile, or a script that goes wrong while it
// runs (a value of the wrong type, an unknown name). The message names the position; Line and
// Column give it to code that shows the text (both from 1, 0 when the error has no position).
class ZORV_API EScriptError : public Exception {
 public:
  // An error without a position (Line and Column 0).
  using Exception::Exception;
  // An error at line and column of the text, both from 1.
  EScriptError(std::string message, int line, int column)
      : Exception(std::move(message)), line_(line), column_(column) {}
  ~EScriptError() override;
  // The line of the position, from 1; 0 without one.
  int Line() const noexcept { return line_; }
  // The column within Line(), in bytes from 1 (a GBK character counts two); 0 without one.
  int Column() const noexcept { return column_; }

 private:
  int line_ = 0;
  int column_ = 0;
};
// Arithmetic that has no value: division by zero, an integer or floating-point overflow.
ZORV_EXCEPTION_CLASS(EMathError, Exception);

}  // namespace zorv
