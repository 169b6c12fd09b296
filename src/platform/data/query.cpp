// SPDX-License-Identifier: Apache-2.0

#include "data/query.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/properties.h"
#include "data/database.h"
#include "data/database_error.h"
#include "data/driver.h"
#include "data/session.h"
#include "data/sql_scan.h"

namespace zorv {

namespace {

const std::vector<TPropInfo>& QueryProps() {
  static const std::vector<TPropInfo> props = [] {
    std::vector<TPropInfo> p{
        MakeProp<TQuery>(
            "RequestLive", TTypeKind::tkBoolean,
            [](const TQuery& q) { return TValue(q.RequestLive()); },
            [](TQuery& q, const TValue& v) { q.SetRequestLive(ValueAsBoolean(v)); }, TValue(false)),
        MakeProp<TQuery>(
            "SQL", TTypeKind::tkClass,
            [](const TQuery& q) {
              // The SQL list is handed out as an object. The const_cast is needed because the
              // getter receives the query as const.
              return TValue(static_cast<TObject*>(const_cast<TStrings*>(&q.SQL())));
            },
            [](TQuery& q, const TValue& v) {
              // Any value that is not a TStrings is ignored. Otherwise the lines are copied into
              // sql_, which fires its change events, so the query closes and Params is rebuilt.
              if (auto* s = ObjectAs<TStrings>(ValueAsObject(v))) q.SQL().Assign(*s);
            }),
    };
    // SQL is the last entry, so back() is the entry that gets the class of the object it holds.
    p.back().PropClass = &TStrings::StaticClass();
    return p;
  }();
  return props;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TQuery, TDataSet, &CreateComponentOf<TQuery>, &QueryProps)

TQuery::TQuery(TComponent* owner) : TDataSet(owner) {
  // Closing in OnChanging means the text never changes under an open result. OnChange then
  // rebuilds the parameter list from the new text.
  sql_.OnChanging = MethodOf<&TQuery::SqlChanging>(this);
  sql_.OnChange = MethodOf<&TQuery::SqlChanged>(this);
}

TQuery::~TQuery() {
  // The handlers are cleared first so that no change to sql_ from here on calls SqlChanging or
  // SqlChanged on a query being destroyed.
  sql_.OnChanging = {};
  sql_.OnChange = {};
  Close();
}

std::string TQuery::Describe() const {
  // Gives "query" for an unnamed component, else "query 'Name'".
  return Name().empty() ? std::string(N_("query")) : Format(N_("query '%s'"), Name().c_str());
}

void TQuery::SqlChanging(TObject* /*sender*/) { Close(); }

void TQuery::SqlChanged(TObject* /*sender*/) {
  std::vector<std::string> names;
  std::string utf8;
  try {
    // Text that is not valid GBK leaves the query with no parameters at all.
    utf8 = GbkToUtf8(sql_.Text());
  } catch (const EConvertError&) {
    // Opening says what is wrong with the text; until then there are no parameters.
    params_.Rebuild({});
    return;
  }
  // Each name is kept once, in order of first use, and the first spelling wins: ":Id ... :ID ...
  // :name" gives "Id", "name".
  for (const TSqlParamRef& r : FindSqlParams(utf8)) {
    bool seen = false;
    for (const std::string& n : names) seen = seen || SameText(n, r.Name);
    if (!seen) names.push_back(r.Name);
  }
  params_.Rebuild(names);
}

std::string TQuery::Prepare(TDatabase& db, std::vector<TDbValue>& values) const {
  std::string text = sql_.Text();
  // Trailing line ends and blanks, but not tabs, are stripped. SQL made only of empty lines
  // therefore counts as having no statement.
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) {
    text.pop_back();
  }
  if (text.empty()) {
    throw EDatabaseError(Format(N_("%s of database '%s' has no SQL statement"), Describe().c_str(),
                                db.DisplayName().c_str()));
  }
  try {
    return PrepareSql(text, &params_, db.Driver(), values, Describe());
  } catch (const EConvertError& e) {
    throw EDatabaseError(
        Format(N_("The SQL of %s is not valid text: %s"), Describe().c_str(), e.Message().c_str()));
  }
}

TDataSet::TStatement TQuery::BuildStatement(TDatabase& db) {
  TStatement st;
  st.Sql = Prepare(db, st.Params);
  // UpdateTable is asked of SingleSelectTable only with RequestLive; otherwise it stays empty.
  if (request_live_) st.UpdateTable = SingleSelectTable(st.Sql);
  return st;
}

void TQuery::ExecSQL() {
  Close();
  if (DatabaseName().empty()) {
    throw EDatabaseError(Format(N_("Cannot run %s: no DatabaseName is set"), Describe().c_str()));
  }
  // Any failure after the connection is opened, including one from Prepare, releases the session's
  // hold on it before the error goes on.
  TDatabase& db = Session().OpenDatabase(DatabaseName());
  std::string message;
  try {
    std::vector<TDbValue> values;
    std::string sql = Prepare(db, values);
    try {
      rows_affected_ = db.WriteDriver().Execute(sql, values);
    } catch (const EDatabaseError& e) {
      std::string shown = sql_.Text();
      if (shown.size() > 300) shown = shown.substr(0, 300) + "...";
      message =
          db.Scrub(Format("Cannot run %s on database '%s': %s\nStatement: %s", Describe().c_str(),
                          db.DisplayName().c_str(), e.Message().c_str(), shown.c_str()));
    }
  } catch (...) {
    Session().CloseDatabase(db);
    throw;
  }
  Session().CloseDatabase(db);
  // The error is raised only after the connection has been released.
  if (!message.empty()) throw EDatabaseError(message);
}

}  // namespace zorv
