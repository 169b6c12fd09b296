// SPDX-License-Identifier: Apache-2.0
// The hook on a report's query data view that narrows its generated SQL with the host's
// condition.
#include "core/strings.h"
#include "manager/zorv_user.h"
#include "report/dataview/da_sql.h"
#include "where_condition_merge.h"

namespace zorv::manager {

namespace {

// Puts the SQL object's regenerate flag back on every way out.
class TRegenerateSuspension {
 public:
  explicit TRegenerateSuspension(TdaSQL* sql)
      : sql_(sql), saved_(sql != nullptr && sql->Regenerate()) {
    if (sql_ != nullptr) sql_->SetRegenerate(false);
  }
  ~TRegenerateSuspension() {
    if (sql_ != nullptr) sql_->SetRegenerate(saved_);
  }
  TRegenerateSuspension(const TRegenerateSuspension&) = delete;
  TRegenerateSuspension& operator=(const TRegenerateSuspension&) = delete;

 private:
  TdaSQL* sql_;
  bool saved_;
};

}  // namespace

void TZorvUser::AfterCreateSqlMerge(TdaSQL* daSQL, TStrings* aSQL) {
  // Read now, not when the hook was placed: a host handler may have changed it since.
  const std::string condition = last_and_sql_;
  if (condition.empty() || aSQL == nullptr) return;
  TRegenerateSuspension suspended(daSQL);
  // A condition that cannot be placed raises: the report must not run without it.
  commands::MergeHostCondition(*aSQL, condition);
}

}  // namespace zorv::manager
