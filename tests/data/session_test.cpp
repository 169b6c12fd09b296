// SPDX-License-Identifier: Apache-2.0
// The session, connections, logins and transactions.
#include <gtest/gtest.h>

#include <string>

#include "core/exception.h"
#include "data/database_error.h"
#include "data/query.h"
#include "data/table.h"
#include "engine_fixture.h"

namespace zorv::testing {
namespace {

// Tests connections registered in the session, run once per engine through EngineTest, together
// with session and login checks that need no fixture. CountOn opens a query by a registered
// connection name, so a count can be read through a connection other than the fixture's. The
// ConnectionTest cases cover transactions seen across two connections, identifier quoting,
// temporary connections that the session makes and frees, and the uniqueness of names. SessionTest
// covers names resolved on opening and the alias registry. PostgresLoginTest needs the server and
// checks that no password appears in error text.
long long CountOn(const std::string& database, const std::string& sql) {
  TQuery q(nullptr);
  q.SetDatabaseName(database);
  q.SQL().Add(sql);
  q.Open();
  // Returns the first column of the first row, so sql must be a select that gives at least one
  // row, such as a count.
  return q.Fields().Fields(0).AsLargeInt();
}

class ConnectionTest : public EngineTest {};

TEST_P(ConnectionTest, TransactionsAreSeenFromASecondConnectionOnlyWhenCommitted) {
  Exec("create table t (id integer primary key)");
  auto other = NewConnection("otherdb");
  other->Open();
  // SQLite is given dirty read and PostgreSQL read committed; for both engines the second
  // connection is expected to see no uncommitted row, as the counts below check.
  db_->SetTransIsolation(IsPg() ? TTransIsolation::tiReadCommitted : TTransIsolation::tiDirtyRead);
  EXPECT_FALSE(db_->InTransaction());

  db_->StartTransaction();
  EXPECT_TRUE(db_->InTransaction());
  // Transactions do not nest: a second start while one is open throws.
  EXPECT_THROW(db_->StartTransaction(), EDatabaseError);
  Exec("insert into t values (1)");
  // The connection that holds the transaction sees its own insert, and the other connection sees
  // it only after Commit.
  EXPECT_EQ(CountOn("testdb", "select count(*) from t"), 1);
  EXPECT_EQ(CountOn("otherdb", "select count(*) from t"), 0);
  db_->Commit();
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_EQ(CountOn("otherdb", "select count(*) from t"), 1);

  db_->StartTransaction();
  Exec("insert into t values (2)");
  db_->Rollback();
  EXPECT_EQ(CountOn("testdb", "select count(*) from t"), 1);
  EXPECT_EQ(CountOn("otherdb", "select count(*) from t"), 1);
  // With no transaction open, both Commit and Rollback throw.
  EXPECT_THROW(db_->Commit(), EDatabaseError);
  EXPECT_THROW(db_->Rollback(), EDatabaseError);

  // A failed statement inside a transaction: the rollback still works, the row is gone.
  db_->StartTransaction();
  Exec("insert into t values (3)");
  // Id 1 already exists, so the primary key refuses this insert. The Rollback that follows must
  // still succeed, and afterwards row 3 is gone, so the count stays at 1.
  EXPECT_THROW(Exec("insert into t values (1)"), EDatabaseError);
  db_->Rollback();
  EXPECT_EQ(CountOn("otherdb", "select count(*) from t"), 1);
}

// A table named in a statement as the database spells it (an unquoted name found the way the
// engine folds it); an unknown one as given, quoted.
TEST_P(ConnectionTest, TableIdentifierIsQuotedAsTheDatabaseSpellsIt) {
  // Quoting keeps the mixed case of rbItem, while plain is created unquoted.
  Exec("create table \"rbItem\" (id integer primary key)");
  Exec("create table plain (id integer primary key)");
  struct TCase {
    const char* Asked;
    const char* Identifier;
  };
  // An exact name comes back quoted as it was created, PLAIN resolves to the stored table plain,
  // and an unknown name containing a quote is quoted as given with the inner quote doubled.
  for (const TCase& c : {TCase{"rbItem", "\"rbItem\""}, TCase{"PLAIN", "\"plain\""},
                         TCase{"no\"pe", "\"no\"\"pe\""}}) {
    SCOPED_TRACE(c.Asked);
    EXPECT_EQ(db_->TableIdentifier(c.Asked), c.Identifier);
  }
  // The identifier made for Plain must work in a real statement; the new table is empty, so the
  // count is 0.
  EXPECT_EQ(CountOn("testdb", "select count(*) from " + db_->TableIdentifier("Plain")), 0);
}

TEST_P(ConnectionTest, SqlBasedOnlyForTheServer) {
  // IsSQLBased is true only for PostgreSQL while connected, and false for either engine once the
  // connection is closed.
  EXPECT_EQ(db_->IsSQLBased(), IsPg());
  db_->Close();
  EXPECT_FALSE(db_->IsSQLBased());
  EXPECT_FALSE(db_->Connected());
}

TEST_P(ConnectionTest, TemporaryConnectionIsFreedWhenItsLastDataSetCloses) {
  Exec("create table t (id integer primary key)");
  // The temporary connection goes away either when both data sets close or when their owner is
  // freed while they are open, and both paths must unregister it.
  for (bool free_owner_first : {false, true}) {
    SCOPED_TRACE(free_owner_first ? "owner freed while open" : "data sets closed");
    auto owner = std::make_unique<TComponent>(nullptr);
    auto a = std::make_unique<TTable>(owner.get());
    auto b = std::make_unique<TQuery>(owner.get());
    // The connection is released from the unique_ptr because either it frees itself on its last
    // close or owner frees it as one of its components.
    TDatabase* temp = NewConnection("TempDb", owner.get()).release();
    temp->SetTemporary(true);
    temp->SetKeepConnection(false);
    ASSERT_EQ(Session().FindDatabase("tempdb"), temp);  // without regard to case

    // These names differ in case from TempDb but still resolve to the same connection.
    a->SetDatabaseName("TEMPDB");
    a->SetTableName("t");
    b->SetDatabaseName("tempdb");
    b->SQL().Add("select * from t");
    a->Open();
    b->Open();
    EXPECT_EQ(temp->DataSetCount(), 2);
    if (free_owner_first) {
      // a and b give up ownership so that owner's destruction alone frees them.
      a.release();
      b.release();
      owner.reset();  // frees the connection and the data sets, in whatever order
      EXPECT_EQ(Session().FindDatabase("tempdb"), nullptr);
      continue;
    }
    a->Close();
    EXPECT_EQ(Session().FindDatabase("tempdb"), temp);
    b->SQL().SetText("select 1");  // closes it: the last one
    EXPECT_EQ(Session().FindDatabase("tempdb"), nullptr);
    // Freeing the temporary connection also removes it from its owner's components.
    EXPECT_EQ(owner->FindComponent("TempDb"), nullptr);
    EXPECT_EQ(owner->ComponentCount(), 2);  // the two data sets are left
  }
}

TEST_P(ConnectionTest, SessionMakesTemporaryConnectionsForUnregisteredNames) {
  Exec("create table t (id integer primary key)");
  // With KeepConnections off, a connection the session makes for an unregistered name is expected
  // to go away once its table closes; the setting is set back to true at the end.
  Session().SetKeepConnections(false);
  {
    TTable t(nullptr);
    // The name itself says where the database is, or names an alias.
    t.SetDatabaseName(IsPg() ? kPgAlias : Target());
    t.SetTableName("t");
    if (IsPg()) {
      EXPECT_THROW(t.Open(), EDatabaseError);  // an alias alone has no login
    } else {
      t.Open();
      // The session registers the connection it made under the name the table gave.
      TDatabase* made = Session().FindDatabase(Target());
      ASSERT_NE(made, nullptr);
      EXPECT_TRUE(made->Temporary());
      t.Close();
      EXPECT_EQ(Session().FindDatabase(Target()), nullptr);
    }
    // For both engines nothing stays registered under the name: the failed open on PostgreSQL
    // leaves no connection either.
    EXPECT_EQ(Session().FindDatabase(IsPg() ? kPgAlias : Target()), nullptr);
  }
  Session().SetKeepConnections(true);
}

TEST_P(ConnectionTest, RegisteredNamesAreUnique) {
  // The lookup ignores case.
  EXPECT_EQ(Session().FindDatabase("TESTDB"), db_.get());
  EXPECT_EQ(Session().FindDatabase("nosuch"), nullptr);
  auto twin = std::make_unique<TDatabase>(nullptr);
  // Naming a second connection TestDB collides with the fixture's testdb, whatever the case.
  EXPECT_THROW(twin->SetDatabaseName("TestDB"), EDatabaseError);
  EXPECT_THROW(db_->SetDatabaseName("renamed"), EDatabaseError);  // while connected
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

TEST(SessionTest, UnknownNamesAreNamedWhenTheConnectionOpens) {
  // The cases are an unknown store name, an address with a scheme, and a bare word. Each must fail
  // on Open with the name in single quotes in the message.
  for (const char* name : {"NoSuchStore", "mysql://host/db", "sqlite"}) {
    SCOPED_TRACE(name);
    TDatabase db(nullptr);
    db.SetDatabaseName(name);  // accepted: resolved only on opening
    try {
      db.Open();
      FAIL() << "opened";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + name + "'"), std::string::npos)
          << e.what();
    }
    // A query given an unknown name also fails on Open and leaves no connection registered under
    // that name.
    TQuery q(nullptr);
    q.SetDatabaseName(std::string(name) + "2");
    q.SQL().Add("select 1");
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_EQ(Session().FindDatabase(std::string(name) + "2"), nullptr);
  }
}

TEST(SessionTest, SqliteFileMustExistUnlessCreationIsAsked) {
  auto dir = MakeTempDir();
  std::string path = (dir / "store.db").string();
  TDatabase db(nullptr);
  db.SetDatabaseName("sqlite:" + path);
  // Without CREATE=TRUE the open fails and no file is created.
  EXPECT_THROW(db.Open(), EDatabaseError);
  EXPECT_FALSE(std::filesystem::exists(path));
  db.Params().Add("CREATE=TRUE");
  db.Open();
  EXPECT_TRUE(std::filesystem::exists(path));
  db.Close();
  std::filesystem::remove_all(dir);
}

TEST(SessionTest, AliasRegistry) {
  TStringList params;
  params.Add("PATH=/tmp/x.db");
  // The driver name is stored in upper case, and alias names match whatever their case.
  Session().AddAlias("Store1", "sqlite", params);
  EXPECT_TRUE(Session().IsAlias("STORE1"));
  EXPECT_EQ(Session().GetAliasDriverName("store1"), "SQLITE");
  EXPECT_THROW(Session().AddAlias("store1", "SQLITE", params), EDatabaseError);
  TStringList names;
  Session().GetAliasNames(names);
  EXPECT_GE(names.IndexOf("Store1"), 0);
  Session().DeleteAlias("store1");
  EXPECT_FALSE(Session().IsAlias("Store1"));
  EXPECT_THROW(Session().DeleteAlias("store1"), EDatabaseError);

  struct TCase {
    const char* Driver;
    const char* Line;
  };
  // Each line is refused: a driver that is not accepted, a password line and an options line for
  // POSTGRES, a HOST line for SQLite, and a line with no equals sign. The message must name the
  // alias but never repeat the password.
  const TCase refused[] = {{"ORACLE", "PATH=x"},
                           {"POSTGRES", "PASSWORD=secret123"},
                           {"POSTGRES", "OPTIONS=-c x=y"},
                           {"SQLITE", "HOST=x"},
                           {"SQLITE", "no equals sign"}};
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.Line);
    TStringList p;
    p.Add(c.Line);
    try {
      Session().AddAlias("bad", c.Driver, p);
      FAIL();
    } catch (const EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("secret123"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Session().IsAlias("bad"));
  }
}

