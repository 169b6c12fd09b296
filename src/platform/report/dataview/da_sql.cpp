// SPDX-License-Identifier: Apache-2.0

#include "report/dataview/da_sql.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/dataview/sql_builder.h"

namespace zorv {

namespace {
using Q = TdaSQL;
// The property table, built once: Regenerate is wrapped in Unstored, so it is never streamed, and
// Distinct and EditSQLAsText default to false.
const std::vector<TPropInfo>& SQLProps() {
  static const std::vector<TPropInfo> p{
      props::Method<Q>("AfterCreateSQL", &Q::AfterCreateSQL, &Q::SetAfterCreateSQL),
      props::String<Q>("DatabaseName", &Q::DatabaseName, &Q::SetDatabaseName),
      props::Bool<Q>("Distinct", &Q::Distinct, &Q::SetDistinct, false),
      props::Bool<Q>("EditSQLAsText", &Q::EditSQLAsText, &Q::SetEditSQLAsText, false),
      props::Sub<Q, TStrings>("EditedSQL", &Q::EditedSQL),
      props::Unstored(props::Bool<Q>("Regenerate", &Q::Regenerate, &Q::SetRegenerate, true)),
  };
  return p;
}

// With two tables, Tables(2) or Tables(-1) raises EListError showing the bad index.
template <class T>
T& At(const std::vector<std::unique_ptr<T>>& items, int index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return *items[static_cast<size_t>(index)];
}

// Each part lives in its own heap object, so a reference Append returns stays valid when later
// appends grow the vector.
template <class T>
T& Append(std::vector<std::unique_ptr<T>>& items) {
  items.push_back(std::make_unique<T>());
  return *items.back();
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TdaSQL, TComponent, &CreateComponentOf<TdaSQL>, &SQLProps)

TdaSQL::TdaSQL(TComponent* owner) : TComponent(owner) {}

TdaSQLTable& TdaSQL::Tables(int index) const { return At(tables_, index); }
TdaSQLField& TdaSQL::Fields(int index) const { return At(fields_, index); }
TdaSQLCriteria& TdaSQL::Criteria(int index) const { return At(criteria_, index); }
TdaSQLGroup& TdaSQL::Groups(int index) const { return At(groups_, index); }
TdaSQLOrder& TdaSQL::Orders(int index) const { return At(orders_, index); }

TdaSQLTable& TdaSQL::AddTable(std::string table_name, std::string alias) {
  TdaSQLTable& t = Append(tables_);
  t.SetTableName(std::move(table_name));
  t.SetTableAlias(std::move(alias));
  return t;
}

TdaSQLField& TdaSQL::AddField(std::string table_alias, std::string field_name) {
  TdaSQLField& f = Append(fields_);
  f.SetTableAlias(std::move(table_alias));
  f.SetFieldName(std::move(field_name));
  return f;
}

TdaSQLCriteria& TdaSQL::AddCriteria(std::string table_alias, std::string field_name,
                                    TdaCriteriaOperator op, std::vector<std::string> values) {
  TdaSQLCriteria& c = Append(criteria_);
  c.SetTableAlias(std::move(table_alias));
  c.SetFieldName(std::move(field_name));
  c.SetOperator(op);
  // Values are added to the criterion in the order given.
  for (std::string& v : values) c.Values().Add(std::move(v));
  return c;
}

TdaSQLGroup& TdaSQL::AddGroup(std::string table_alias, std::string field_name) {
  TdaSQLGroup& g = Append(groups_);
  g.SetTableAlias(std::move(table_alias));
  g.SetFieldName(std::move(field_name));
  return g;
}

TdaSQLOrder& TdaSQL::AddOrder(std::string table_alias, std::string field_name, bool descending) {
  TdaSQLOrder& o = Append(orders_);
  o.SetTableAlias(std::move(table_alias));
  o.SetFieldName(std::move(field_name));
  o.SetDescending(descending);
  return o;
}

// Clears only the definition; sql_, params_ and generated_ are untouched.
void TdaSQL::ClearDefinition() {
  tables_.clear();
  fields_.clear();
  criteria_.clear();
  groups_.clear();
  orders_.clear();
}

const TStrings& TdaSQL::SQLText() {
  // Hand-written text wins over every generation flag.
  if (edit_sql_as_text_) return edited_sql_;
  // A handler that reads the text while it is being made gets the lines as they stand.
  if (generating_) return sql_;
  // With Regenerate cleared, only the first read, when nothing was yet generated, builds the text.
  if (regenerate_ || !generated_) Generate(true);
  return sql_;
}

void TdaSQL::Generate(bool fire) {
  std::vector<std::string> lines;
  std::vector<TdaParam> params;
  // Builds into locals, so a raise from BuildSQL leaves sql_, params_ and generated_ as they were.
  BuildSQL(*this, lines, params);  // raises before the last text is touched
  // Set before the handler runs, so an SQLText call from inside it returns sql_ instead of
  // generating again.
  generating_ = true;
  try {
    // BeginUpdate and EndUpdate wrap the refill of the list.
    sql_.BeginUpdate();
    sql_.Clear();
    for (std::string& line : lines) sql_.Add(std::move(line));
    sql_.EndUpdate();
    params_ = std::move(params);
    generated_ = true;
    if (fire) {
      // The handler gets sql_ itself, so its changes are what SQLText returns.
      InvokeMethod(after_create_sql_, this, static_cast<TStrings*>(&sql_));
    }
  } catch (...) {
    // Resets the flag before rethrowing, so a raising handler does not leave later reads stuck
    // returning the old text.
    generating_ = false;
    throw;
  }
  generating_ = false;
}

void TdaSQL::SetEditSQLAsText(bool v) {
  // Seeds the hand-written text only when switching on with none written and at least one table;
  // Generate(false) fires no handler.
  if (v && !edit_sql_as_text_ && edited_sql_.Count() == 0 && TableCount() > 0) {
    Generate(false);
    edited_sql_.Assign(sql_);
  }
  edit_sql_as_text_ = v;
  // Hand-written text has no parameters; switching off again leaves them empty until the next
  // generation.
  if (v) params_.clear();
}

void TdaSQL::SetSQLText(std::string_view text) {
  // Sets the text and the flag without generating.
  edited_sql_.SetText(text);
  edit_sql_as_text_ = true;
  params_.clear();
}

// Tables, then fields, criteria, groups and orders; ReadChild appends each part to its list by
// class, so each list's order survives a round trip.
std::vector<TPersistent*> TdaSQL::StreamChildren() const {
  std::vector<TPersistent*> out;
  for (const auto& t : tables_) out.push_back(t.get());
  for (const auto& f : fields_) out.push_back(f.get());
  for (const auto& c : criteria_) out.push_back(c.get());
  for (const auto& g : groups_) out.push_back(g.get());
  for (const auto& o : orders_) out.push_back(o.get());
  return out;
}

TPersistent& TdaSQL::ReadChild(const TClassInfo& cls, TComponent& /*root*/) {
  // Compares class identity exactly, so a subclass of a part is refused.
  if (&cls == &TdaSQLTable::StaticClass()) return Append(tables_);
  if (&cls == &TdaSQLField::StaticClass()) return Append(fields_);
  if (&cls == &TdaSQLCriteria::StaticClass()) return Append(criteria_);
  if (&cls == &TdaSQLGroup::StaticClass()) return Append(groups_);
  if (&cls == &TdaSQLOrder::StaticClass()) return Append(orders_);
  throw EInvalidOperation(Format(N_("A %s cannot be placed in a query definition"), cls.Name));
}

}  // namespace zorv
