// SPDX-License-Identifier: Apache-2.0
// TTransIsolation: how much of other connections' uncommitted work a transaction may see.
#pragma once

namespace zorv {

// The levels, from least to most isolated. See TDatabase::TransIsolation for what each engine
// makes of them.
enum class TTransIsolation { tiDirtyRead, tiReadCommitted, tiRepeatableRead };

// When a transaction takes hold of the database. tsNow begins it at once. tsFirstWrite keeps
// it in waiting until the connection first writes: until then every read runs on its own and
// the connection holds no lock, so a window can keep a transaction open while a person
// thinks without shutting other writers out (on SQLite a begun write transaction locks the
// whole file).
enum class TTransStart { tsNow, tsFirstWrite };

}  // namespace zorv
