// SPDX-License-Identifier: Apache-2.0

#include "report/design/data_query_definition.h"

#include <algorithm>

#include "core/message_catalog.h"
#include "core/object.h"
#include "core/strings.h"
#include "report/dataview/da_sql.h"

namespace zorv {

namespace {
// Gives the lines of s as a vector, the form the definition's lists keep them in.
std::vector<std::string> LinesOf(const TStrings& s) { return s.Lines(); }

// Clears first, so that target ends up holding exactly lines, in their order, and nothing it held
// before.
void Fill(TStrings& target, const std::vector<std::string>& lines) {
  target.Clear();
  for (const std::string& line : lines) target.Add(line);
}
}  // namespace

// Walks each part list of sql by index from 0, so every list of the result is in the query's
// order.
TQueryDefinition TQueryDefinition::Read(const TdaSQL& sql) {
  TQueryDefinition d;
  d.Distinct = sql.Distinct();
  for (int i = 0; i < sql.TableCount(); ++i) {
    const TdaSQLTable& t = sql.Tables(i);
    d.Tables.push_back(
        {t.TableName(), t.TableAlias(), t.JoinType(), t.JoinTableAlias(), LinesOf(t.JoinFields())});
  }
  for (int i = 0; i < sql.FieldCount(); ++i) {
    const TdaSQLField& f = sql.Fields(i);
    d.Fields.push_back(
        {f.TableAlias(), f.FieldName(), f.FieldAlias(), f.SQLAlias(), f.Aggregate(), f.DataType()});
  }
  for (int i = 0; i < sql.CriteriaCount(); ++i) {
    const TdaSQLCriteria& c = sql.Criteria(i);
    d.Criteria.push_back({c.TableAlias(), c.FieldName(), c.Aggregate(), c.Operator(),
                          LinesOf(c.Values()), c.Connective(), c.DataType()});
  }
  for (int i = 0; i < sql.GroupCount(); ++i) {
    // Groups have no direction, so Descending is always false here; only Orders carry it.
    d.Groups.push_back({sql.Groups(i).TableAlias(), sql.Groups(i).FieldName(), false});
  }
  for (int i = 0; i < sql.OrderCount(); ++i) {
    const TdaSQLOrder& o = sql.Orders(i);
    d.Orders.push_back({o.TableAlias(), o.FieldName(), o.Descending()});
  }
  return d;
}

void TQueryDefinition::WriteTo(TdaSQL& sql) const {
  // The SQL object only adds parts, so its old definition is cleared first; without this, writing
  // would append a second copy of every part.
  sql.ClearDefinition();
  sql.SetDistinct(Distinct);
  // Tables are added in list order, so each one stays after the earlier table it joins.
  for (const TQueryTable& t : Tables) {
    TdaSQLTable& out = sql.AddTable(t.TableName, t.TableAlias);
    out.SetJoinType(t.JoinType);
    out.SetJoinTableAlias(t.JoinTableAlias);
    Fill(out.JoinFields(), t.JoinFields);
  }
  for (const TQueryField& f : Fields) {
    TdaSQLField& out = sql.AddField(f.TableAlias, f.FieldName);
    out.SetFieldAlias(f.FieldAlias);
    out.SetSQLAlias(f.SQLAlias);
    out.SetAggregate(f.Aggregate);
    out.SetDataType(f.DataType);
  }
  for (const TQueryCriterion& c : Criteria) {
    // The values go in when the criterion is made; the remaining settings are applied to the
    // returned part.
    TdaSQLCriteria& out = sql.AddCriteria(c.TableAlias, c.FieldName, c.Operator, c.Values);
    out.SetAggregate(c.Aggregate);
    out.SetConnective(c.Connective);
    out.SetDataType(c.DataType);
  }
  for (const TQueryColumn& g : Groups) sql.AddGroup(g.TableAlias, g.FieldName);
  for (const TQueryColumn& o : Orders) sql.AddOrder(o.TableAlias, o.FieldName, o.Descending);
}

// Matches on SQLAlias, not TableAlias: a table with no alias is found by its TableName. For
// example, TableName "customer" with TableAlias "" is found by "CUSTOMER".
const TQueryTable* TQueryDefinition::FindTable(const std::string& alias) const {
  for (const TQueryTable& t : Tables) {
    if (SameText(t.SQLAlias(), alias)) return &t;
  }
  return nullptr;
}

void TQueryDefinition::RemoveTable(const std::string& alias) {
  // The other parts name their table by its SQL alias in TableAlias, so a case-insensitive match
  // on it finds every part of the removed table.
  auto refers = [&](const auto& part) { return SameText(part.TableAlias, alias); };
  // Tables are matched the same way as in FindTable; every table of that alias goes, not only the
  // first.
  std::erase_if(Tables, [&](const TQueryTable& t) { return SameText(t.SQLAlias(), alias); });
  std::erase_if(Fields, refers);
  std::erase_if(Criteria, refers);
  std::erase_if(Groups, refers);
  std::erase_if(Orders, refers);
  // A table that joined the removed one now joins nothing: it needs a new join.
  for (TQueryTable& t : Tables) {
    if (SameText(t.JoinTableAlias, alias)) {
      t.JoinTableAlias.clear();
      t.JoinFields.clear();
    }
  }
}

// -1 marks a list that takes one or more values. The default of 1 covers the comparisons and the
// like operators.
int OperatorValueCount(TdaCriteriaOperator op) {
  using O = TdaCriteriaOperator;
  switch (op) {
    case O::coBlank:
    case O::coNotBlank:
      return 0;
    case O::coBetween:
    case O::coNotBetween:
      return 2;
    case O::coInList:
    case O::coNotInList:
      return -1;
    default:
      return 1;
  }
}

// Symbols are returned as they are. Words are wrapped in N_ so the catalog knows them as message
// ids; no translation happens here.
const char* OperatorText(TdaCriteriaOperator op) {
  using O = TdaCriteriaOperator;
  switch (op) {
    case O::coEqual:
      return "=";
    case O::coNotEqual:
      return "<>";
    case O::coLess:
      return "<";
    case O::coLessOrEqual:
      return "<=";
    case O::coGreater:
      return ">";
    case O::coGreaterOrEqual:
      return ">=";
    case O::coLike:
      return N_("like");
    case O::coNotLike:
      return N_("not like");
    case O::coBetween:
      return N_("between");
    case O::coNotBetween:
      return N_("not between");
    case O::coInList:
      return N_("in list");
    case O::coNotInList:
      return N_("not in list");
    case O::coBlank:
      return N_("is blank");
    case O::coNotBlank:
      return N_("is not blank");
  }
  // Reached only for a value outside the enumerators.
  return "";
}

}  // namespace zorv
