// SPDX-License-Identifier: Apache-2.0
// TDataSet: opening through the session, reading forward, and posting changes.
//
// Outline: opening and closing; moving; the state of fields; updates (key lookup, Insert,
// Edit, Post, Delete).
#include "data/data_set.h"

#include <algorithm>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "core/properties.h"
#include "data/database.h"
#include "data/database_error.h"
#include "data/driver.h"
#include "data/session.h"

namespace zorv {

namespace {

const std::vector<TPropInfo>& DataSetProps() {
  // The list is built once, on the first call. Its setter goes through SetDatabaseName, so setting
  // the property on an open data set raises as well.
  static const std::vector<TPropInfo> props{
      MakeProp<TDataSet>(
          "DatabaseName", TTypeKind::tkString,
          [](const TDataSet& d) { return TValue(d.DatabaseName()); },
          [](TDataSet& d, const TValue& v) { d.SetDatabaseName(ValueAsString(v)); }),
  };
  return props;
}

}  // namespace

ZORV_IMPLEMENT_CLASS(TDataSet, TComponent, nullptr, &DataSetProps)

namespace {

std::string ShownSql(const std::string& utf8) {
  // Statements longer than 300 bytes are cut to 300 bytes plus "...". A 500-byte statement is
  // shown as 303 bytes before conversion.
  std::string s = utf8.size() > 300 ? utf8.substr(0, 300) + "..." : utf8;
  try {
    return Utf8ToGbk(s);
  } catch (const EConvertError&) {
    return s;  // cut inside a character: show the bytes
  }
}

std::string GbkName(const std::string& utf8) {
  try {
    return Utf8ToGbk(utf8);
  } catch (const EConvertError&) {
    // A name that cannot be converted keeps its UTF-8 bytes.
    return utf8;
  }
}

}  // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), fields_(*this) {}

TDataSet::~TDataSet() { Close(); }

std::string TDataSet::Describe() const {
  return Name().empty() ? std::string(N_("data set")) : Format(N_("data set '%s'"), Name().c_str());
}

void TDataSet::CheckInactive(const char* what) const {
  if (Active()) {
    throw EDatabaseError(
        Format(N_("Cannot change %s of %s while it is open"), what, Describe().c_str()));
  }
}

void TDataSet::SetDatabaseName(std::string_view value) {
  // Comparing before CheckInactive lets an open data set be given its current name again without
  // an error.
  if (value == database_name_) return;  // naming the same database again changes nothing
  CheckInactive("DatabaseName");
  database_name_ = std::string(value);
}

void TDataSet::Fail(const std::string& what, const std::string& message,
                    const std::string& sql) const {
  // The connection's display name is used while attached; otherwise the configured name is used.
  std::string db = database_ != nullptr ? database_->DisplayName() : database_name_;
  // Each part is a message of its own, so the line reads in the language it is shown in; the
  // database's own words stay as it said them.
  std::string text = Format(N_("%s %s of database '%s': %s"), what.c_str(), Describe().c_str(),
                            db.c_str(), message.c_str());
  if (!sql.empty()) text += "\n" + Format(N_("Statement: %s"), ShownSql(sql).c_str());
  // Scrubbing comes last, so it covers the whole text, the statement included.
  if (database_ != nullptr) text = database_->Scrub(std::move(text));
  throw EDatabaseError(text);
}

void TDataSet::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only the removal of this data set's own database matters here; other removals are left to the
  // base class.
  if (operation == TOperation::opRemove && component == database_) {
    // The connection closed us before it went; only the reference is left to drop.
    cursor_.reset();
    database_ = nullptr;
    state_ = TDataSetState::dsInactive;
  }
}

// ---- Opening and closing ----------------------------------------------------------------

