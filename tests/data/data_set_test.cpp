// SPDX-License-Identifier: Apache-2.0
// Data sets on both engines: binding, text, types, live queries, errors and streaming.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/exception.h"
#include "data/data_source.h"
#include "data/database_error.h"
#include "data/date_time.h"
#include "data/query.h"
#include "data/table.h"
#include "engine_fixture.h"

namespace zorv::testing {
namespace {

// Each test runs once per engine (see the instantiation at the end). Exec, Count, AutoKey, IsPg
// and db_ come from EngineTest.
class DataSetTest : public EngineTest {
 protected:
  // Returns an unopened, ownerless query on "testdb" holding one line of SQL; the caller owns it.
  std::unique_ptr<TQuery> Query(const std::string& sql) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->SetDatabaseName("testdb");
    q->SQL().Add(sql);
    return q;
  }
};

TEST_P(DataSetTest, NamesWithQuotesBindAsValues) {
  Exec("create table x (id integer)");
  Exec("create table people (id " + AutoKey() + ", name varchar(60))");
  // Quotes, an SQL fragment, a colon-prefixed word and non-ASCII text. Bound as parameters, each
  // must be stored and matched as a plain value.
  const std::vector<std::string> names = {"O'Brien", "'; drop table x; --", "a\"b", ":name",
                                          Gbk("王'小明")};
  auto ins = Query("insert into people (name) values (:name)");
  for (const std::string& n : names) {
    ins->ParamByName("name").SetAsString(n);
    ins->ExecSQL();
    // Exactly one row per insert, so no name was split into further statements.
    EXPECT_EQ(ins->RowsAffected(), 1);
  }
  auto sel = Query("select id, name from people where name = :name");
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    sel->ParamByName("name").SetAsString(n);
    // Re-opening after Close reruns the statement with the new parameter value; each name must
    // match exactly one row.
    sel->Open();
    ASSERT_FALSE(sel->Eof());
    EXPECT_EQ(sel->FieldByName("name").AsString(), n);
    sel->Next();
    EXPECT_TRUE(sel->Eof());
    sel->Close();
  }
  // Table x is still there and empty, so the drop inside the second name never ran.
  EXPECT_EQ(Count("select count(*) from x"), 0);  // still there
  // A quoted table name is one identifier, not SQL.
  auto t = std::make_unique<TTable>(nullptr);
  t->SetDatabaseName("testdb");
  // The whole string, quotes and all, is taken as one table name. No such table exists, so Open
  // fails instead of running the rest as SQL.
  t->SetTableName("people\"; drop table x; --");
  EXPECT_THROW(t->Open(), EDatabaseError);
  EXPECT_EQ(Count("select count(*) from x"), 0);
}

TEST_P(DataSetTest, ParametersNeedValuesAndAreFoundByName) {
  // :A and :a name one parameter, so the count is 1; the :ignored after "--" is inside a comment
  // and is not a parameter.
  auto q = Query("select * from (select 1 as a) t where a = :A and a = :a -- :ignored\n");
  ASSERT_EQ(q->Params().Count(), 1);
  try {
    q->Open();
    FAIL() << "opened without a parameter value";
  } catch (const EDatabaseError& e) {
    // The error names the parameter as it was first written, 'A'.
    EXPECT_NE(std::string(e.what()).find("no value for parameter 'A'"), std::string::npos)
        << e.what();
  }
  q->ParamByName("a").SetAsInteger(1);
  q->Open();
  EXPECT_FALSE(q->Eof());
  // Replacing the statement closes the query and keeps values of names that stay.
  q->SQL().SetText("select :a + 1 as b");
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(q->ParamByName("A").AsLargeInt(), 1);
  EXPECT_THROW(q->ParamByName("missing"), EDatabaseError);
}

