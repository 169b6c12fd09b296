// SPDX-License-Identifier: Apache-2.0
// The data-aware grid's model: its columns, its reference to a data source, and its classes
// found by name.
#include "ui/db_grid.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/exception.h"
#include "core/properties.h"
#include "data/data_source.h"

namespace zorv {
namespace {

// Each new column starts at width 64 with an empty field name and caption; Items returns the same
// pointers Add gave, in the order they were added.
TEST(DBGridTest, ColumnsAreAddedInOrderAndFoundByIndex) {
  TDBGrid grid(nullptr);
  EXPECT_EQ(grid.Columns().Count(), 0);
  TColumn* first = grid.Columns().Add();
  EXPECT_EQ(first->Width(), 64);
  EXPECT_EQ(first->FieldName(), "");
  EXPECT_EQ(first->Title().Caption(), "");
  first->SetWidth(0);
  first->SetFieldName("id");
  first->Title().SetCaption("No.");
  TColumn* second = grid.Columns().Add();
  second->SetWidth(150);
  ASSERT_EQ(grid.Columns().Count(), 2);
  EXPECT_EQ(grid.Columns().Items(0), first);
  EXPECT_EQ(grid.Columns().Items(1), second);
  EXPECT_EQ(grid.Columns().Items(0)->Title().Caption(), "No.");
  EXPECT_EQ(grid.Columns().Items(1)->Width(), 150);

  // With 2 columns the valid indexes are 0 and 1, so -1 is below the range, 2 is one past the end
  // and 1 << 30 is far beyond it; each must throw EListError naming the index and the count.
  for (int bad : {-1, 2, 1 << 30}) {
    SCOPED_TRACE(bad);
    try {
      grid.Columns().Items(bad);
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(),
                Format("Grid column index out of bounds (%d): the grid has 2 columns", bad));
    }
  }
  // A refused width leaves the old value of 150 in place.
  EXPECT_THROW(second->SetWidth(-1), EConvertError);
  EXPECT_EQ(second->Width(), 150);
  grid.Columns().Clear();
  EXPECT_EQ(grid.Columns().Count(), 0);
  // After Clear even index 0 is out of range.
  EXPECT_THROW(grid.Columns().Items(0), EListError);
}

// The grid does not own its source; the reference is cleared whichever is freed first.
TEST(DBGridTest, ForgetsItsDataSourceWhenTheSourceIsFreed) {
  auto grid = std::make_unique<TDBGrid>(nullptr);
  auto source = std::make_unique<TDataSource>(nullptr);
  grid->SetDataSource(source.get());
  EXPECT_EQ(grid->DataSource(), source.get());
  // The grid is not told by the caller; freeing the source alone must clear the grid's reference.
  source.reset();
  EXPECT_EQ(grid->DataSource(), nullptr);

  source = std::make_unique<TDataSource>(nullptr);
  grid->SetDataSource(source.get());
  grid.reset();  // the source must not tell a freed grid about its own end
  source.reset();

  // The grid and source are made with &owner and never deleted here, so they are left to owner.
  TComponent owner(nullptr);
  auto* owned = new TDBGrid(&owner);
  auto* other = new TDataSource(&owner);
  owned->SetDataSource(other);
  owned->SetDataSource(nullptr);
  EXPECT_EQ(owned->DataSource(), nullptr);
}

TEST(DBGridTest, ClassesAreFoundByNameAndPublishTheirProperties) {
  // The lowercase "tdbgrid" is also found, so lookup by class name ignores case.
  for (const char* name : {"TDBGrid", "TCustomDBGrid", "TColumn", "tdbgrid"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(GetClass(name), nullptr);
  }
  EXPECT_TRUE(TDBGrid::StaticClass().InheritsFrom(TCustomDBGrid::StaticClass()));
  TComponent owner(nullptr);
  TObject* made = FindClass("TDBGrid").Create(&owner);
  auto* grid = ObjectAs<TDBGrid>(made);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Owner(), &owner);

  auto* source = new TDataSource(&owner);
  SetPropValue(*grid, "DataSource", TValue(static_cast<TObject*>(source)));
  EXPECT_EQ(grid->DataSource(), source);
  TColumn* column = grid->Columns().Add();
  SetPropValue(*column, "Width", TValue(90LL));
  SetPropValue(*column, "FieldName", TValue(std::string("amount")));
  SetPropValue(column->Title(), "Caption", TValue(std::string("Amount")));
  EXPECT_EQ(column->Width(), 90);
  EXPECT_EQ(ValueAsString(GetPropValue(*column, "FieldName")), "amount");
  EXPECT_EQ(column->Title().Caption(), "Amount");
  // A negative width fails as a conversion, while 1 << 40 fails at the property layer as too
  // large; neither changes the width of 90.
  EXPECT_THROW(SetPropValue(*column, "Width", TValue(-5LL)), EConvertError);
  EXPECT_THROW(SetPropValue(*column, "Width", TValue(1LL << 40)), EPropertyError);
  EXPECT_EQ(column->Width(), 90);
}

}  // namespace
}  // namespace zorv
