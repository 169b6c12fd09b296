// SPDX-License-Identifier: Apache-2.0
// The data dictionary: aliases, data type names and the rule that reads its five flags.
#include "report/dataview/data_dictionary.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/properties.h"
#include "memory_table.h"

namespace zorv {
namespace {

using testing::Null;
using testing::Str;

// FlagValue is true only when the value has a character type (string, char or memo) and its text
// starts with T or t. Null, a boolean true, an integer, and "T" held under an integer type all
// give false.
TEST(DataDictionaryTest, FlagIsTrueOnlyForCharacterTextBeginningWithT) {
  struct Case {
    TppFieldValue Value;
    bool Expected;
  } cases[] = {
      {Str("T"), true},
      {Str("t"), true},
      {Str("True"), true},
      {Str("tomato"), true},
      {{TppDataType::dtChar, std::string("T")}, true},
      {{TppDataType::dtMemo, std::string("T")}, true},
      {Str("F"), false},
      {Str(""), false},
      {Str(" T"), false},
      {Str("Y"), false},
      {Null(), false},
      {{TppDataType::dtInteger, 1LL}, false},
      {{TppDataType::dtBoolean, true}, false},
      {{TppDataType::dtInteger, std::string("T")}, false},  // text in a non-character column
  };
  for (const Case& c : cases) {
    // The trace shows both the text and the type name, so a failing case reveals which column type
    // it carried.
    SCOPED_TRACE(c.Value.AsText() + " / " + DataTypeName(c.Value.DataType));
    EXPECT_EQ(TppDataDictionary::FlagValue(c.Value), c.Expected);
  }
}

TEST(DataDictionaryTest, DataTypeNames) {
  // Names match without regard to case. Empty text and null both give dtNotKnown, while an unknown
  // name throws EConvertError.
  EXPECT_EQ(TppDataDictionary::DataTypeValue(Str("dtString")), TppDataType::dtString);
  EXPECT_EQ(TppDataDictionary::DataTypeValue(Str("DTINTEGER")), TppDataType::dtInteger);
  EXPECT_EQ(TppDataDictionary::DataTypeValue(Str("")), TppDataType::dtNotKnown);
  EXPECT_EQ(TppDataDictionary::DataTypeValue(Null()), TppDataType::dtNotKnown);
  EXPECT_THROW(TppDataDictionary::DataTypeValue(Str("dtFoo")), EConvertError);
  // DataTypeNames follows enum order: the name at index i maps back to the type whose value is i,
  // so the list and the enum must stay aligned.
  for (size_t i = 0; i < DataTypeNames().size(); ++i) {
    EXPECT_EQ(DataTypeFromName(DataTypeNames()[i]), static_cast<TppDataType>(i));
  }
}

class DictionaryRefreshTest : public ::testing::Test {
 protected:
  // The dictionary owns both memory pipelines, so deleting one must also clear the dictionary's
  // pointer to it.
  DictionaryRefreshTest() : dictionary(nullptr) {
    tables.Columns = {"TableName", "TableAlias"};
    tables.Types = {TppDataType::dtString, TppDataType::dtString};
    tables.AddRow({Str("customer"), Str("Customers")});
    tables.AddRow({Str("orders"), Null()});
    fields.Columns = {"TableName", "FieldName",  "FieldAlias", "DataType", "AutoSearch",
                      "Mandatory", "Searchable", "Selectable", "Sortable"};
    // All nine field columns are dtString, so each flag depends only on the text in its cell.
    fields.Types.assign(fields.Columns.size(), TppDataType::dtString);
    fields.AddRow({Str("customer"), Str("Company"), Str("Company name"), Str("dtString"), Str("T"),
                   Str("F"), Str("true"), Str("T"), Null()});
    // Amount's null alias and null type give the field name and dtNotKnown. "t" makes Mandatory
    // true, "" and "x" read false, and the integer 1 in Sortable reads false.
    fields.AddRow({Str("orders"),
                   Str("Amount"),
                   Null(),
                   Null(),
                   Null(),
                   Str("t"),
                   Str(""),
                   Str("x"),
                   {TppDataType::dtInteger, 1LL}});
    table_pipeline = new testing::TMemoryPipeline(&dictionary, tables);
    field_pipeline = new testing::TMemoryPipeline(&dictionary, fields);
    dictionary.SetTablePipeline(table_pipeline);
    dictionary.SetFieldPipeline(field_pipeline);
  }

  testing::TMemoryTable tables, fields;
  TppDataDictionary dictionary;
  testing::TMemoryPipeline* table_pipeline;
  testing::TMemoryPipeline* field_pipeline;
};

TEST_F(DictionaryRefreshTest, ReadsTablesFieldsAndFlags) {
  // ValidateTableNames already passes for these columns before any refresh.
  EXPECT_TRUE(dictionary.ValidateTableNames());
  dictionary.Refresh();
  ASSERT_EQ(dictionary.Tables().size(), 2u);
  EXPECT_EQ(dictionary.TableAlias("CUSTOMER"), "Customers");
  EXPECT_EQ(dictionary.TableAlias("orders"), "orders");  // no alias: the name itself
  EXPECT_EQ(dictionary.FieldAlias("customer", "company"), "Company name");
  EXPECT_EQ(dictionary.FieldAlias("orders", "Amount"), "Amount");

  const TppDictionaryField* company = dictionary.FindField("customer", "Company");
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->DataType, TppDataType::dtString);
  EXPECT_TRUE(company->AutoSearch);
  EXPECT_FALSE(company->Mandatory);
  EXPECT_TRUE(company->Searchable);
  EXPECT_TRUE(company->Selectable);
  EXPECT_FALSE(company->Sortable);
  const TppDictionaryField* amount = dictionary.FindField("orders", "Amount");
  EXPECT_EQ(amount->DataType, TppDataType::dtNotKnown);
  EXPECT_FALSE(amount->AutoSearch);
  EXPECT_TRUE(amount->Mandatory);
  EXPECT_FALSE(amount->Searchable);
  EXPECT_FALSE(amount->Selectable);
  EXPECT_FALSE(amount->Sortable);
}

TEST_F(DictionaryRefreshTest, BadDataTypeNamesTheFieldAndKeepsTheLists) {
  dictionary.Refresh();
  // Row 1, column 3 is Amount's DataType. The next Refresh reads the changed cell and fails,
  // leaving the two fields of the first refresh in place.
  fields.Rows[1][3] = Str("dtMoney");
  try {
    dictionary.Refresh();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("orders.Amount"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("'dtMoney'"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(dictionary.Fields().size(), 2u);
}

TEST_F(DictionaryRefreshTest, PipelinesAreRequiredAndCleared) {
  // Deleting the dictionary-owned field pipeline clears the dictionary's pointer, and Refresh then
  // refuses with EInvalidOperation.
  delete field_pipeline;
  EXPECT_EQ(dictionary.FieldPipeline(), nullptr);
  EXPECT_THROW(dictionary.Refresh(), EInvalidOperation);
  // A value set directly on BuilderSettings reads back through the property system: first the
  // BuilderSettings object, then its DatabaseName.
  dictionary.BuilderSettings().SetDatabaseName("store");
  EXPECT_EQ(ValueAsString(GetPropValue(*ValueAsObject(GetPropValue(dictionary, "BuilderSettings")),
                                       "DatabaseName")),
            "store");
}

}  // namespace
}  // namespace zorv