TEST_P(DataSetTest, ChineseTextRoundTripsAndIsUtf8InTheDatabase) {
  Exec("create table rbitem (itemid " + AutoKey() + ", name varchar(60), template text)");
  const std::vector<std::string> names = {"月度销售报表", "客户对账单（二）", "€ and ASCII"};
  auto live = Query("select * from rbitem");
  // Rows are added through the query itself, so it has to be opened live.
  live->SetRequestLive(true);
  live->Open();
  for (const char* utf8 : {"月度销售报表", "客户对账单（二）"}) {
    live->Insert();
    // Field names are matched without regard to case.
    live->FieldByName("Name").SetAsString(Gbk(utf8));
    live->FieldByName("Template").SetAsString(Gbk("模板 ") + Gbk(utf8));
    live->Post();
  }
  live->Close();
  // The raw column returns the stored bytes as hex, using encode/convert_to on PostgreSQL and
  // hex() on SQLite. It is compared with the hex of the UTF-8 literal, while name itself comes
  // back through the field as Gbk text.
  auto sel = Query(std::string("select name, template, ") +
                   (IsPg() ? "encode(convert_to(name, 'UTF8'), 'hex')" : "hex(name)") +
                   " as raw from rbitem where name = '" + Gbk("月度销售报表") + "'");
  sel->Open();
  ASSERT_FALSE(sel->Eof());
  EXPECT_EQ(sel->FieldByName("name").AsString(), Gbk("月度销售报表"));
  EXPECT_EQ(sel->FieldByName("template").AsString(), Gbk("模板 月度销售报表"));
  std::string hex;
  // Builds lower-case hex; SameText below compares without case, so upper-case hex from the
  // database also matches.
  for (char c : std::string("月度销售报表")) hex += Format("%02x", static_cast<unsigned char>(c));
  EXPECT_TRUE(SameText(sel->FieldByName("raw").AsString(), hex));
  // Text that is not GBK is refused before anything is written.
  live->Open();
  live->Insert();
  // The bytes 0x81 0x20 are not a GBK pair. The setter throws before anything is posted, and
  // Cancel then leaves insert mode.
  EXPECT_THROW(live->FieldByName("Name").SetAsString("\x81\x20"), EConvertError);
  live->Cancel();
}

