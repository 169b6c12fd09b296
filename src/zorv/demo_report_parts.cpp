// SPDX-License-Identifier: Apache-2.0
// Building blocks of the sample reports.
#include "core/gbk.h"
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/variable.h"

namespace zorv::cli::demo {

namespace {

// Sets the shared name, band, position and font of a label, DB text or variable. The height comes
// from the font size: points times 0.3528 give millimetres, plus 1.5 mm of room. A 10 pt text is
// 5.028 mm high and a 16 pt title is about 7.14 mm.
template <class TText>
void Place(TText& text, TppBand& band, const char* name, float left, float top, float width,
           int font_size) {
  text.SetName(name);
  text.SetBand(&band);
  text.SetLeft(left);
  text.SetTop(top);
  text.SetWidth(width);
  text.SetHeight(static_cast<float>(font_size) * 0.3528f + 1.5f);
  text.Font().SetName(Utf8ToGbk(kDemoFontUtf8));
  text.Font().SetSize(font_size);
}
}  // namespace

// The view is created in the report's data module. Its pipeline gets the given name as both its
// name and its user name. The query's database name is the store connection's name, so the view's
// SQL runs on that connection.
TdaQueryDataView& AddDataView(TppReport& report, const char* name, const char* pipeline) {
  auto* view = new TdaQueryDataView(&report.DataModule());
  view->SetName(name);
  view->Pipeline().SetName(pipeline);
  view->Pipeline().SetUserName(pipeline);
  view->SQL().SetDatabaseName(TStoreConnection::kName);
  return *view;
}

// The caption is converted from UTF-8 to GBK. Setting bold replaces the font style with bold
// alone.
TppLabel& AddLabel(TppBand& band, const char* name, const char* utf8, float left, float top,
                   float width, int font_size, bool bold) {
  auto* label = new TppLabel(band.Report());
  Place(*label, band, name, left, top, width, font_size);
  label->SetCaption(Utf8ToGbk(utf8));
  if (bold) label->Font().SetStyle({TFontStyle::fsBold});
  return *label;
}

// DB texts are always 10 pt. They show the named field of the view's pipeline.
TppDBText& AddDBText(TppBand& band, const char* name, TdaQueryDataView& view, const char* field,
                     float left, float top, float width) {
  auto* text = new TppDBText(band.Report());
  Place(*text, band, name, left, top, width, 10);
  text->SetDataPipeline(&view.Pipeline());
  text->SetDataField(field);
  return *text;
}

// The variable starts as a string, and the script is converted to GBK. Callers that compute
// numbers set another data type afterwards.
TppVariable& AddVariable(TppBand& band, const char* name, const char* script_utf8, float left,
                         float top, float width, int font_size) {
  auto* variable = new TppVariable(band.Report());
  Place(*variable, band, name, left, top, width, font_size);
  variable->SetDataType(TppDataType::dtString);
  variable->SetCalcSource(Utf8ToGbk(script_utf8));
  return *variable;
}

TppLine& AddLine(TppBand& band, const char* name, bool vertical, float left, float top,
                 float length) {
  auto* line = new TppLine(band.Report());
  line->SetName(name);
  line->SetBand(&band);
  line->SetPosition(vertical ? TppLinePosition::lpLeft : TppLinePosition::lpTop);
  line->SetLeft(left);
  line->SetTop(top);
  line->SetWidth(vertical ? 0.5f : length);
  line->SetHeight(vertical ? length : 0.5f);
  line->SetWeight(0.75f);
  return *line;
}

// Millimetre units are what make every position and size given to the other helpers mean
// millimetres.
void StartA4Report(TppReport& report, const char* user_name) {
  report.SetUnits(TppUnitType::utMillimeters);
  report.SetUserName(user_name);
  report.PrinterSetup().SetPaperName("A4");
}

// The fixed names dvOrders and plOrders allow only one such view per report. The customer name
// comes first, then the given order fields in order. Without sorting, the row order is left to the
// database.
TdaQueryDataView& AddCustomerOrdersView(TppReport& report,
                                        std::initializer_list<const char*> order_fields,
                                        bool sorted) {
  TdaQueryDataView& orders = AddDataView(report, "dvOrders", "plOrders");
  orders.SetDescription("Orders with their customers");
  TdaSQL& sql = orders.SQL();
  sql.AddTable("customers", "c");
  TdaSQLTable& o = sql.AddTable("orders", "o");
  o.SetJoinTableAlias("c");
  o.JoinFields().Add("cust_no=cust_no");
  sql.AddField("c", "name");
  for (const char* field : order_fields) sql.AddField("o", field);
  if (sorted) {
    sql.AddOrder("c", "name");
    sql.AddOrder("o", "order_no");
  }
  report.SetDataPipeline(&orders.Pipeline());
  return orders;
}

// Orders is the base table, and lines and customers each join to it (o). The lines table is what
// the function returns.
TdaSQLTable& AddOrderLineTables(TdaSQL& sql) {
  sql.AddTable("orders", "o");
  TdaSQLTable& lines = sql.AddTable("order_lines", "l");
  lines.SetJoinTableAlias("o");
  lines.JoinFields().Add("order_no=order_no");
  TdaSQLTable& customers = sql.AddTable("customers", "c");
  customers.SetJoinTableAlias("o");
  customers.JoinFields().Add("cust_no=cust_no");
  return lines;
}

// The header gets a heading for every column, then a rule at 7 mm in its fixed 8 mm band. The
// detail band gets a text only for columns with a field. The component names are built from the
// suffix, so "Qty" gives lblQty and txtQty.
TppDetailBand& AddLineBands(TppReport& report, TdaQueryDataView& view,
                            std::span<const TLineColumn> columns, float detail_height,
                            float text_top) {
  const auto align = [](const TLineColumn& c) {
    return c.AlignRight ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
  };
  auto& header = AddBand<TppHeaderBand>(report, "bndHeader", 8);
  for (const TLineColumn& c : columns) {
    const std::string name = std::string("lbl") + c.Suffix;
    AddLabel(header, name.c_str(), c.HeadingUtf8, c.Left, 1, c.Width, 10, true)
        .SetAlignment(align(c));
  }
  AddLine(header, "lnHeader", false, 0, 7, 180);

  auto& detail = AddBand<TppDetailBand>(report, "bndDetail", detail_height);
  detail.SetDataPipeline(&view.Pipeline());
  for (const TLineColumn& c : columns) {
    // A column with no field is a heading only. Its space in the returned detail band is left for
    // components the caller adds.
    if (c.Field == nullptr) continue;
    const std::string name = std::string("txt") + c.Suffix;
    TppDBText& text = AddDBText(detail, name.c_str(), view, c.Field, c.Left, text_top, c.Width);
    text.SetAlignment(align(c));
    text.SetDisplayFormat(c.DisplayFormat);
  }
  return detail;
}

}  // namespace zorv::cli::demo
