// SPDX-License-Identifier: Apache-2.0
// The data components' published properties, as streaming and hosts reach them by name.
#include "core/properties.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/strings.h"
#include "data/data_source.h"
#include "data/database.h"
#include "data/query.h"
#include "data/table.h"

namespace zorv {
namespace {

// Sets the published properties of a table, query, data source and database by name with
// SetPropValue, then reads each one back through its typed accessor or GetPropValue. The lookup
// ignores case, as "databasename" shows. Object-valued properties are passed as TObject pointers.
// A string list given to a query's SQL also fills its parameters, and a data source refuses an
// object that is not a data set.
TEST(DataPropertiesTest, ReadAndWrittenByName) {
  TComponent owner(nullptr);
  auto* table = new TTable(&owner);
  auto* query = new TQuery(&owner);
  auto* source = new TDataSource(&owner);
  auto* db = new TDatabase(&owner);

  SetPropValue(*table, "TableName", std::string("rbFolder"));
  SetPropValue(*table, "DatabaseName", std::string("store"));
  EXPECT_EQ(table->TableName(), "rbFolder");
  EXPECT_EQ(ValueAsString(GetPropValue(*table, "databasename")), "store");

  TStringList sql;
  sql.Add("select * from rbItem where Name = :name");
  SetPropValue(*query, "SQL", static_cast<TObject*>(&sql));
  SetPropValue(*query, "RequestLive", true);
  EXPECT_EQ(query->SQL(), sql);
  // One parameter, made from the :name reference in the text just assigned.
  EXPECT_EQ(query->Params().Count(), 1);
  EXPECT_TRUE(query->RequestLive());

  SetPropValue(*source, "DataSet", static_cast<TObject*>(query));
  EXPECT_EQ(source->DataSet(), query);
  EXPECT_THROW(SetPropValue(*source, "DataSet", static_cast<TObject*>(&sql)), EPropertyError);

  TStringList login;
  login.Add("USER NAME=report");
  SetPropValue(*db, "Params", static_cast<TObject*>(&login));
  SetPropValue(*db, "KeepConnection", false);
  EXPECT_EQ(db->Params().Values("USER NAME"), "report");
  EXPECT_FALSE(db->KeepConnection());
  // LoginPrompt was never set here, so this reads its default, which is true.
  EXPECT_TRUE(ValueAsBoolean(GetPropValue(*db, "LoginPrompt")));
}

}  // namespace
}  // namespace zorv
