// SPDX-License-Identifier: Apache-2.0
// The parts of a query's visual definition (TdaSQL): tables with their aliases and joins,
// selected fields, criteria, grouping and order. Value-like persistents owned by their TdaSQL.
//
// Outline: TdaSQLTable, TdaSQLField, TdaSQLCriteria, TdaSQLGroup, TdaSQLOrder, and the
// enumerations they use.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/strings.h"
#include "report/report_types.h"

namespace zorv {

// How a table joins the earlier one it names: INNER, LEFT OUTER, RIGHT OUTER or FULL OUTER
// JOIN.
enum class TdaJoinType { jtInner, jtLeftOuter, jtRightOuter, jtFullOuter };
// The function applied to a field or criterion: none, SUM, COUNT, AVG, MIN or MAX.
enum class TdaAggregate { agNone, agSum, agCount, agAvg, agMin, agMax };
// A criterion's test of its field against its Values.
enum class TdaCriteriaOperator {
  coEqual,           // = value
  coNotEqual,        // <> value
  coLess,            // < value
  coLessOrEqual,     // <= value
  coGreater,         // > value
  coGreaterOrEqual,  // >= value
  coLike,            // LIKE value (the value holds the pattern's wildcards)
  coNotLike,         // NOT LIKE value
  coBetween,         // BETWEEN the first value AND the second
  coNotBetween,      // NOT BETWEEN the first value AND the second
  coInList,          // IN (the values)
  coNotInList,       // NOT IN (the values)
  coBlank,           // IS NULL; no value
  coNotBlank         // IS NOT NULL; no value
};
// How a criterion joins the one before it.
enum class TdaConnective { ccAnd, ccOr };

// The enumerators' names ("jtInner", ...), as templates store the values: a value's name is
// at its index.
ZORV_API const std::vector<std::string>& JoinTypeNames();
ZORV_API const std::vector<std::string>& AggregateNames();
ZORV_API const std::vector<std::string>& CriteriaOperatorNames();
ZORV_API const std::vector<std::string>& ConnectiveNames();

// The base of the parts: Assign copies the published properties.
class ZORV_API TdaSQLItem : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  void Assign(const TPersistent& source) override;
};

// A table of the query. Every table after the first joins an earlier one: JoinTableAlias names
// it and each line of JoinFields reads "OwnField=OtherField".
class ZORV_API TdaSQLTable : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  // The database's name for the table; required (the text raises without it).
  const std::string& TableName() const { return table_name_; }
  void SetTableName(std::string v) { table_name_ = std::move(v); }
  // The name the query uses for the table; empty means the table's own name.
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  // The name the text uses: TableAlias, or TableName when that is empty. No two tables of a
  // query may share one (without regard to case); the parts name their table by it.
  std::string SQLAlias() const { return table_alias_.empty() ? table_name_ : table_alias_; }
  // How the table joins JoinTableAlias; jtInner by default. Not read for the first table.
  TdaJoinType JoinType() const { return join_type_; }
  void SetJoinType(TdaJoinType v) { join_type_ = v; }
  // The SQLAlias of the earlier table this one joins. Not read for the first table.
  const std::string& JoinTableAlias() const { return join_table_alias_; }
  void SetJoinTableAlias(std::string v) { join_table_alias_ = std::move(v); }
  // The join condition: one "OwnField=OtherField" line a pair, joined with AND; at least one
  // for every table after the first. Owned by the table.
  TStrings& JoinFields() { return join_fields_; }
  const TStrings& JoinFields() const { return join_fields_; }

 private:
  std::string table_name_;
  std::string table_alias_;
  TdaJoinType join_type_ = TdaJoinType::jtInner;
  std::string join_table_alias_;
  TStringList join_fields_;
};

// A selected field: FieldName of the table TableAlias ("*" for all of them), or an aggregate
// of it. FieldAlias is the name designers show; SQLAlias, when set, names the result column.
class ZORV_API TdaSQLField : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  // The SQLAlias of the field's table; empty leaves the column unqualified.
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  // The column's name, or "*"; required. With an aggregate, only agCount takes "*".
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  // The caption designers show for the field; empty: the result column's name.
  const std::string& FieldAlias() const { return field_alias_; }
  void SetFieldAlias(std::string v) { field_alias_ = std::move(v); }
  // The result column's name (written as AS); empty: the column's own. Report components
  // read the field by this name.
  const std::string& SQLAlias() const { return sql_alias_; }
  void SetSQLAlias(std::string v) { sql_alias_ = std::move(v); }
  // The function applied to the column; agNone by default.
  TdaAggregate Aggregate() const { return aggregate_; }
  void SetAggregate(TdaAggregate v) { aggregate_ = v; }
  // The type designers list the field as; dtNotKnown (the default): the type the database
  // gives the column.
  TppDataType DataType() const { return data_type_; }
  void SetDataType(TppDataType v) { data_type_ = v; }

 private:
  std::string table_alias_;
  std::string field_name_;
  std::string field_alias_;
  std::string sql_alias_;
  TdaAggregate aggregate_ = TdaAggregate::agNone;
  TppDataType data_type_ = TppDataType::dtNotKnown;
};

// A condition on a field (or, with an Aggregate, on a group: it then goes to HAVING). Its
// Values are bound as parameters, never written into the SQL: one for a comparison, two for
// BETWEEN, one or more for IN, none for blank tests.
class ZORV_API TdaSQLCriteria : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  // The SQLAlias of the field's table; empty leaves the column unqualified.
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  // The column tested; required. A plain name also names the parameters (see TdaParam).
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  // agNone (the default) tests the column in WHERE; another tests that function of it in
  // HAVING.
  TdaAggregate Aggregate() const { return aggregate_; }
  void SetAggregate(TdaAggregate v) { aggregate_ = v; }
  // The test; coEqual by default. The number of Values must suit it, or the text raises.
  TdaCriteriaOperator Operator() const { return operator_; }
  void SetOperator(TdaCriteriaOperator v) { operator_ = v; }
  // The values, one a line (platform text as the designer shows them), each bound as
  // DataType when the query opens. Owned by the criterion.
  TStrings& Values() { return values_; }
  const TStrings& Values() const { return values_; }
  // How it joins the criterion before it in its clause; ccAnd by default. Not read for the
  // first criterion of WHERE or of HAVING.
  TdaConnective Connective() const { return connective_; }
  void SetConnective(TdaConnective v) { connective_ = v; }
  // The type the values are bound as.
  TppDataType DataType() const { return data_type_; }
  void SetDataType(TppDataType v) { data_type_ = v; }

 private:
  std::string table_alias_;
  std::string field_name_;
  TdaAggregate aggregate_ = TdaAggregate::agNone;
  TdaCriteriaOperator operator_ = TdaCriteriaOperator::coEqual;
  TStringList values_;
  TdaConnective connective_ = TdaConnective::ccAnd;
  TppDataType data_type_ = TppDataType::dtString;
};

// A GROUP BY column.
class ZORV_API TdaSQLGroup : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  // The SQLAlias of the column's table (empty leaves it unqualified) and the column's name
  // (required).
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }

 private:
  std::string table_alias_;
  std::string field_name_;
};

// An ORDER BY column.
class ZORV_API TdaSQLOrder : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  // The SQLAlias of the column's table (empty leaves it unqualified) and the column's name
  // (required).
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  // Sorts the column from highest to lowest (DESC); off by default.
  bool Descending() const { return descending_; }
  void SetDescending(bool v) { descending_ = v; }

 private:
  std::string table_alias_;
  std::string field_name_;
  bool descending_ = false;
};

}  // namespace zorv