TEST_P(DataSetTest, FieldTypesTellMemoFromBlob) {
  Exec("create table typed (k integer primary key, s varchar(20), m text, b " + BlobType() +
       ", i integer, f " + FloatType() + ", d " + StampType() + ", dd date)");
  // The length is given explicitly so the embedded NUL is kept; all 9 bytes must come back from
  // the blob.
  const std::string bytes("\x00\x01\xff\xfe'\"\\x", 9);
  auto ins = Query("insert into typed values (1, 'abc', :m, :b, 42, 2.5, :d, :dd)");
  ins->ParamByName("m").SetAsMemo(Gbk("备注"));
  ins->ParamByName("b").SetAsBlob(bytes);
  // A leap day with milliseconds, which AsString must reproduce as "2024-02-29 13:45:06.789".
  TDateTime stamp = EncodeDateTime(2024, 2, 29, 13, 45, 6, 789);
  ins->ParamByName("d").SetAsDateTime(stamp);
  ins->ParamByName("dd").SetAsDateTime(EncodeDate(1999, 12, 31));
  ins->ExecSQL();

  auto t = std::make_unique<TTable>(nullptr);
  t->SetDatabaseName("testdb");
  t->SetTableName("typed");
  t->Open();
  struct TCase {
    const char* Field;
    TFieldType Type;
  };
  const TCase cases[] = {{"s", TFieldType::ftString}, {"m", TFieldType::ftMemo},
                         {"b", TFieldType::ftBlob},   {"i", TFieldType::ftInteger},
                         {"f", TFieldType::ftFloat},  {"d", TFieldType::ftDateTime},
                         {"dd", TFieldType::ftDate}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    EXPECT_EQ(FieldTypeName(t->FieldByName(c.Field).DataType()), FieldTypeName(c.Type));
  }
  // The size comes from varchar(20).
  EXPECT_EQ(t->FieldByName("s").Size(), 20);
  // A memo field also reports itself as a blob.
  EXPECT_TRUE(t->FieldByName("m").IsBlob());
  EXPECT_EQ(t->FieldByName("m").AsString(), Gbk("备注"));
  EXPECT_EQ(t->FieldByName("b").AsBlob(), bytes);
  EXPECT_EQ(t->FieldByName("i").AsInteger(), 42);
  EXPECT_DOUBLE_EQ(t->FieldByName("f").AsFloat(), 2.5);
  EXPECT_NEAR(t->FieldByName("d").AsDateTime(), stamp, 1e-8);
  EXPECT_EQ(t->FieldByName("d").AsString(), "2024-02-29 13:45:06.789");
  EXPECT_EQ(t->FieldByName("dd").AsString(), "1999-12-31");
  // "abc" is not an integer, so reading the field as one raises a conversion error.
  EXPECT_THROW(t->FieldByName("s").AsInteger(), EConvertError);
  try {
    t->FieldByName("nosuch");
    FAIL();
  } catch (const EDatabaseError& e) {
    // The message names both the missing field and the table.
    EXPECT_NE(std::string(e.what()).find("'nosuch'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("typed"), std::string::npos) << e.what();
  }
  if (!IsPg()) {  // dates live as ISO text in SQLite
    EXPECT_EQ(Count("select count(*) from typed where typeof(d) = 'text' and "
                    "d = '2024-02-29 13:45:06.789'"),
              1);
  }
}

TEST_P(DataSetTest, LiveQueryPostsAndReadsBackTheKey) {
  Exec("create table rbfolder (folderid " + AutoKey() +
       ", name varchar(60) not null, parentid integer default 0)");
  // The SQL spells table and column names in a different case from the create statement; the live
  // query still has to work.
  auto q = Query("select * from rbFolder where ParentId = :p order by FolderId");
  q->SetRequestLive(true);
  q->ParamByName("p").SetAsInteger(0);
  q->Open();
  ASSERT_TRUE(q->CanModify());
  EXPECT_TRUE(q->IsEmpty());
  std::vector<int> keys;
  for (const char* name : {"Sales", "O'Brien's"}) {
    q->Insert();
    q->FieldByName("Name").SetAsString(name);
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(q->FieldByName("FolderId").IsNull());
    // The default comes from the database, so a successful Post must re-read the new row.
    EXPECT_EQ(q->FieldByName("ParentId").AsInteger(), 0);  // the default, read back
    keys.push_back(q->FieldByName("FolderId").AsInteger());
  }
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_GT(keys[1], keys[0]);
  // Doubled single quotes make an SQL literal that matches O'Brien's.
  EXPECT_EQ(Count("select count(*) from rbfolder where folderid = " + std::to_string(keys[1]) +
                  " and name = 'O''Brien''s'"),
            1);

  // Edit and delete by key.
  q->First();
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName("FolderId").AsInteger(), keys[0]);
  q->Edit();
  q->FieldByName("Name").SetAsString("Renamed");
  // Moving off a row that is being edited posts the edit first.
  q->Next();  // posts
  EXPECT_EQ(Count("select count(*) from rbfolder where name = 'Renamed'"), 1);
  q->First();
  q->Delete();
  // After Delete, the current row is the next one, keys[1].
  EXPECT_EQ(q->FieldByName("FolderId").AsInteger(), keys[1]);
  EXPECT_EQ(Count("select count(*) from rbfolder"), 1);

  // A failed post stays in its mode and changes nothing.
  q->Insert();
  // Clearing sets Name to null, which breaks its not null rule, so Post fails.
  q->FieldByName("Name").Clear();
  EXPECT_THROW(q->Post(), EDatabaseError);
  EXPECT_EQ(q->State(), TDataSetState::dsInsert);
  q->Cancel();
  // Cancel returns to the row that was current before Insert.
  EXPECT_EQ(q->FieldByName("FolderId").AsInteger(), keys[1]);

  // A row gone under us is reported, naming its key.
  q->Edit();
  q->FieldByName("Name").SetAsString("x");
  // The row is removed behind the query's back. The update by key then matches nothing, and the
  // error names the key as "=<id>".
  Exec("delete from rbfolder");
  try {
    q->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("=" + std::to_string(keys[1])), std::string::npos)
        << e.what();
  }
}

TEST_P(DataSetTest, OnlyTablesAndLiveSingleTableQueriesModify) {
  Exec("create table a (id integer primary key, v integer)");
  Exec("create table b (id integer primary key, w integer)");
  Exec("create table nokey (v integer)");
  Exec("insert into nokey values (1)");
  struct TCase {
    std::string Sql;
    bool Live;
    bool CanModify;
  };
  const TCase cases[] = {
      {"select * from a", false, false},
      {"select * from a", true, true},
      {"select a.id, w from a join b on a.id = b.id", true, false},
      {"select count(*) from a", true, true},  // one table, but the field is not a column
      {"select distinct v from a", true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Sql);
    auto q = Query(c.Sql);
    q->SetRequestLive(c.Live);
    q->Open();
    EXPECT_EQ(q->CanModify(), c.CanModify);
    if (!c.CanModify) {
      // Insert is refused up front when the data set cannot modify.
      EXPECT_THROW(q->Insert(), EDatabaseError);
    }
  }
  auto agg = Query("select count(*) as n from a");
  agg->SetRequestLive(true);
  agg->Open();
  EXPECT_TRUE(agg->FieldByName("n").ReadOnly());
  agg->Insert();
  // The read-only field refuses a value even in insert mode.
  EXPECT_THROW(agg->FieldByName("n").SetAsInteger(1), EDatabaseError);
  agg->Cancel();

  // Without a primary key rows can be added, not changed.
  auto t = std::make_unique<TTable>(nullptr);
  t->SetDatabaseName("testdb");
  t->SetTableName("NOKEY");  // found without regard to case
  t->Open();
  t->Insert();
  t->FieldByName("v").SetAsInteger(2);
  t->Post();
  // Edit is allowed, but posting an update needs a key to find the row, so it fails with "no
  // primary key".
  t->Edit();
  t->FieldByName("v").SetAsInteger(3);
  try {
    t->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("no primary key"), std::string::npos) << e.what();
  }
}

