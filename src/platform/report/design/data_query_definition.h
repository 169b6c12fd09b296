// SPDX-License-Identifier: Apache-2.0
// A query data view's visual definition as plain values, for the data workspace: read whole
// from the view's TdaSQL, changed, and written back whole as one step (the SQL object adds
// parts but neither removes nor reorders them). Names are platform text.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "report/dataview/sql_items.h"

namespace zorv {
class TdaSQL;

struct ZORV_API TQueryTable {
  std::string TableName;
  std::string TableAlias;  // empty: the table's own name
  TdaJoinType JoinType = TdaJoinType::jtInner;
  std::string JoinTableAlias;
  std::vector<std::string> JoinFields;  // "OwnField=OtherField"
  std::string SQLAlias() const { return TableAlias.empty() ? TableName : TableAlias; }
  friend bool operator==(const TQueryTable&, const TQueryTable&) = default;
};

struct ZORV_API TQueryField {
  std::string TableAlias;
  std::string FieldName;
  std::string FieldAlias;  // the name designers see
  std::string SQLAlias;
  TdaAggregate Aggregate = TdaAggregate::agNone;
  TppDataType DataType = TppDataType::dtNotKnown;
  friend bool operator==(const TQueryField&, const TQueryField&) = default;
};

struct ZORV_API TQueryCriterion {
  std::string TableAlias;
  std::string FieldName;
  TdaAggregate Aggregate = TdaAggregate::agNone;
  TdaCriteriaOperator Operator = TdaCriteriaOperator::coEqual;
  std::vector<std::string> Values;  // bound as parameters, never part of the text
  TdaConnective Connective = TdaConnective::ccAnd;
  TppDataType DataType = TppDataType::dtString;
  friend bool operator==(const TQueryCriterion&, const TQueryCriterion&) = default;
};

// A column of GROUP BY or ORDER BY (Descending only for the order).
struct ZORV_API TQueryColumn {
  std::string TableAlias;
  std::string FieldName;
  bool Descending = false;
  friend bool operator==(const TQueryColumn&, const TQueryColumn&) = default;
};

struct ZORV_API TQueryDefinition {
  bool Distinct = false;
  std::vector<TQueryTable> Tables;
  std::vector<TQueryField> Fields;
  std::vector<TQueryCriterion> Criteria;
  std::vector<TQueryColumn> Groups;
  std::vector<TQueryColumn> Orders;

  static TQueryDefinition Read(const TdaSQL& sql);
  // Replaces sql's definition by this one (its text settings stay as they are).
  void WriteTo(TdaSQL& sql) const;

  // The table of that SQL alias (without regard to case), or null.
  const TQueryTable* FindTable(const std::string& alias) const;
  // Drops the table of that alias and every part that refers to it.
  void RemoveTable(const std::string& alias);
  friend bool operator==(const TQueryDefinition&, const TQueryDefinition&) = default;
};

// How many values an operator takes: 0 (blank tests), 1, 2 (between) or -1 (one or more).
ZORV_API int OperatorValueCount(TdaCriteriaOperator op);
// The operator as a person reads it ("=", "like", "between", "is blank" ...), in English: a
// window shows its translation (the words are message ids of the catalog).
ZORV_API const char* OperatorText(TdaCriteriaOperator op);

}  // namespace zorv
