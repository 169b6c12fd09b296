// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/sql_items.h"

#include "core/persistence.h"
#include "core/prop_helpers.h"

namespace zorv {

// The names templates use for each enum's values; the builder's kJoins keeps the same order of
// join types.
const std::vector<std::string>& JoinTypeNames() {
  static const std::vector<std::string> n{"jtInner", "jtLeftOuter", "jtRightOuter", "jtFullOuter"};
  return n;
}
const std::vector<std::string>& AggregateNames() {
  static const std::vector<std::string> n{"agNone", "agSum", "agCount", "agAvg", "agMin", "agMax"};
  return n;
}
const std::vector<std::string>& CriteriaOperatorNames() {
  static const std::vector<std::string> n{
      "coEqual",          "coNotEqual",  "coLess",    "coLessOrEqual", "coGreater",
      "coGreaterOrEqual", "coLike",      "coNotLike", "coBetween",     "coNotBetween",
      "coInList",         "coNotInList", "coBlank",   "coNotBlank"};
  return n;
}
const std::vector<std::string>& ConnectiveNames() {
  static const std::vector<std::string> n{"ccAnd", "ccOr"};
  return n;
}

namespace {
// A table's streamed properties; JoinFields is a sub-object of "OwnField=OtherField" lines, and
// JoinType defaults to jtInner.
const std::vector<TPropInfo>& TableProps() {
  using T = TdaSQLTable;
  static const std::vector<TPropInfo> p{
      props::Sub<T, TStrings>("JoinFields", &T::JoinFields),
      props::String<T>("JoinTableAlias", &T::JoinTableAlias, &T::SetJoinTableAlias),
      props::Enum<T, TdaJoinType>("JoinType", JoinTypeNames(), &T::JoinType, &T::SetJoinType,
                                  TdaJoinType::jtInner),
      props::String<T>("TableAlias", &T::TableAlias, &T::SetTableAlias),
      props::String<T>("TableName", &T::TableName, &T::SetTableName),
  };
  return p;
}

// A selected field's properties; its DataType defaults to dtNotKnown and its Aggregate to agNone.
const std::vector<TPropInfo>& FieldProps() {
  using F = TdaSQLField;
  static const std::vector<TPropInfo> p{
      props::Enum<F, TdaAggregate>("Aggregate", AggregateNames(), &F::Aggregate, &F::SetAggregate,
                                   TdaAggregate::agNone),
      props::Enum<F, TppDataType>("DataType", DataTypeNames(), &F::DataType, &F::SetDataType,
                                  TppDataType::dtNotKnown),
      props::String<F>("FieldAlias", &F::FieldAlias, &F::SetFieldAlias),
      props::String<F>("FieldName", &F::FieldName, &F::SetFieldName),
      props::String<F>("SQLAlias", &F::SQLAlias, &F::SetSQLAlias),
      props::String<F>("TableAlias", &F::TableAlias, &F::SetTableAlias),
  };
  return p;
}

// A criterion defaults to an equality test on a string with AND as its connective; Values is
// streamed as a sub-object whose lines are its values.
const std::vector<TPropInfo>& CriteriaProps() {
  using C = TdaSQLCriteria;
  static const std::vector<TPropInfo> p{
      props::Enum<C, TdaAggregate>("Aggregate", AggregateNames(), &C::Aggregate, &C::SetAggregate,
                                   TdaAggregate::agNone),
      props::Enum<C, TdaConnective>("Connective", ConnectiveNames(), &C::Connective,
                                    &C::SetConnective, TdaConnective::ccAnd),
      props::Enum<C, TppDataType>("DataType", DataTypeNames(), &C::DataType, &C::SetDataType,
                                  TppDataType::dtString),
      props::String<C>("FieldName", &C::FieldName, &C::SetFieldName),
      props::Enum<C, TdaCriteriaOperator>("Operator", CriteriaOperatorNames(), &C::Operator,
                                          &C::SetOperator, TdaCriteriaOperator::coEqual),
      props::String<C>("TableAlias", &C::TableAlias, &C::SetTableAlias),
      props::Sub<C, TStrings>("Values", &C::Values),
  };
  return p;
}

// A group names only a field and an optional table alias.
const std::vector<TPropInfo>& GroupProps() {
  using G = TdaSQLGroup;
  static const std::vector<TPropInfo> p{
      props::String<G>("FieldName", &G::FieldName, &G::SetFieldName),
      props::String<G>("TableAlias", &G::TableAlias, &G::SetTableAlias),
  };
  return p;
}

// An order adds Descending to its field and table alias, false by default.
const std::vector<TPropInfo>& OrderProps() {
  using O = TdaSQLOrder;
  static const std::vector<TPropInfo> p{
      props::Bool<O>("Descending", &O::Descending, &O::SetDescending, false),
      props::String<O>("FieldName", &O::FieldName, &O::SetFieldName),
      props::String<O>("TableAlias", &O::TableAlias, &O::SetTableAlias),
  };
  return p;
}
}  // namespace

// The base item registers no properties and no factory; each concrete kind registers a factory and
// its own list.
ZORV_IMPLEMENT_CLASS(TdaSQLItem, TPersistent, nullptr, &NoProperties)
ZORV_IMPLEMENT_CLASS(TdaSQLTable, TdaSQLItem, &CreateObjectOf<TdaSQLTable>, &TableProps)
ZORV_IMPLEMENT_CLASS(TdaSQLField, TdaSQLItem, &CreateObjectOf<TdaSQLField>, &FieldProps)
ZORV_IMPLEMENT_CLASS(TdaSQLCriteria, TdaSQLItem, &CreateObjectOf<TdaSQLCriteria>, &CriteriaProps)
ZORV_IMPLEMENT_CLASS(TdaSQLGroup, TdaSQLItem, &CreateObjectOf<TdaSQLGroup>, &GroupProps)
ZORV_IMPLEMENT_CLASS(TdaSQLOrder, TdaSQLItem, &CreateObjectOf<TdaSQLOrder>, &OrderProps)

void TdaSQLItem::Assign(const TPersistent& source) {
  // A source of this item's class, or one derived from it, has its registered properties copied
  // onto this item; any other source goes to TPersistent::Assign.
  if (source.InheritsFrom(ClassType())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zorv