TEST(PostgresLoginTest, WrongPasswordIsRefusedWithoutShowingIt) {
  ZORV_REQUIRE_PG();
  RegisterPgAlias();
  const std::string wrong = "Wr0ng-Secret-4711";
  const std::string right = PgEnv()->Password;
  struct TCase {
    std::string Password;
    bool Prompt;
  };
  // The three cases are a wrong password, an empty one, and the right one with the login prompt
  // turned on; all three are expected to fail to connect.
  for (const TCase& c : {TCase{wrong, false}, TCase{"", false}, TCase{right, true}}) {
    SCOPED_TRACE(c.Prompt ? "login prompt" : c.Password.empty() ? "no password" : "wrong");
    TDatabase db(nullptr);
    db.SetDatabaseName("pglogin");
    db.SetAliasName(kPgAlias);
    db.SetLoginPrompt(c.Prompt);
    db.Params().Add("USER NAME=" + PgEnv()->User);
    db.Params().Add("PASSWORD=" + c.Password);
    try {
      db.Open();
      FAIL() << "connected";
    } catch (const EDatabaseError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("'pglogin'"), std::string::npos) << msg;
      EXPECT_EQ(msg.find(wrong), std::string::npos) << msg;
      EXPECT_EQ(msg.find(right), std::string::npos) << msg;
      // Only the wrong, non-empty password is expected to produce the server's authentication
      // error text.
      if (!c.Prompt && !c.Password.empty()) {
        EXPECT_NE(msg.find("password authentication failed"), std::string::npos) << msg;
      }
    }
    EXPECT_FALSE(db.Connected());
  }
}

TEST(PostgresLoginTest, UriNamesConnectWithLoginFromParams) {
  ZORV_REQUIRE_PG();
  const TPgEnv& env = *PgEnv();
  // The URI names only the database, host and port; the login comes from Params.
  std::string uri = "postgresql:///" + env.Db + "?host=" + env.Host + "&port=" + env.Port;
  TDatabase db(nullptr);
  db.SetDatabaseName(uri);
  db.SetLoginPrompt(false);
  db.Params().Add("USER NAME=" + env.User);
  db.Params().Add("PASSWORD=" + env.Password);
  db.Open();
  EXPECT_TRUE(db.IsSQLBased());
  db.Close();

  // A password written into the address itself is masked wherever the name is shown.
  TDatabase bad(nullptr);
  // This address carries the user and a password inside the URI and has no login in Params. The
  // open fails, and the error must show the password masked as *** rather than its text.
  bad.SetDatabaseName("postgresql://" + env.User + ":Uri-Secret-99@/" + env.Db +
                      "?host=" + env.Host + "&port=" + env.Port);
  bad.SetLoginPrompt(false);
  try {
    bad.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find("Uri-Secret-99"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(":***@"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zorv::testing
