// SPDX-License-Identifier: Apache-2.0
// TQuery: the rows of an SQL statement, with parameters bound by name (":name").
//
// An owned component. Changing SQL closes the query and rebuilds Params, keeping the values
// of parameters whose names stay. With RequestLive a select of one table opens modifiable
// (posting to that table by its primary key); any other statement opens read-only.
#pragma once

#include <string>

#include "core/export.h"
#include "core/strings.h"
#include "data/data_set.h"
#include "data/params.h"

namespace zorv {

// A data set of the rows an SQL statement returns, or a runner of a statement that returns
// none (ExecSQL).
class ZORV_API TQuery : public TDataSet {
  ZORV_DECLARE_CLASS()
 public:
  // Closed, with empty SQL and no parameters.
  explicit TQuery(TComponent* owner);
  ~TQuery() override;

  // Platform text (GBK), one statement.
  TStrings& SQL() { return sql_; }
  const TStrings& SQL() const { return sql_; }
  // The parameters the statement names, rebuilt when SQL changes; ParamByName raises
  // EDatabaseError naming the parameter when there is none.
  TParams& Params() { return params_; }
  TParam& ParamByName(std::string_view name) const { return params_.ParamByName(name); }
  // Whether a select of one table opens modifiable; false by default. Read when the query
  // opens.
  bool RequestLive() const { return request_live_; }
  void SetRequestLive(bool value) { request_live_ = value; }

  // Runs a statement that returns no rows (insert, update, create ...).
  void ExecSQL();
  // Rows changed by the last ExecSQL; -1 before the first.
  long long RowsAffected() const { return rows_affected_; }

  std::string Describe() const override;

 protected:
  TStatement BuildStatement(TDatabase& db) override;

 private:
  void SqlChanging(TObject* sender);
  void SqlChanged(TObject* sender);
  std::string Prepare(TDatabase& db, std::vector<TDbValue>& values) const;

  TStringList sql_;
  TParams params_;
  bool request_live_ = false;
  long long rows_affected_ = -1;
};

}  // namespace zorv
