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

enum class TdaJoinType { jtInner, jtLeftOuter, jtRightOuter, jtFullOuter };
enum class TdaAggregate { agNone, agSum, agCount, agAvg, agMin, agMax };
enum class TdaCriteriaOperator {
  coEqual,
  coNotEqual,
  coLess,
  coLessOrEqual,
  coGreater,
  coGreaterOrEqual,
  coLike,
  coNotLike,
  coBetween,
  coNotBetween,
  coInList,
  coNotInList,
  coBlank,
  coNotBlank
};
// How a criterion joins the one before it.
enum class TdaConnective { ccAnd, ccOr };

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
  const std::string& TableName() const { return table_name_; }
  void SetTableName(std::string v) { table_name_ = std::move(v); }
  // The name the query uses for the table; empty means the table's own name.
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  std::string SQLAlias() const { return table_alias_.empty() ? table_name_ : table_alias_; }
  TdaJoinType JoinType() const { return join_type_; }
  void SetJoinType(TdaJoinType v) { join_type_ = v; }
  const std::string& JoinTableAlias() const { return join_table_alias_; }
  void SetJoinTableAlias(std::string v) { join_table_alias_ = std::move(v); }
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
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  const std::string& FieldAlias() const { return field_alias_; }
  void SetFieldAlias(std::string v) { field_alias_ = std::move(v); }
  const std::string& SQLAlias() const { return sql_alias_; }
  void SetSQLAlias(std::string v) { sql_alias_ = std::move(v); }
  TdaAggregate Aggregate() const { return aggregate_; }
  void SetAggregate(TdaAggregate v) { aggregate_ = v; }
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
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  TdaAggregate Aggregate() const { return aggregate_; }
  void SetAggregate(TdaAggregate v) { aggregate_ = v; }
  TdaCriteriaOperator Operator() const { return operator_; }
  void SetOperator(TdaCriteriaOperator v) { operator_ = v; }
  TStrings& Values() { return values_; }
  const TStrings& Values() const { return values_; }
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

class ZORV_API TdaSQLGroup : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }

 private:
  std::string table_alias_;
  std::string field_name_;
};

class ZORV_API TdaSQLOrder : public TdaSQLItem {
  ZORV_DECLARE_CLASS()
 public:
  const std::string& TableAlias() const { return table_alias_; }
  void SetTableAlias(std::string v) { table_alias_ = std::move(v); }
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  bool Descending() const { return descending_; }
  void SetDescending(bool v) { descending_ = v; }

 private:
  std::string table_alias_;
  std::string field_name_;
  bool descending_ = false;
};

}  // namespace zorv