void TDataSet::Open() {
  if (Active()) return;
  if (database_name_.empty()) {
    throw EDatabaseError(Format(N_("Cannot open %s: no DatabaseName is set"), Describe().c_str()));
  }
  TDatabase& db = Session().OpenDatabase(database_name_);
  database_ = &db;
  // The link to the database is made before the try block, so Release in the handler undoes it
  // when opening fails.
  db.AttachDataSet(this);
  db.FreeNotification(this);
  try {
    statement_ = BuildStatement(db);
    // A statement with no update table skips the key lookup, which leaves the data set read-only.
    if (!statement_.UpdateTable.empty()) SetupUpdates(db, statement_.UpdateTable);
    OpenCursor();
    int n = cursor_->ColumnCount();
    // columns_ held the table's column names from SetupUpdates. Those names are taken out, and
    // columns_ then holds one entry per result column, empty for a column that is not written
    // back.
    std::vector<std::string> table_columns = std::move(columns_);
    columns_.assign(static_cast<size_t>(n), std::string());
    for (int i = 0; i < n; ++i) {
      const TDriverColumn& c = cursor_->Column(i);
      // A field is written back only when it is a column of the table under its own name.
      if (!update_table_.empty() && !c.OriginColumn.empty()) {
        // An exact match is tried first, then a match without regard to case. An aliased column
        // stays read-only: for "id as n", the origin is "id" but the name is "n", so the entry
        // stays empty.
        auto exact = std::find(table_columns.begin(), table_columns.end(), c.OriginColumn);
        if (exact == table_columns.end()) {
          exact = std::find_if(table_columns.begin(), table_columns.end(),
                               [&](const std::string& t) { return SameText(t, c.OriginColumn); });
        }
        if (exact != table_columns.end() && SameText(*exact, c.Name)) {
          columns_[static_cast<size_t>(i)] = *exact;
        }
      }
      fields_.Add(std::make_unique<TField>(*this, i, GbkName(c.Name), c.Type, c.Size,
                                           columns_[static_cast<size_t>(i)].empty()));
    }
    if (!update_table_.empty()) {
      std::vector<std::string> key = std::move(key_columns_);
      key_fields_.clear();
      // key_problem_ records why rows cannot be updated or deleted. Post consults it only for
      // updates, so inserts still work.
      if (key.empty() && key_problem_.empty()) {
        key_problem_ = "table '" + GbkName(update_table_) + "' has no primary key";
      }
      for (const std::string& k : key) {
        auto it = std::find(columns_.begin(), columns_.end(), k);
        // A single key column missing from the fields drops the whole key. A WHERE clause on part
        // of the key could match more than one row.
        if (it == columns_.end()) {
          key_problem_ = "the key column '" + GbkName(k) + "' of table '" + GbkName(update_table_) +
                         "' is not among the fields";
          key_fields_.clear();
          break;
        }
        key_fields_.push_back(static_cast<int>(it - columns_.begin()));
      }
    }
    // One flag per field. Post writes only the flagged fields.
    modified_.assign(static_cast<size_t>(n), false);
    state_ = TDataSetState::dsBrowse;
  } catch (...) {
    // Release undoes a partial open: it resets the fields and the state, detaches from the
    // database and closes it through the session.
    Release();
    throw;
  }
}

void TDataSet::SetupUpdates(TDatabase& db, const std::string& table) {
  // Asked before the rows start to flow: a server connection carries one thing at a time.
  TDriverConnection& driver = db.Driver();
  try {
    // An empty result from ResolveTable means the table was not found, and the data set stays
    // read-only.
    update_table_ = driver.ResolveTable(table);
    if (update_table_.empty()) return;  // not a table we can find: read-only
    columns_ = driver.TableColumns(update_table_);
    key_columns_ = driver.PrimaryKey(update_table_);
  } catch (const EDatabaseError& e) {
    // Fail always throws, so a lookup error becomes a message naming this data set and its
    // database.
    Fail(N_("Cannot read the key of"), e.Message());
  }
}

