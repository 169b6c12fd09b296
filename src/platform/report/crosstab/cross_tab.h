// SPDX-License-Identifier: Apache-2.0
// TppCrossTab: a matrix of a pipeline's rows, placed in a band: row dimensions down the left,
// column dimensions across the top, and in each cell one or more values (a sum, count,
// average, minimum, maximum or distinct count of a field over the rows of that row and column),
// with row, column and grand totals. An owned component; it owns its dimensions and values
// (values held by it), which a template stores as its nested objects: the row dimensions, the
// column dimensions, then the values, each in order.
//
// Which rows it counts follows where it prints, as a chart's do: in a group's header or footer
// that group's rows, elsewhere the rows its report walked so far (in the summary, all). Wider
// than the page, it continues on further pages with the row headings repeated; longer, with
// the column headings repeated. Memory grows with the cells, never the rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
#include "core/font.h"
#include "core/persistence.h"
#include "report/report_component.h"

namespace zorv {

class TppDataPipeline;

// How a date or timestamp dimension groups its values; dgNone takes them as they are.
enum class TppDateGrouping { dgNone, dgYear, dgQuarter, dgMonth, dgDay };
// The names templates write for TppDateGrouping, by ordinal.
ZORV_API const std::vector<std::string>& DateGroupingNames();

// The order of a dimension's keys: by the key, or by the total of one of the values (its
// SortValue) of each key.
enum class TppCrossTabSort { soAscending, soDescending, soValueAscending, soValueDescending };
// The names templates write for TppCrossTabSort, by ordinal.
ZORV_API const std::vector<std::string>& CrossTabSortNames();

// What a value computes over the non-null values its rows give in a cell: their sum, how many
// there are (with no field: how many rows), their average, minimum, maximum, or how many
// distinct ones.
enum class TppCrossTabCalc { vcSum, vcCount, vcAverage, vcMin, vcMax, vcDistinctCount };
// The names templates write for TppCrossTabCalc, by ordinal.
ZORV_API const std::vector<std::string>& CrossTabCalcNames();

// A row or column dimension. A value.
class ZORV_API TppCrossTabDimension : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TppCrossTabDimension() = default;

  // Platform text.
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }
  // An expression of the report language over the row (platform text), read instead of the
  // field when given; with a date grouping, a number it gives is a date.
  const std::string& Expression() const { return expression_; }
  void SetExpression(std::string v) { expression_ = std::move(v); }
  // What is read: the expression when given, else the field.
  const std::string& Source() const { return expression_.empty() ? data_field_ : expression_; }
  // The heading over the dimension's keys; empty: its Source.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }
  // How date keys group; dgNone by default.
  TppDateGrouping DateGrouping() const { return date_grouping_; }
  void SetDateGrouping(TppDateGrouping v) { date_grouping_ = v; }
  // The order of the keys; soAscending by default.
  TppCrossTabSort SortOrder() const { return sort_order_; }
  void SetSortOrder(TppCrossTabSort v) { sort_order_ = v; }
  // The value (index into the crosstab's values) a by-value order sorts on.
  int SortValue() const { return sort_value_; }
  void SetSortValue(int v) { sort_value_ = v; }
  // How a key shows (a number or date format); empty: plain, a grouped date as 2024, 2024 Q1,
  // 2024-01 or 2024-01-31.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

  void Assign(const TPersistent& source) override;

 private:
  std::string data_field_;
  std::string expression_;
  std::string caption_;
  TppDateGrouping date_grouping_ = TppDateGrouping::dgNone;
  TppCrossTabSort sort_order_ = TppCrossTabSort::soAscending;
  int sort_value_ = 0;
  std::string display_format_;
};

// A dimension down the left: a heading column of its keys.
class ZORV_API TppRowDimension : public TppCrossTabDimension {
  ZORV_DECLARE_CLASS()
};

// A dimension across the top: a heading row of its keys.
class ZORV_API TppColumnDimension : public TppCrossTabDimension {
  ZORV_DECLARE_CLASS()
};

