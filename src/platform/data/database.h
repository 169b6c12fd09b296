// SPDX-License-Identifier: Apache-2.0
// TDatabase: a named connection to a database, with its login, isolation and transactions.
//
// An owned component, registered in the default session for its whole life. It tracks the
// data sets that use it; closing or freeing it closes them first. Params lines
// "USER NAME=..." and "PASSWORD=..." become the driver's login, each passed to the driver as
// its own field; the password is never put in a message.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/strings.h"
#include "data/trans_isolation.h"

namespace zorv {

class TDataSet;
class TDriverConnection;
class TParams;

// A connection: how to reach the database and what to log in with, and its transactions.
class ZORV_API TDatabase : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // Not connected; registered in the default session at once.
  explicit TDatabase(TComponent* owner);
  ~TDatabase() override;

  // The alias or database name the connection opens; when empty, DatabaseName is used.
  // Raises EDatabaseError while connected.
  const std::string& AliasName() const { return alias_name_; }
  void SetAliasName(std::string_view value);
  // The name data sets find this connection by. Raises EDatabaseError while connected, or
  // when another connection of the session already has the name.
  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string_view value);

  // Stay connected when no data set is open (default true).
  bool KeepConnection() const { return keep_connection_; }
  void SetKeepConnection(bool value) { keep_connection_ = value; }
  // Freed by the session once no data set uses it (when KeepConnection is false).
  bool Temporary() const { return temporary_; }
  void SetTemporary(bool value) { temporary_ = value; }
  // Default true. There is no login dialog: opening a server database with the prompt on
  // raises; with it off the login comes from Params alone.
  bool LoginPrompt() const { return login_prompt_; }
  void SetLoginPrompt(bool value) { login_prompt_ = value; }
  // NAME=VALUE lines for the driver, read when the connection opens: the login (USER NAME,
  // PASSWORD) and any parameter the driver takes (see TSession::AddAlias), overriding the
  // alias's. Opening raises EDatabaseError for a line without '=' or a parameter the driver
  // does not take.
  TStrings& Params() { return params_; }
  const TStrings& Params() const { return params_; }

  // Connects (nothing happens when connected). Raises EDatabaseError naming the database.
  void Open();
  // Closes its data sets, then the connection; an open transaction is rolled back.
  void Close();
  // Whether the connection is open; setting it opens or closes it as Open and Close do.
  bool Connected() const { return driver_ != nullptr; }
  void SetConnected(bool value) { value ? Open() : Close(); }

  // True for a database server (PostgreSQL), false for a local file (SQLite) and while not
  // connected.
  bool IsSQLBased() const;
  // Used by the next StartTransaction. SQLite accepts every level (its transactions are
  // serializable): dirty read begins a reader's transaction, every other level takes the
  // write lock at the start, waiting for it up to the busy timeout. PostgreSQL maps them to
  // its own.
  TTransIsolation TransIsolation() const { return isolation_; }
  void SetTransIsolation(TTransIsolation value) { isolation_ = value; }
  // True from StartTransaction to Commit or Rollback, also while a tsFirstWrite transaction
  // waits for its first write.
  bool InTransaction() const;
  // Raise EDatabaseError naming the database when not connected, when a transaction is
  // already active (StartTransaction) or none is (Commit, Rollback, CommitRetaining), or when
  // the engine fails. Commit and Rollback of a transaction that never wrote do nothing in
  // the database.
  void StartTransaction(TTransStart start = TTransStart::tsNow);
  void Commit();
  void Rollback();
  // Commit and continue: what the transaction wrote so far becomes permanent, and the
  // transaction goes on as a tsFirstWrite one (a later Rollback undoes only what is written
  // after this). A person's save is committed this way, so that what the window calls saved
  // is in the database while the window stays open, and no lock is held until the next save.
  void CommitRetaining();
  // Whether the transaction has begun in the database (it wrote, or began tsNow).
  bool TransactionBegun() const;

  // Runs one statement (platform text) with optional parameters; the rows it changed.
  long long Execute(std::string_view sql, const TParams* params = nullptr);
  // Names of the tables and views, sorted.
  void GetTableNames(TStrings& list);
  // The table (platform text) as a quoted identifier for a statement, spelled the way the
  // database holds it (an exact match first, else one without regard to case); the name as
  // given when there is no such table, so the statement's own error names it. Connects first.
  std::string TableIdentifier(std::string_view name);

  // The open data sets using this connection; DataSets raises EListError when index is outside
  // 0..DataSetCount()-1.
  int DataSetCount() const { return static_cast<int>(data_sets_.size()); }
  TDataSet* DataSets(int index) const;
  // Closes every data set using this connection (their unposted changes are discarded); the
  // connection stays open.
  void CloseDataSets();

  // The database as messages name it: DatabaseName (or AliasName), with any password in a
  // URI masked.
  std::string DisplayName() const;

  // For the data layer: the driver of an open connection (raises when not connected), and
  // the data sets using it. WriteDriver is the driver for a statement that changes data: a
  // transaction waiting for its first write begins there.
  TDriverConnection& Driver();
  TDriverConnection& WriteDriver();
  void AttachDataSet(TDataSet* data_set);
  void DetachDataSet(TDataSet* data_set);
  // Removes the password from engine text before it goes into a message.
  std::string Scrub(std::string text) const;
  // True while the connection closes or is freed: its data sets are closing because of it.
  bool Releasing() const { return freeing_ || closing_; }
  // True once the default session is gone (at process exit).
  bool SessionGone() const { return session_gone_; }

 private:
  friend class TSession;
  void CheckInactive(const char* what) const;
  // Commits or rolls back what was written; go_on keeps the transaction, waiting for its next
  // write.
  void EndTransaction(bool commit, bool go_on);

  std::string alias_name_;
  std::string database_name_;
  bool keep_connection_ = true;
  bool temporary_ = false;
  bool login_prompt_ = true;
  TStringList params_;
  TTransIsolation isolation_ = TTransIsolation::tiReadCommitted;
  // A tsFirstWrite transaction that has not begun in the database yet.
  bool begin_at_write_ = false;
  std::unique_ptr<TDriverConnection> driver_;
  // The passwords of the open connection (its Params' and its URI's), to scrub messages.
  std::vector<std::string> secrets_;
  std::vector<TDataSet*> data_sets_;
  bool freeing_ = false;
  bool closing_ = false;
  bool session_gone_ = false;
};

}  // namespace zorv
