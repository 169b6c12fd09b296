// SPDX-License-Identifier: Apache-2.0

#include "data/table.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/properties.h"
#include "data/database.h"
#include "data/database_error.h"
#include "data/driver.h"
#include "data/session.h"

namespace zorv {

namespace {

const std::vector<TPropInfo>& TableProps() {
  // Only TableName is published, with no default value.
  static const std::vector<TPropInfo> props{
      MakeProp<TTable>(
          "TableName", TTypeKind::tkString, [](const TTable& t) { return TValue(t.TableName()); },
          [](TTable& t, const TValue& v) { t.SetTableName(ValueAsString(v)); }),
  };
  return props;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TTable, TDataSet, &CreateComponentOf<TTable>, &TableProps)

TTable::TTable(TComponent* owner) : TDataSet(owner) {}
TTable::~TTable() { Close(); }

std::string TTable::Describe() const {
  // Gives "table 'X'" for an unnamed component, else "table 'X' (Name)".
  return Name().empty() ? Format(N_("table '%s'"), table_name_.c_str())
                        : Format(N_("table '%s' (%s)"), table_name_.c_str(), Name().c_str());
}

void TTable::SetTableName(std::string_view value) {
  // Raises while the table is open, so the name cannot change under open rows.
  CheckInactive("TableName");
  table_name_ = std::string(value);
}

namespace {

// Checks the GBK name: an empty name, or one holding a NUL, raises naming the table. GbkToUtf8 may
// still raise EConvertError for text that is not valid GBK.
std::string CheckedName(const std::string& gbk, const std::string& describe) {
  if (gbk.empty())
    throw EDatabaseError(Format(N_("Cannot open %s: no TableName is set"), describe.c_str()));
  if (gbk.find('\0') != std::string::npos) {
    throw EDatabaseError(
        Format(N_("Cannot open %s: the name holds a NUL character"), describe.c_str()));
  }
  return GbkToUtf8(gbk);
}

}  // namespace

TDataSet::TStatement TTable::BuildStatement(TDatabase& db) {
  std::string wanted = CheckedName(table_name_, Describe());
  std::string actual;
  try {
    // ResolveTable gives the name the database actually has, or empty when there is none. Its
    // errors and an empty result both go to Fail.
    actual = db.Driver().ResolveTable(wanted);
  } catch (const EDatabaseError& e) {
    Fail(N_("Cannot open"), e.Message());
  }
  if (actual.empty()) Fail(N_("Cannot open"), "no such table");
  TStatement st;
  // Selects every column of the resolved name, quoted, and sets that table as the one edits post
  // to.
  st.Sql = "select * from " + QuoteIdentifier(actual);
  st.UpdateTable = actual;
  return st;
}

bool TTable::Exists() {
  // The name is checked before DatabaseName, so a missing TableName is reported first.
  std::string wanted = CheckedName(table_name_, Describe());
  if (DatabaseName().empty()) {
    throw EDatabaseError(
        Format(N_("Cannot look for %s: no DatabaseName is set"), Describe().c_str()));
  }
  TDatabase& db = Session().OpenDatabase(DatabaseName());
  bool found = false;
  try {
    found = !db.Driver().ResolveTable(wanted).empty();
  } catch (const EDatabaseError& e) {
    // The message is built before CloseDatabase, because that call may free a temporary db.
    std::string msg = Format("Cannot look for %s in database '%s': %s", Describe().c_str(),
                             db.DisplayName().c_str(), db.Scrub(e.Message()).c_str());
    Session().CloseDatabase(db);
    throw EDatabaseError(msg);
  }
  Session().CloseDatabase(db);
  return found;
}

}  // namespace zorv
