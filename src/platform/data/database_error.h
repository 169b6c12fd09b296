// SPDX-License-Identifier: Apache-2.0
// Failures of the database layer.
#pragma once

#include "core/exception.h"

namespace zorv {

// Every failure of a connection, a statement or a data set. The message names the database,
// table, statement or data set and says what went wrong; it never holds a password.
ZORV_EXCEPTION_CLASS(EDatabaseError, Exception);

}  // namespace zorv
