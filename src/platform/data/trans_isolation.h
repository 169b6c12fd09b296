// SPDX-License-Identifier: Apache-2.0
// TTransIsolation: how much of other connections' uncommitted work a transaction may see.
#pragma once

namespace zorv {

enum class TTransIsolation { tiDirtyRead, tiReadCommitted, tiRepeatableRead };

}  // namespace zorv
