// SPDX-License-Identifier: Apache-2.0
// TTable: every row of one table, which may be inserted, edited and deleted.
// An owned component.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "data/data_set.h"

namespace zorv {

// A data set of a table's rows, modifiable when the table has a primary key.
class ZORV_API TTable : public TDataSet {
  ZORV_DECLARE_CLASS()
 public:
  // Closed, with no TableName.
  explicit TTable(TComponent* owner);
  ~TTable() override;

  // Matched without regard to case when the database has no table of exactly this name.
  // Raises EDatabaseError while open.
  const std::string& TableName() const { return table_name_; }
  void SetTableName(std::string_view value);
  // Whether the table exists in its database (connecting as Open would).
  bool Exists();

  std::string Describe() const override;

 protected:
  TStatement BuildStatement(TDatabase& db) override;

 private:
  std::string table_name_;
};

}  // namespace zorv
