// SPDX-License-Identifier: Apache-2.0

#include "data/trial_run.h"

#include "core/exception.h"
#include "data/database.h"
#include "data/session.h"

namespace zorv {

namespace {

// One savepoint name serves every connection; each connection holds its own savepoint of it.
constexpr const char* kSavepoint = "zorv_designer_run";

}  // namespace

TTrialRun::TTrialRun() {
  try {
    for (int i = 0; i < Session().DatabaseCount(); ++i) {
      TDatabase* db = Session().Databases(i);
      // Only connections that are connected and whose transaction has begun get a savepoint.
      if (!db->Connected() || !db->TransactionBegun()) continue;
      db->Execute(std::string("SAVEPOINT ") + kSavepoint);
      guarded_.push_back(db);
    }
  } catch (...) {
    // If setting a savepoint fails, those already set are released and the error goes on.
    Keep();
    throw;
  }
}

TTrialRun::~TTrialRun() {
  for (TDatabase* db : guarded_) {
    try {
      // Rolling back to a savepoint keeps it in place, so it is released afterwards.
      db->Execute(std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint);
      db->Execute(std::string("RELEASE SAVEPOINT ") + kSavepoint);
    } catch (const Exception&) {
      // The run's own error is the one to show.
    }
  }
}

void TTrialRun::Keep() {
  // guarded_ is left empty even if a release raises, so after Keep the destructor rolls nothing
  // back.
  std::vector<TDatabase*> guarded = std::move(guarded_);
  guarded_.clear();
  for (TDatabase* db : guarded) db->Execute(std::string("RELEASE SAVEPOINT ") + kSavepoint);
}

}  // namespace zorv