TEST_P(DataSetTest, FailuresNameWhatFailed) {
  Exec("create table present (id integer)");
  struct TCase {
    std::string Sql;
    std::vector<std::string> Mentions;
  };
  // Every message must name the query 'tblItem' and the database. The first case must also carry a
  // "Statement:" line.
  const TCase cases[] = {
      {"select * from rbItemMissing", {"rbItemMissing", "testdb", "Statement:"}},
      {"selec * frm present", {"selec * frm present", "testdb"}},
      {"select nosuchcolumn from present", {"nosuchcolumn", "testdb"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Sql);
    auto q = Query(c.Sql);
    q->SetName("tblItem");
    try {
      q->Open();
      FAIL() << "opened";
    } catch (const EDatabaseError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("query 'tblItem'"), std::string::npos) << msg;
      for (const std::string& m : c.Mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg;
    }
    // A failed Open leaves the query closed.
    EXPECT_FALSE(q->Active());
  }
  auto t = std::make_unique<TTable>(nullptr);
  t->SetDatabaseName("testdb");
  t->SetTableName("rbFolderMissing");
  // Exists answers false; it does not raise.
  EXPECT_FALSE(t->Exists());
  try {
    t->Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("rbFolderMissing"), std::string::npos) << msg;
    EXPECT_NE(msg.find("no such table"), std::string::npos) << msg;
  }
  // The connection still works after a failure (on PostgreSQL: outside a transaction).
  EXPECT_EQ(Count("select count(*) from present"), 0);
}

TEST_P(DataSetTest, ReadsForwardAndFirstRunsAgain) {
  Exec("create table n (i integer primary key)");
  // One transaction around the 600 inserts.
  db_->StartTransaction();
  auto ins = Query("insert into n values (:i)");
  for (int i = 1; i <= 600; ++i) {
    ins->ParamByName("i").SetAsInteger(i);
    ins->ExecSQL();
  }
  db_->Commit();
  auto q = Query("select i from n order by i");
  q->Open();
  EXPECT_TRUE(q->Bof());
  // Already on the first row, so First has nothing to do here.
  q->First();  // nothing to do
  int sum = 0, rows = 0;
  for (; !q->Eof(); q->Next()) {
    sum += q->Fields().Fields(0).AsInteger();
    ++rows;
  }
  EXPECT_EQ(rows, 600);
  // 1 + 2 + … + 600 = 180300.
  EXPECT_EQ(sum, 600 * 601 / 2);
  EXPECT_EQ(q->Fields().Fields(0).AsInteger(), 600);  // stays on the last row
  // Reading goes forward only, so returning to row 1 runs the query again.
  q->First();
  EXPECT_EQ(q->Fields().Fields(0).AsInteger(), 1);
  q->Close();
  q->Close();  // harmless
  // A closed data set refuses Next.
  EXPECT_THROW(q->Next(), EDatabaseError);
}

// Several data sets read side by side on one connection, also across a commit, and a query
// left half read does not disturb the next.
TEST_P(DataSetTest, DataSetsInterleaveOnOneConnection) {
  Exec("create table n (i integer primary key)");
  Exec("insert into n select * from (values (1),(2),(3),(4),(5)) v");
  for (bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction ? "in a transaction" : "outside");
    if (in_transaction) db_->StartTransaction();
    auto a = Query("select i from n order by i");
    auto b = Query("select i * 10 as j from n where i >= :lo order by i");
    // lo = 1 keeps every row, so b yields the same five rows scaled by ten.
    b->ParamByName("lo").SetAsInteger(1);
    a->Open();
    b->Open();
    std::vector<int> seen;
    while (!a->Eof() || !b->Eof()) {
      if (!a->Eof()) seen.push_back(a->FieldByName("i").AsInteger());
      if (!b->Eof()) seen.push_back(b->FieldByName("j").AsInteger());
      a->Next();
      // When seen holds 1, 10, 2, 20, a has just moved to row 3 while b is still on row 2. Both
      // have to keep reading after this commit.
      if (in_transaction && seen.size() == 4) db_->Commit();  // a and b are half read
      b->Next();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 20, 3, 30, 4, 40, 5, 50}));
    // Commits only if the commit in the loop did not already end the transaction.
    if (db_->InTransaction()) db_->Commit();
  }
  // Each query is closed with rows left unread; Count afterwards must still work on the same
  // connection.
  for (int round = 0; round < 3; ++round) {
    auto half = Query("select i from n order by i");
    half->Open();
    half->Next();
    half->Close();
  }
  EXPECT_EQ(Count("select count(*) from n"), 5);
}

