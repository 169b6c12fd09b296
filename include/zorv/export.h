// SPDX-License-Identifier: Apache-2.0
// The one export macro of the module: everything else in libZorvMgr.so is hidden.
#pragma once

#define ZORV_EXPORT extern "C" __attribute__((visibility("default")))