void TDataSet::OpenCursor() {
  try {
    cursor_ = database_->Driver().OpenCursor(statement_.Sql, statement_.Params);
    // The first row is fetched as soon as the cursor opens.
    has_row_ = cursor_->Next(row_);
  } catch (const EDatabaseError& e) {
    cursor_.reset();
    Fail(N_("Cannot open"), e.Message(), statement_.Sql);
  }
  // With no rows, row_ is sized to the column count and set to nulls, so reading a field of an
  // empty result gives null.
  if (!has_row_) {
    row_.resize(static_cast<size_t>(cursor_->ColumnCount()));
    for (TDbValue& v : row_) v.SetNull();
  }
  eof_ = !has_row_;
  // Every open or reopen starts at the first row, with bof_ and at_first_ set.
  bof_ = true;
  at_first_ = true;
}

void TDataSet::Close() {
  if (!Active()) return;
  state_ = TDataSetState::dsInactive;
  Release();
}

void TDataSet::Release() {
  state_ = TDataSetState::dsInactive;
  cursor_.reset();
  fields_.Clear();
  row_.clear();
  saved_row_.clear();
  modified_.clear();
  update_table_.clear();
  columns_.clear();
  key_columns_.clear();
  key_fields_.clear();
  key_problem_.clear();
  statement_ = {};
  has_row_ = false;
  eof_ = bof_ = true;
  // The database pointer is read and cleared first. Without a database (never opened, or dropped
  // by Notification), the release ends here.
  TDatabase* db = database_;
  database_ = nullptr;
  if (db == nullptr) return;
  db->RemoveFreeNotification(this);
  db->DetachDataSet(this);
  // When the session is gone, CloseDatabase is not called.
  if (!db->SessionGone()) Session().CloseDatabase(*db);  // may free a temporary connection
}

// ---- Moving ---------------------------------------------------------------------------

void TDataSet::ThrowInactive() const {
  throw EDatabaseError(Format(N_("%s is not open"), Describe().c_str()));
}

void TDataSet::CheckActive() const {
  if (!Active()) ThrowInactive();
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  // A pending edit or insert is posted before any move. If Post raises, the move does not happen.
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
}

void TDataSet::First() {
  CheckBrowseMode();
  // While the cursor has not moved past its first row, First does nothing. Otherwise the cursor
  // reads only forward, so the query runs again.
  if (at_first_) return;
  cursor_.reset();  // ends the earlier run before the next starts
  OpenCursor();
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  // Unlike First, Refresh always runs the query again, to show the current data.
  cursor_.reset();
  OpenCursor();
}

void TDataSet::Next() {
  CheckBrowseMode();
  // At the end, Next does nothing.
  if (eof_) return;
  Advance();
}

void TDataSet::Advance() {
  bool more = false;
  try {
    more = cursor_->Next(row_);
  } catch (const EDatabaseError& e) {
    Fail(N_("Cannot read"), e.Message(), statement_.Sql);
  }
  // at_first_ is cleared by any advance, even one that reaches the end, so the next First runs the
  // query again.
  at_first_ = false;
  if (more) {
    bof_ = false;
    has_row_ = true;
  } else {
    eof_ = true;
  }
}

// ---- Fields ---------------------------------------------------------------------------

TDbValue& TDataSet::ValueToWrite(const TField& field) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
    throw EDatabaseError(Format(N_("Cannot modify field '%s': %s is not in edit or insert mode"),
                                field.FieldName().c_str(), Describe().c_str()));
  }
  if (field.ReadOnly()) {
    throw EDatabaseError(Format(N_("Field '%s' of %s cannot be modified"),
                                field.FieldName().c_str(), Describe().c_str()));
  }
  auto i = static_cast<size_t>(field.Index());
  // The flag is set before the caller writes, and Post sends only flagged fields.
  modified_[i] = true;
  return row_[i];
}

// ---- Updates --------------------------------------------------------------------------

void TDataSet::CheckModify(const char* what) const {
  CheckActive();
  // An empty update_table_ means read-only. The note about the missing table is added only when
  // the statement named one.
  if (update_table_.empty()) {
    throw EDatabaseError(
        Format(N_("Cannot %s %s: it is read-only%s"), what, Describe().c_str(),
               statement_.UpdateTable.empty() ? "" : " (its table cannot be found)"));
  }
}

