// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/sql_builder.h"

#include <algorithm>
#include <set>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {
// The width Clause keeps a line within before it wraps onto the next line.
constexpr size_t kLineWidth = 80;

// ASCII letter or '_' first, then letters, digits or '_': "Qty2" passes; "2Qty", "Unit Price" and
// "" fail.
bool IsPlainName(std::string_view s) {
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (s.empty() || !alpha(s[0])) return false;
  return std::all_of(s.begin(), s.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

// Compared in upper case, so "select" and "Select" are both reserved.
bool IsReserved(std::string_view s) {
  static const std::set<std::string> words{
      "ALL",      "ALTER",  "AND",        "AS",     "ASC",    "BETWEEN", "BY",      "CASE",
      "CHECK",    "COLUMN", "CONSTRAINT", "CREATE", "CROSS",  "DEFAULT", "DELETE",  "DESC",
      "DISTINCT", "DROP",   "ELSE",       "END",    "EXCEPT", "EXISTS",  "FOREIGN", "FROM",
      "FULL",     "GROUP",  "HAVING",     "IN",     "INDEX",  "INNER",   "INSERT",  "INTERSECT",
      "INTO",     "IS",     "JOIN",       "KEY",    "LEFT",   "LIKE",    "LIMIT",   "NOT",
      "NULL",     "OFFSET", "ON",         "OR",     "ORDER",  "OUTER",   "PRIMARY", "REFERENCES",
      "RIGHT",    "SELECT", "SET",        "TABLE",  "THEN",   "TO",      "UNION",   "UNIQUE",
      "UPDATE",   "USER",   "USING",      "VALUES", "WHEN",   "WHERE",   "WITH"};
  return words.count(UpperCase(s)) != 0;
}

// agNone maps to "", but Expression handles agNone before ever calling this.
const char* AggregateFunction(TdaAggregate a) {
  switch (a) {
    case TdaAggregate::agNone:
      return "";
    case TdaAggregate::agSum:
      return "SUM";
    case TdaAggregate::agCount:
      return "COUNT";
    case TdaAggregate::agAvg:
      return "AVG";
    case TdaAggregate::agMin:
      return "MIN";
    case TdaAggregate::agMax:
      return "MAX";
  }
  return "";
}

// Builds one definition's text into the caller's lines and parameters; the alias and
// parameter-name sets it keeps last only for one Build.
class TBuilder {
 public:
  TBuilder(const TdaSQL& sql, std::vector<std::string>& lines, std::vector<TdaParam>& params)
      : sql_(sql), lines_(lines), params_(params) {}

  // The outputs are cleared first, so a failed build leaves only the lines made before the
  // failure. Aliases are collected before any clause so every column can be checked against them,
  // and the clauses follow SQL's order, which also numbers parameters WHERE first, then HAVING.
  void Build() {
    lines_.clear();
    params_.clear();
    CollectAliases();
    Select();
    From();
    Where();
    GroupBy();
    Having();
    OrderBy();
  }

 private:
  [[noreturn]] static void Fail(const std::string& message) { throw EInvalidOperation(message); }

  // Every table needs a name and an alias unique without regard to case; e.g. aliases "c" and "C"
  // fail as used twice.
  void CollectAliases() {
    if (sql_.TableCount() == 0) Fail(N_("The query has no table"));
    for (int i = 0; i < sql_.TableCount(); ++i) {
      const TdaSQLTable& t = sql_.Tables(i);
      if (t.TableName().empty()) Fail(Format(N_("Table %d of the query has no name"), i + 1));
      std::string key = UpperCase(t.SQLAlias());
      if (!aliases_.insert(key).second) {
        Fail(Format(N_("The query uses the table alias %s twice"), t.SQLAlias().c_str()));
      }
    }
  }

  // An empty alias is allowed and leaves the column unqualified; a non-empty one must be a table
  // alias of the query.
  void RequireAlias(const std::string& alias, const char* what, const std::string& field) {
    if (!alias.empty() && aliases_.count(UpperCase(alias)) == 0) {
      Fail(Format(N_("%s %s refers to the table alias %s, which the query does not have"), what,
                  field.c_str(), alias.c_str()));
    }
  }

  // "*" is never quoted: it stays bare or becomes alias.*, e.g. alias O gives O.*.
  std::string Column(const std::string& alias, const std::string& field, const char* what) {
    if (field.empty()) Fail(Format(N_("A %s of the query has no field name"), what));
    RequireAlias(alias, what, field);
    if (field == "*") return alias.empty() ? "*" : QuoteSQLIdentifier(alias) + ".*";
    std::string name = QuoteSQLIdentifier(field);
    return alias.empty() ? name : QuoteSQLIdentifier(alias) + "." + name;
  }

  // Aggregates wrap the column, e.g. agSum over O.Total gives SUM(O.Total); "*" is allowed only
  // with COUNT and yields COUNT(*) with no alias qualification.
  std::string Expression(const std::string& alias, const std::string& field, TdaAggregate agg,
                         const char* what) {
    if (agg == TdaAggregate::agNone) return Column(alias, field, what);
    if (field == "*") {
      if (agg != TdaAggregate::agCount) Fail(Format(N_("Only COUNT can take * in a %s"), what));
      return "COUNT(*)";
    }
    return std::string(AggregateFunction(agg)) + "(" + Column(alias, field, what) + ")";
  }

  // Lays items out after keyword, wrapping onto lines indented as far as the keyword reaches.
  void Clause(const std::string& keyword, const std::vector<std::string>& items) {
    // The first item always goes on the keyword's line, whatever its length.
    std::string line = keyword;
    const std::string indent(keyword.size(), ' ');
    for (size_t i = 0; i < items.size(); ++i) {
      if (i == 0) {
        line += items[i];
      } else if (line.size() + 2 + items[i].size() > kLineWidth) {
        lines_.push_back(line + ",");
        line = indent + items[i];
      } else {
        line += ", " + items[i];
      }
    }
    lines_.push_back(line);
  }

  // Each field becomes an expression with an optional AS alias; a definition with no fields
  // selects "*".
  void Select() {
    std::vector<std::string> items;
    for (int i = 0; i < sql_.FieldCount(); ++i) {
      const TdaSQLField& f = sql_.Fields(i);
      std::string item = Expression(f.TableAlias(), f.FieldName(), f.Aggregate(), "field");
      if (!f.SQLAlias().empty()) item += " AS " + QuoteSQLIdentifier(f.SQLAlias());
      items.push_back(std::move(item));
    }
    if (items.empty()) items.emplace_back("*");
    Clause(sql_.Distinct() ? "SELECT DISTINCT " : "SELECT ", items);
  }

  void From() {
    // CollectAliases has already ensured there is at least one table, so Tables(0) exists; the
    // first table is the FROM table and joins nothing.
    const TdaSQLTable& first = sql_.Tables(0);
    lines_.push_back("FROM " + QuoteSQLIdentifier(first.TableName()) + " " +
                     QuoteSQLIdentifier(first.SQLAlias()));
    std::set<std::string> earlier{UpperCase(first.SQLAlias())};
    for (int i = 1; i < sql_.TableCount(); ++i) {
      const TdaSQLTable& t = sql_.Tables(i);
      std::string alias = t.SQLAlias();
      // A table may join only a table listed before it; the set grows after each join line, so a
      // table cannot join itself or a later one.
      if (earlier.count(UpperCase(t.JoinTableAlias())) == 0) {
        Fail(Format(N_("Table %s joins %s, which is not a table before it"), alias.c_str(),
                    t.JoinTableAlias().empty() ? "no table" : t.JoinTableAlias().c_str()));
      }
      if (t.JoinFields().Count() == 0)
        Fail(Format(N_("Table %s has no join condition"), alias.c_str()));
      std::string conditions;
      for (int j = 0; j < t.JoinFields().Count(); ++j) {
        const std::string& pair = t.JoinFields().Strings(j);
        size_t eq = pair.find('=');
        // Each join line is split at its first '=' and both sides must be non-empty: "CustId=Id"
        // passes, "CustId=" and "=Id" fail.
        if (eq == std::string::npos || eq == 0 || eq + 1 == pair.size()) {
          Fail(Format(N_("Join condition '%s' of table %s is not OwnField=OtherField"),
                      pair.c_str(), alias.c_str()));
        }
        if (j > 0) conditions += " AND ";
        conditions += QuoteSQLIdentifier(alias) + "." + QuoteSQLIdentifier(pair.substr(0, eq)) +
                      " = " + QuoteSQLIdentifier(t.JoinTableAlias()) + "." +
                      QuoteSQLIdentifier(pair.substr(eq + 1));
      }
      static const char* const kJoins[] = {"INNER JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN",
                                           "FULL OUTER JOIN"};
      // Five spaces align the join under "FROM ". E.g. table Orders, alias O, joining C on
      // "CustId=Id" gives: INNER JOIN Orders O ON ( O.CustId = C.Id ). The join type's value
      // indexes kJoins.
      lines_.push_back("     " + std::string(kJoins[static_cast<int>(t.JoinType())]) + " " +
                       QuoteSQLIdentifier(t.TableName()) + " " + QuoteSQLIdentifier(alias) +
                       " ON ( " + conditions + " )");
      earlier.insert(UpperCase(alias));
    }
  }

  // Names a parameter after its field when that is a plain name, else "Param", adding 2, 3, and so
  // on until it is unused without regard to case; e.g. two criteria on Price give :Price and
  // :Price2.
  std::string Param(const std::string& field, TppDataType type, const std::string& value) {
    std::string base = IsPlainName(field) ? field : "Param";
    std::string name = base;
    for (int n = 2; used_params_.count(UpperCase(name)) != 0; ++n) {
      name = base + std::to_string(n);
    }
    used_params_.insert(UpperCase(name));
    params_.push_back({name, type, value});
    return ":" + name;
  }

  std::string Condition(const TdaSQLCriteria& c) {
    using O = TdaCriteriaOperator;
    // The criterion's values are its Values lines, one value per line; each value is passed as a
    // parameter, never written into the text.
    std::string lhs = Expression(c.TableAlias(), c.FieldName(), c.Aggregate(), "criterion");
    const std::vector<std::string>& values = c.Values().Lines();
    auto need = [&](size_t n, const char* what) {
      if (values.size() != n) {
        Fail(Format(N_("The criterion on %s needs %s, not %zu"), c.FieldName().c_str(), what,
                    values.size()));
      }
    };
    // The single-value operators share this form, e.g. ( O.Total >= :Total ).
    auto one = [&](const char* op) {
      need(1, "one value");
      return "( " + lhs + " " + op + " " + Param(c.FieldName(), c.DataType(), values[0]) + " )";
    };
    switch (c.Operator()) {
      case O::coEqual:
        return one("=");
      case O::coNotEqual:
        return one("<>");
      case O::coLess:
        return one("<");
      case O::coLessOrEqual:
        return one("<=");
      case O::coGreater:
        return one(">");
      case O::coGreaterOrEqual:
        return one(">=");
      case O::coLike:
        return one("LIKE");
      case O::coNotLike:
        return one("NOT LIKE");
      case O::coBetween:
      case O::coNotBetween: {
        need(2, "two values");
        std::string low = Param(c.FieldName(), c.DataType(), values[0]);
        std::string high = Param(c.FieldName(), c.DataType(), values[1]);
        return "( " + lhs + (c.Operator() == O::coBetween ? " BETWEEN " : " NOT BETWEEN ") + low +
               " AND " + high + " )";
      }
      case O::coInList:
      case O::coNotInList: {
        // An empty list fails through need with "at least one value"; any non-empty list passes,
        // each item getting its own parameter.
        if (values.empty()) need(1, "at least one value");
        std::string list;
        for (const std::string& v : values) {
          if (!list.empty()) list += ", ";
          list += Param(c.FieldName(), c.DataType(), v);
        }
        return "( " + lhs + (c.Operator() == O::coInList ? " IN (" : " NOT IN (") + list + ") )";
      }
      // Blank tests take no values and make no parameters; values given are ignored.
      case O::coBlank:
        return "( " + lhs + " IS NULL )";
      case O::coNotBlank:
        return "( " + lhs + " IS NOT NULL )";
    }
    return {};
  }

  // Criteria with an aggregate go to HAVING and the others to WHERE. The first criterion kept
  // takes the keyword and its own connective is never written; each later one starts an indented
  // line with its AND or OR.
  void Conditions(const std::string& keyword, bool aggregates) {
    bool first = true;
    const std::string indent(keyword.size(), ' ');
    for (int i = 0; i < sql_.CriteriaCount(); ++i) {
      const TdaSQLCriteria& c = sql_.Criteria(i);
      if ((c.Aggregate() != TdaAggregate::agNone) != aggregates) continue;
      if (first) {
        lines_.push_back(keyword + Condition(c));
        first = false;
      } else {
        const char* connective = c.Connective() == TdaConnective::ccAnd ? "AND " : "OR ";
        lines_.push_back(indent + connective + Condition(c));
      }
    }
  }

  void Where() { Conditions("WHERE ", false); }
  void Having() { Conditions("HAVING ", true); }

  // GROUP BY and ORDER BY take plain columns only, and each clause is left out when it has no
  // items.
  void GroupBy() {
    std::vector<std::string> items;
    for (int i = 0; i < sql_.GroupCount(); ++i) {
      const TdaSQLGroup& g = sql_.Groups(i);
      items.push_back(Column(g.TableAlias(), g.FieldName(), "group"));
    }
    if (!items.empty()) Clause("GROUP BY ", items);
  }

  void OrderBy() {
    std::vector<std::string> items;
    for (int i = 0; i < sql_.OrderCount(); ++i) {
      const TdaSQLOrder& o = sql_.Orders(i);
      items.push_back(Column(o.TableAlias(), o.FieldName(), "order") +
                      (o.Descending() ? " DESC" : ""));
    }
    if (!items.empty()) Clause("ORDER BY ", items);
  }

  const TdaSQL& sql_;
  std::vector<std::string>& lines_;
  std::vector<TdaParam>& params_;
  std::set<std::string> aliases_;
  std::set<std::string> used_params_;
};
}  // namespace

// Plain, unreserved names stay bare; others are quoted with inner quotes doubled, e.g. Order gives
// "Order" and my"col gives "my""col".
std::string QuoteSQLIdentifier(std::string_view name) {
  if (name.empty()) throw EInvalidOperation(N_("An SQL name is empty"));
  if (name.find('\0') != std::string_view::npos) {
    throw EInvalidOperation(N_("An SQL name holds a NUL character"));
  }
  if (IsPlainName(name) && !IsReserved(name)) return std::string(name);
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A fresh builder per call, so aliases and parameter names never carry over from one build to the
// next.
void BuildSQL(const TdaSQL& sql, std::vector<std::string>& lines, std::vector<TdaParam>& params) {
  TBuilder(sql, lines, params).Build();
}

}  // namespace zorv
