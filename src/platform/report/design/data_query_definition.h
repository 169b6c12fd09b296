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

// A table of the query (a TdaSQLTable). Every table after the first joins an earlier one.
struct ZORV_API TQueryTable {
  std::string TableName;   // as the database spells it
  std::string TableAlias;  // empty: the table's own name
  // How it joins the earlier table whose SQL alias is JoinTableAlias, and on which fields.
  // JoinTableAlias is empty for the first table, and for one whose joined table was removed.
  TdaJoinType JoinType = TdaJoinType::jtInner;
  std::string JoinTableAlias;
  std::vector<std::string> JoinFields;  // "OwnField=OtherField"
  // The name the query's other parts give the table: TableAlias, else TableName.
  std::string SQLAlias() const { return TableAlias.empty() ? TableName : TableAlias; }
  // Equal when all members are.
  friend bool operator==(const TQueryTable&, const TQueryTable&) = default;
};

// A selected field (a TdaSQLField), or an aggregate of it.
struct ZORV_API TQueryField {
  // The field: the SQL alias of its table and its name ("*" for every field of the table).
  std::string TableAlias;
  std::string FieldName;

  std::string FieldAlias;  // the name designers see
  std::string SQLAlias;    // the result column's name when set; empty: the database's own
  TdaAggregate Aggregate = TdaAggregate::agNone;   // agNone: the field's own values
  TppDataType DataType = TppDataType::dtNotKnown;  // the result's type; dtNotKnown when unknown
  // Equal when all members are.
  friend bool operator==(const TQueryField&, const TQueryField&) = default;
};

// A condition (a TdaSQLCriteria) on a field, or with an Aggregate on a group (it then goes to
// HAVING).
struct ZORV_API TQueryCriterion {
  // The field: the SQL alias of its table and its name.
  std::string TableAlias;
  std::string FieldName;

  TdaAggregate Aggregate = TdaAggregate::agNone;                // agNone: a test of each row
  TdaCriteriaOperator Operator = TdaCriteriaOperator::coEqual;  // see OperatorValueCount
  std::vector<std::string> Values;                  // bound as parameters, never part of the text
  TdaConnective Connective = TdaConnective::ccAnd;  // how it joins the criterion before it
  TppDataType DataType = TppDataType::dtString;     // the type the values are bound as
  // Equal when all members are.
  friend bool operator==(const TQueryCriterion&, const TQueryCriterion&) = default;
};

// A column of GROUP BY or ORDER BY (Descending only for the order).
struct ZORV_API TQueryColumn {
  // The field: the SQL alias of its table and its name.
  std::string TableAlias;
  std::string FieldName;

  bool Descending = false;  // false: ascending
  // Equal when all members are.
  friend bool operator==(const TQueryColumn&, const TQueryColumn&) = default;
};

// The whole definition: the parts of a TdaSQL, each list in the query's order.
struct ZORV_API TQueryDefinition {
  bool Distinct = false;  // SELECT DISTINCT
  // The parts; each part but a table names its table by the table's SQL alias.
  std::vector<TQueryTable> Tables;
  std::vector<TQueryField> Fields;
  std::vector<TQueryCriterion> Criteria;
  std::vector<TQueryColumn> Groups;
  std::vector<TQueryColumn> Orders;

  // A copy of sql's definition (without its text settings).
  static TQueryDefinition Read(const TdaSQL& sql);
  // Replaces sql's definition by this one (its text settings stay as they are).
  void WriteTo(TdaSQL& sql) const;

  // The table of that SQL alias (without regard to case), or null.
  const TQueryTable* FindTable(const std::string& alias) const;
  // Drops the table of that alias and every part that refers to it.
  void RemoveTable(const std::string& alias);
  // Equal when all members are.
  friend bool operator==(const TQueryDefinition&, const TQueryDefinition&) = default;
};

// How many values an operator takes: 0 (blank tests), 1, 2 (between) or -1 (one or more).
ZORV_API int OperatorValueCount(TdaCriteriaOperator op);
// The operator as a person reads it ("=", "like", "between", "is blank" ...), in English: a
// window shows its translation (the words are message ids of the catalog).
ZORV_API const char* OperatorText(TdaCriteriaOperator op);

}  // namespace zorv
