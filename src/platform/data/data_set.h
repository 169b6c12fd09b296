// SPDX-License-Identifier: Apache-2.0
// TDataSet: rows of a table or a query, read forward, one current row at a time.
//
// An owned component. It finds its connection through the default session by DatabaseName
// when it opens (creating a temporary connection when none is registered) and tells the
// session when it closes, so that a temporary connection can be freed.
//
// Rows stream: only the current row is held, whatever the size of the result. First() after
// the data set has moved on runs the statement again.
//
// Modifiable data sets (tables, live queries) post each change at once as a parameterised
// statement on the table's primary key, and read the row back from the database, so keys and
// defaults the database gives are seen after Post. After an inserted row is posted it is the
// current row; Next continues with the row that followed the one current before Insert.
//
// Every failure raises EDatabaseError naming the data set, its database and (for engine
// errors) the statement.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "data/field.h"

namespace zorv {

class TDatabase;
class TDriverConnection;
class TDriverCursor;

// What a data set is doing: closed, reading rows, or holding an unposted change of the current
// row (dsEdit) or a new row (dsInsert).
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// The base of the data sets (TTable, TQuery): opening, moving, fields and changes. Abstract:
// each kind says what statement it runs (BuildStatement).
class ZORV_API TDataSet : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Closed, with no DatabaseName.
  explicit TDataSet(TComponent* owner);
  // Closes the data set first (an unposted change is discarded).
  ~TDataSet() override;

  // The connection's name in the session (or an alias, or sqlite:PATH, or postgresql://...).
  // Setting it raises EDatabaseError while open, unless the name is the one it has.
  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string_view value);
  // The connection while open, else null.
  TDatabase* Database() const { return database_; }

  // Connects through the session, runs the statement, makes the fields and stands on the first
  // row (Eof when there is none). Does nothing when open. Raises EDatabaseError when no
  // DatabaseName is set or the connection or the statement fails; the data set stays closed.
  void Open();
  // Discards an unposted insert or edit. Closing a closed data set does nothing.
  void Close();
  // Whether the data set is open; setting it opens or closes it as Open and Close do.
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool value) { value ? Open() : Close(); }
  // dsInactive while closed.
  TDataSetState State() const { return state_; }

  // First stands on the first row (running the statement again once the data set has moved
  // on), Next on the one after (nothing at Eof). Both post a pending insert or edit before
  // moving, and raise EDatabaseError when the data set is closed.
  void First();
  void Next();
  // Eof: Next went past the last row, or there is no row. Bof: on the first row of a run (after
  // Open, First or Refresh). Both true when closed.
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // True when there is no current row: closed, or the result had none.
  bool IsEmpty() const { return !has_row_; }
  // Runs the statement again and stands on its first row.
  void Refresh();

  // The fields, one per column of the result in order: made by Open and freed by Close, so
  // none while closed (see TFields for the lookups).
  TFields& Fields() { return fields_; }
  int FieldCount() const { return fields_.Count(); }
  TField* FindField(std::string_view name) const { return fields_.FindField(name); }
  TField& FieldByName(std::string_view name) const { return fields_.FieldByName(name); }

  // Whether Insert, Edit and Delete are allowed: a table, or a live query of one table.
  bool CanModify() const { return Active() && !update_table_.empty(); }
  // A new empty row in insert mode.
  void Insert();
  void Append() { Insert(); }
  // The current row in edit mode. Raises when there is none.
  void Edit();
  // Writes the pending row; on failure the data set stays in its mode so it can be fixed or
  // cancelled.
  void Post();
  // Discards the pending insert or edit, back to the row current before it; nothing without one.
  void Cancel();
  // Deletes the current row and moves to the next one.
  void Delete();

  // "query 'tblItem'", "table 'rbFolder'": how messages name this data set.
  virtual std::string Describe() const;

  // For fields: the current row and the state checks of the setters.
  const TDbValue& CurrentValue(int index) const {
    if (state_ == TDataSetState::dsInactive) ThrowInactive();
    return row_[static_cast<size_t>(index)];  // fields index within the row they were made for
  }
  TDbValue& ValueToWrite(const TField& field);

 protected:
  // What a data set runs to open: the statement, its parameters' values and what it may
  // change.
  struct TStatement {
    std::string Sql;               // UTF-8, with the driver's placeholders
    std::vector<TDbValue> Params;  // the placeholders' values in order
    std::string UpdateTable;       // the table's name as written, when rows may be modified
  };
  // Builds the statement to open. db is connected.
  virtual TStatement BuildStatement(TDatabase& db) = 0;
  // Raises EDatabaseError unless the data set is closed.
  void CheckInactive(const char* what) const;
  // "<what> <Describe()> of database '<name>': <message>" for an engine failure.
  [[noreturn]] void Fail(const std::string& what, const std::string& message,
                         const std::string& sql = {}) const;

  void Notification(TComponent* component, TOperation operation) override;

 private:
  void OpenCursor();  // runs the statement and reads its first row
  void Advance();     // the cursor's next row into row_
  void CheckActive() const;
  [[noreturn]] void ThrowInactive() const;
  void CheckBrowseMode();
  void CheckModify(const char* what) const;
  void SetupUpdates(TDatabase& db, const std::string& table);
  std::string KeyWhere(const TDriverConnection& driver, const std::vector<TDbValue>& row,
                       std::vector<TDbValue>& params) const;
  std::string KeyText(const std::vector<TDbValue>& row) const;
  void Release();

  std::string database_name_;
  TDatabase* database_ = nullptr;
  TDataSetState state_ = TDataSetState::dsInactive;
  std::unique_ptr<TDriverCursor> cursor_;
  TStatement statement_;
  std::vector<TDbValue> row_;
  std::vector<TDbValue> saved_row_;  // the row before Insert or Edit
  std::vector<bool> modified_;
  TFields fields_;
  bool eof_ = true;
  bool bof_ = true;
  bool has_row_ = false;
  bool at_first_ = true;  // on the first row of a fresh run: First() has nothing to do
  // Updates: the table's name as the database holds it (UTF-8), each field's column (empty
  // when the field cannot be written) and the fields of the primary key.
  std::string update_table_;
  std::vector<std::string> columns_;
  std::vector<std::string> key_columns_;
  std::vector<int> key_fields_;
  std::string key_problem_;  // why rows cannot be changed or deleted, when they cannot
};

// A person's change is saved: what the data set's connection wrote so far is committed now,
// and a transaction it is in goes on (TDatabase::CommitRetaining). Outside a transaction every
// write is permanent already, and nothing happens.
ZORV_API void CommitWrites(TDataSet& ds);

// Puts a new row (insert) or the current one (edit) into its changing state, lets fill set its
// fields and posts it. When fill or the post fails, the change is cancelled and the failure
// passes on: nothing is half written.
template <class F>
void PostRow(TDataSet& ds, bool insert, F&& fill) {
  if (insert) {
    ds.Insert();
  } else {
    ds.Edit();
  }
  try {
    fill();
    ds.Post();
  } catch (...) {
    ds.Cancel();
    throw;
  }
}

}  // namespace zorv
