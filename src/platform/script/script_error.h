// Errors of the report-language layer.
#pragma once

#include "core/exception.h"

namespace zorv {

// A script or declaration text that does not compile, or a script that goes wrong while it
// runs (a value of the wrong type, an unknown name). The message names the position.
ZORV_EXCEPTION_CLASS(EScriptError, Exception);
// Arithmetic that has no value: division by zero, an integer or floating-point overflow.
ZORV_EXCEPTION_CLASS(EMathError, Exception);

}  // namespace zorv