// A value computed in every cell. A value.
class ZORV_API TppCrossTabValue : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TppCrossTabValue() = default;

  // The field read (platform text); may be empty for vcCount, which then counts rows. A
  // crosstab with any other value naming no field raises EInvalidOperation when it prints.
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string v) { data_field_ = std::move(v); }
  // An expression of the report language over the row (platform text), read instead of the
  // field when given.
  const std::string& Expression() const { return expression_; }
  void SetExpression(std::string v) { expression_ = std::move(v); }
  // What is read: the expression when given, else the field.
  const std::string& Source() const { return expression_.empty() ? data_field_ : expression_; }
  // What the value computes; vcSum by default.
  TppCrossTabCalc Calc() const { return calc_; }
  void SetCalc(TppCrossTabCalc v) { calc_ = v; }
  // Empty: the calculation and the field ("Sum of amount").
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { caption_ = std::move(v); }
  // How the value's numbers show (a number format); empty for the plain number.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string v) { display_format_ = std::move(v); }

  void Assign(const TPersistent& source) override;

 private:
  std::string data_field_;
  std::string expression_;
  TppCrossTabCalc calc_ = TppCrossTabCalc::vcSum;
  std::string caption_;
  std::string display_format_;
};

// A matrix of a pipeline's rows in a band: row and column dimensions, values in the cells,
// and totals. See the file comment for which rows it counts and how it continues over pages.
class ZORV_API TppCrossTab : public TppComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // As TppComponent's, with no dimension or value, every total shown under "Total", and cells
  // an inch wide and a quarter inch high.
  explicit TppCrossTab(TComponent* owner);
  ~TppCrossTab() override;

  // Not owned; cleared when the pipeline is freed. Null: the band's pipeline.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);

  // The totals, all on by default: a total column per value at the right (with column
  // dimensions), a total row at the bottom (with row dimensions), and the grand total where the
  // two meet.
  bool ShowRowTotals() const { return row_totals_; }
  void SetShowRowTotals(bool v) { row_totals_ = v; }
  bool ShowColumnTotals() const { return column_totals_; }
  void SetShowColumnTotals(bool v) { column_totals_ = v; }
  bool ShowGrandTotal() const { return grand_total_; }
  void SetShowGrandTotal(bool v) { grand_total_ = v; }
  // The heading of the totals (platform text).
  const std::string& TotalCaption() const { return total_caption_; }
  void SetTotalCaption(std::string v) { total_caption_ = std::move(v); }
  // A value column's width and a row's height, in Units and as stored (micrometres). Setters
  // raise EConvertError unless the size is above zero (and in range).
  float CellWidth() const { return FromMicrons(cell_width_, Units()); }
  void SetCellWidth(float v);
  float CellHeight() const { return FromMicrons(cell_height_, Units()); }
  void SetCellHeight(float v);
  TMicrons CellWidthMicrons() const { return cell_width_; }
  TMicrons CellHeightMicrons() const { return cell_height_; }
  // The cells' font, headings and totals in its bold. Owned; copy into it with Assign.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // The dimensions and values, owned by the crosstab, each in order.
  const std::vector<std::unique_ptr<TppRowDimension>>& RowDimensions() const { return rows_; }
  const std::vector<std::unique_ptr<TppColumnDimension>>& ColumnDimensions() const {
    return columns_;
  }
  const std::vector<std::unique_ptr<TppCrossTabValue>>& Values() const { return values_; }
  // Appends a dimension on field, or a value computing calc over field, and returns it.
  TppRowDimension& AddRowDimension(std::string field);
  TppColumnDimension& AddColumnDimension(std::string field);
  TppCrossTabValue& AddValue(std::string field, TppCrossTabCalc calc);
  // Removes the dimension or value at index; raises EListError when there is none.
  void DeleteRowDimension(int index);
  void DeleteColumnDimension(int index);
  void DeleteValue(int index);
  // Moves the dimension at index one place earlier (-1) or later (+1) on its axis; nothing
  // happens at an end.
  void MoveRowDimension(int index, int by);
  void MoveColumnDimension(int index, int by);

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;
  // Copies the properties, dimensions and values of a crosstab.
  void Assign(const TPersistent& source) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TppDataPipeline* pipeline_ = nullptr;
  bool row_totals_ = true;
  bool column_totals_ = true;
  bool grand_total_ = true;
  std::string total_caption_ = "Total";
  TMicrons cell_width_ = 25400;  // an inch
  TMicrons cell_height_ = 6350;  // a quarter inch
  TFont font_;
  std::vector<std::unique_ptr<TppRowDimension>> rows_;
  std::vector<std::unique_ptr<TppColumnDimension>> columns_;
  std::vector<std::unique_ptr<TppCrossTabValue>> values_;
};

}  // namespace zorv