void TDataSet::Insert() {
  CheckModify("insert into");
  // CheckBrowseMode posts an edit that is still pending before the new insert starts.
  CheckBrowseMode();
  // The current row is saved so that Cancel can bring it back.
  saved_row_ = row_;
  for (TDbValue& v : row_) v.SetNull();
  std::fill(modified_.begin(), modified_.end(), false);
  state_ = TDataSetState::dsInsert;
}

void TDataSet::Edit() {
  // Calling Edit while already editing or inserting keeps the changes made so far.
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  CheckModify("edit");
  if (!has_row_) Fail(N_("Cannot edit"), "there is no current row");
  saved_row_ = row_;
  std::fill(modified_.begin(), modified_.end(), false);
  state_ = TDataSetState::dsEdit;
}

void TDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  // Cancel restores the saved row. The modified_ flags are left as they are, but the next Insert
  // or Edit clears them.
  row_ = saved_row_;
  state_ = TDataSetState::dsBrowse;
}

std::string TDataSet::KeyWhere(const TDriverConnection& driver, const std::vector<TDbValue>& row,
                               std::vector<TDbValue>& params) const {
  std::string where;
  for (int f : key_fields_) {
    const TDbValue& v = row[static_cast<size_t>(f)];
    // For a key (id, code) with id 5 and code null, the clause is id = placeholder(n) and code is
    // null, and 5 is appended to params. A null key value is compared with "is null", because "=
    // null" matches no row in SQL.
    if (!where.empty()) where += " and ";
    where += QuoteIdentifier(columns_[static_cast<size_t>(f)]);
    if (v.IsNull()) {
      where += " is null";
    } else {
      params.push_back(v);
      where += " = " + driver.Placeholder(static_cast<int>(params.size()));
    }
  }
  return where;
}

std::string TDataSet::KeyText(const std::vector<TDbValue>& row) const {
  std::string text;
  for (int f : key_fields_) {
    const TDbValue& v = row[static_cast<size_t>(f)];
    if (!text.empty()) text += ", ";
    text += GbkName(columns_[static_cast<size_t>(f)]) + "=";
    // In the message, integers are shown in full, text as its first 64 bytes in quotes, null as
    // null, and other kinds as "...".
    if (v.Kind == TValueKind::vkInteger) {
      text += std::to_string(v.Int);
    } else if (v.Kind == TValueKind::vkText) {
      text += "'" + GbkName(v.Bytes.substr(0, 64)) + "'";
    } else if (v.IsNull()) {
      text += "null";
    } else {
      text += "...";
    }
  }
  return text;
}