// A query left half read while another runs keeps the rest of its rows (on PostgreSQL in a
// file, not in memory): every value of every kind comes back, in order.
TEST_P(DataSetTest, AHalfReadQueryKeepsEveryValueWhileAnotherRuns) {
  constexpr int kRows = 3000;
  auto a = Query(
      "with recursive s(i) as (select 1 union all select i + 1 from s where i < 3000) "
      "select i, i * 0.5 as f, 'row ' || i || ' \xd0\xd0' as t, "
      "case when i % 7 = 0 then null else i end as n from s order by i");
  a->Open();
  // a reads one row before b opens, so the rest of a's rows have to be kept while b runs.
  a->Next();
  auto b = Query("select 1 as one");
  b->Open();
  EXPECT_EQ(b->FieldByName("one").AsInteger(), 1);
  // Starts at 2 because a already moved past row 1.
  int expected = 2;
  for (; !a->Eof(); a->Next(), ++expected) {
    SCOPED_TRACE(expected);
    ASSERT_EQ(a->FieldByName("i").AsInteger(), expected);
    // i * 0.5 is exact in binary floating point, so exact equality holds.
    EXPECT_EQ(a->FieldByName("f").AsFloat(), expected * 0.5);
    EXPECT_EQ(a->FieldByName("t").AsString(), "row " + std::to_string(expected) + " \xd0\xd0");
    EXPECT_EQ(a->FieldByName("n").IsNull(), expected % 7 == 0);
  }
  // Rows 2 to 3000 were read, leaving expected at 3001.
  EXPECT_EQ(expected, kRows + 1);
}

// Where the rest cannot be kept, the reader learns it when it comes to those rows.
TEST_P(DataSetTest, RowsThatCouldNotBeKeptRaiseWhenReached) {
  if (GetParam() != TEngine::Postgres) GTEST_SKIP() << "SQLite reads from its file";
  struct TTmpDir {  // put back however the test ends
    // Old and Previous are initialised before the constructor body changes TMPDIR. Previous copies
    // the text, because setenv may invalidate the pointer getenv returned.
    const char* Old = std::getenv("TMPDIR");
    std::string Previous = Old != nullptr ? Old : "";
    // A folder that does not exist, so the rest of a's rows cannot be written to a file.
    TTmpDir() { setenv("TMPDIR", "/nonexistent-zorv-folder", 1); }
    ~TTmpDir() {
      if (Old != nullptr) {
        setenv("TMPDIR", Previous.c_str(), 1);
      } else {
        unsetenv("TMPDIR");
      }
    }
  } tmpdir;
  auto a = Query("select generate_series(1, 500) as i");
  a->Open();
  // Opening this temporary query while a is only half read forces a's remaining rows to be kept;
  // the temporary is freed at the end of the statement.
  Query("select 1")->Open();
  try {
    while (!a->Eof()) a->Next();
    ADD_FAILURE() << "the missing rows went unnoticed";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("could not be kept"), std::string::npos) << e.Message();
  }
}

TEST_P(DataSetTest, DataSourceForgetsAFreedDataSet) {
  auto q = std::make_unique<TQuery>(nullptr);
  TDataSource src(nullptr);
  // The data set is attached before it has a database or SQL; the source's state then follows it
  // from inactive to browse.
  src.SetDataSet(q.get());
  EXPECT_EQ(src.State(), TDataSetState::dsInactive);
  q->SetDatabaseName("testdb");
  q->SQL().Add("select 1 as one");
  q->Open();
  EXPECT_EQ(src.State(), TDataSetState::dsBrowse);
  // Freeing the query must clear the source's pointer to it.
  q.reset();
  EXPECT_EQ(src.DataSet(), nullptr);
}

// Instantiates every test above for SQLite and PostgreSQL, named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, DataSetTest,
                         ::testing::Values(TEngine::Sqlite, TEngine::Postgres), EngineName);

}  // namespace
}  // namespace zorv::testing
