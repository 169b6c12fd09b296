// SPDX-License-Identifier: Apache-2.0
// The data-aware grid's model: TCustomDBGrid shows the rows of a data source in columns. Only
// what reports read of a grid is modelled (its data source and its columns); nothing is drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/export.h"

namespace zorv {

class TDataSource;

// A column's heading. A value owned by its column.
class ZORV_API TColumnTitle : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // The heading's text, platform text (GBK); empty by default.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }

 private:
  std::string caption_;
};

// One column of a grid: the field it shows and its width. A value owned by its grid's
// column list.
class ZORV_API TColumn : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  static constexpr int kDefaultWidth = 64;  // a new column's Width

  // In screen pixels; raises EConvertError naming the value when it is negative.
  int Width() const { return width_; }
  void SetWidth(int v);
  // The name of the data set's field the column shows; empty by default. Not checked against
  // the fields.
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(std::string v) { field_name_ = std::move(v); }
  // The column's heading, owned by the column.
  TColumnTitle& Title() { return title_; }
  const TColumnTitle& Title() const { return title_; }

 private:
  int width_ = kDefaultWidth;
  std::string field_name_;
  TColumnTitle title_;
};

// The columns of a grid, in display order. A value owned by its grid; owns its columns.
class ZORV_API TDBGridColumns : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // The number of columns; 0 by default.
  int Count() const { return static_cast<int>(columns_.size()); }
  // Raises EListError naming the index and the count when index is outside 0..Count()-1.
  TColumn* Items(int index) const;
  // A new column at the end, with the defaults of a new one; owned by the list.
  TColumn* Add();
  // Frees every column; pointers to them dangle.
  void Clear() { columns_.clear(); }

 private:
  std::vector<std::unique_ptr<TColumn>> columns_;
};

// An owned component.
class ZORV_API TCustomDBGrid : public TComponent {
  ZORV_DECLARE_CLASS()
 public:
  // With no data source and no columns.
  explicit TCustomDBGrid(TComponent* owner) : TComponent(owner) {}
  ~TCustomDBGrid() override;

  // Not owned; cleared when the source is freed.
  TDataSource* DataSource() const { return data_source_; }
  void SetDataSource(TDataSource* source);
  // The columns shown, in display order; none by default.
  TDBGridColumns& Columns() { return columns_; }
  const TDBGridColumns& Columns() const { return columns_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TDataSource* data_source_ = nullptr;
  TDBGridColumns columns_;
};

// The grid class that is made and registered by name; it adds nothing to TCustomDBGrid.
class ZORV_API TDBGrid : public TCustomDBGrid {
  ZORV_DECLARE_CLASS()
 public:
  // With no data source and no columns.
  explicit TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}
};

}  // namespace zorv
