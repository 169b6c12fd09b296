// SPDX-License-Identifier: Apache-2.0
// What the designer runs for a look (a data view's first rows, the preview tab) runs inside the
// command's transaction. Each connection whose transaction has begun (it wrote) gets a
// savepoint first, so that a query that fails leaves the transaction usable: PostgreSQL
// refuses every later statement of a failed transaction, the save among them. A transaction
// still waiting for its first write needs none: reads then run on their own.
#pragma once
#include <vector>

#include "core/export.h"

namespace zorv {
class TDatabase;

// The guard of one trial run, on the stack around it: made before the run, Keep() after it
// succeeds.
class ZORV_API TTrialRun {
 public:
  // Sets a savepoint on every connection of the session whose transaction has begun.
  TTrialRun();
  // Unless Keep() was called, goes back to the savepoints; errors there are not raised, since
  // the failure that brought us here is the one to show.
  ~TTrialRun();
  TTrialRun(const TTrialRun&) = delete;
  TTrialRun& operator=(const TTrialRun&) = delete;

  // The run succeeded: its savepoints are released.
  void Keep();

 private:
  std::vector<TDatabase*> guarded_;
};

}  // namespace zorv