void TDataSet::Post() {
  CheckActive();
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
    throw EDatabaseError(
        Format(N_("Cannot post %s: it is not in edit or insert mode"), Describe().c_str()));
  }
  TDriverConnection& driver = database_->Driver();
  const bool inserting = state_ == TDataSetState::dsInsert;
  std::vector<TDbValue> params;
  std::string sql;
  std::string table = QuoteIdentifier(update_table_);
  if (inserting) {
    std::string names, marks;
    for (size_t i = 0; i < row_.size(); ++i) {
      // Only fields that were modified and are writable are sent. If fields 0 and 2 were set, the
      // statement has (a, c) values (placeholder 1, placeholder 2).
      if (!modified_[i] || columns_[i].empty()) continue;
      params.push_back(row_[i]);
      if (!names.empty()) {
        names += ", ";
        marks += ", ";
      }
      names += QuoteIdentifier(columns_[i]);
      marks += driver.Placeholder(static_cast<int>(params.size()));
    }
    // An insert with no modified fields lets every column take its default.
    sql = names.empty() ? "insert into " + table + " default values"
                        : "insert into " + table + " (" + names + ") values (" + marks + ")";
  } else {
    // A key problem blocks updates but not inserts.
    if (!key_problem_.empty()) Fail(N_("Cannot post"), "rows cannot be changed: " + key_problem_);
    std::string sets;
    for (size_t i = 0; i < row_.size(); ++i) {
      if (!modified_[i] || columns_[i].empty()) continue;
      params.push_back(row_[i]);
      if (!sets.empty()) sets += ", ";
      sets += QuoteIdentifier(columns_[i]) + " = " +
              driver.Placeholder(static_cast<int>(params.size()));
    }
    if (sets.empty()) {  // nothing changed
      state_ = TDataSetState::dsBrowse;
      return;
    }
    // The WHERE clause uses saved_row_, the row as read, so an edited key field still finds the
    // original row.
    sql = "update " + table + " set " + sets + " where " + KeyWhere(driver, saved_row_, params);
  }
  // Read the row back: keys, defaults and conversions the database applied.
  std::vector<int> back_fields;
  std::string returning;
  // RETURNING lists every writable column, in field order. back_fields maps each returned value to
  // its field.
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].empty()) continue;
    returning += returning.empty() ? " returning " : ", ";
    returning += QuoteIdentifier(columns_[i]);
    back_fields.push_back(static_cast<int>(i));
  }
  sql += returning;

  std::vector<TDbValue> back;
  try {
    database_->WriteDriver();  // a transaction waiting for its first write begins here
    driver.Execute(sql, params, &back);
  } catch (const EDatabaseError& e) {
    Fail(N_("Cannot post"), e.Message(), sql);
  }
  // No returned row means the update matched nothing. For an insert, it means the database
  // returned nothing.
  if (back.empty()) {
    Fail(N_("Cannot post"), "the row with " + KeyText(saved_row_) +
                                " is no longer in the table (changed or deleted by another user)");
  }
  // The returned values replace the fields in order, taking in keys and defaults the database set.
  for (size_t k = 0; k < back_fields.size() && k < back.size(); ++k) {
    row_[static_cast<size_t>(back_fields[k])] = std::move(back[k]);
  }
  state_ = TDataSetState::dsBrowse;
  has_row_ = true;
  // After an insert, the new row is current, and First runs the query again.
  if (inserting) {
    eof_ = false;
    at_first_ = false;
  }
}

void TDataSet::Delete() {
  // Deleting an insert that was never posted just discards it.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  // An edit still pending is discarded, not posted, before the delete.
  Cancel();
  CheckModify("delete from");
  if (!has_row_) Fail(N_("Cannot delete from"), "there is no current row");
  if (!key_problem_.empty())
    Fail(N_("Cannot delete from"), "rows cannot be deleted: " + key_problem_);
  TDriverConnection& driver = database_->Driver();
  std::vector<TDbValue> params;
  std::string sql =
      "delete from " + QuoteIdentifier(update_table_) + " where " + KeyWhere(driver, row_, params);
  // n counts the rows removed. 0 means the key matched no row.
  long long n = 0;
  try {
    database_->WriteDriver();
    n = driver.Execute(sql, params, nullptr);
  } catch (const EDatabaseError& e) {
    Fail(N_("Cannot delete from"), e.Message(), sql);
  }
  if (n == 0) {
    Fail(N_("Cannot delete from"),
         "the row with " + KeyText(row_) +
             " is no longer in the table (changed or deleted by another user)");
  }
  // When the cursor is already at the end, there is no next row to show, so the fields become
  // null.
  if (eof_) {
    has_row_ = false;
    for (TDbValue& v : row_) v.SetNull();
    return;
  }
  // After the delete, the next row becomes current. If none is left, the fields become null.
  Advance();
  if (eof_) {
    has_row_ = false;
    for (TDbValue& v : row_) v.SetNull();
  }
}

void CommitWrites(TDataSet& ds) {
  TDatabase* db = ds.Database();
  // Commits with CommitRetaining only when there is a database with an open transaction; otherwise
  // this does nothing.
  if (db != nullptr && db->InTransaction()) db->CommitRetaining();
}

}  // namespace zorv
