// SPDX-License-Identifier: Apache-2.0
// The one manager object of the process: made by _Zorv_Init, freed by _Zorv_End, rebuilt by a
// command that failed. Used from the host's UI thread only.
#pragma once

#include "manager/zorv_user.h"

namespace zorv::library {

// The manager object, or null.
manager::TZorvUser* ManagerObject();
// _Zorv_Init: makes one when there is none.
void CreateManagerObject();
// _Zorv_End: frees it when there is one.
void FreeManagerObject();
// What a failed command does: free and make anew, with the defaults (the host's settings gone).
void RebuildManagerObject();

}  // namespace zorv::library
