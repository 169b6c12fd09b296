// SPDX-License-Identifier: Apache-2.0
// The demo store of init-store --demo: sample tables with Chinese and English names, their
// dictionary entries, and sample reports in two folders, built with the report model.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "report/band.h"
#include "report/dataview/bde_pipeline.h"
#include "report/report.h"
#include "store_connection.h"

namespace zorv {
class TppDBText;
class TppDetailBand;
class TppLabel;
class TppLine;
class TppVariable;
class TdaQueryDataView;
class TdaSQL;
class TdaSQLTable;
}  // namespace zorv

namespace zorv::cli {

// Creates the sample tables (customers, orders, order_lines), fills them and the dictionary,
// and saves the sample reports. Runs in the caller's transaction; the store tables exist.
void AddDemoData(TStoreConnection& store);

// The sample reports. Their data views read through the session connection of the store.
void BuildInvoiceReport(TppReport& report);
void BuildCustomerListReport(TppReport& report);
void BuildOrderSummaryReport(TppReport& report);
void BuildDeliveryNoteReport(TppReport& report);
void BuildOrdersByCustomerReport(TppReport& report);
void BuildSalesChartReport(TppReport& report);
void BuildOrdersCrossTabReport(TppReport& report);

// Parts the sample reports are built from; every component is owned by the report. Positions
// and sizes are in the report's units (millimetres); texts are UTF-8.
namespace demo {
// The sample reports' font (UTF-8): one with both scripts, so Chinese and English texts share
// one line height.
inline constexpr const char* kDemoFontUtf8 = "宋体";
// Millimetres on A4, under the name users see.
void StartA4Report(TppReport& report, const char* user_name);
TdaQueryDataView& AddDataView(TppReport& report, const char* name, const char* pipeline);
// The view dvOrders (pipeline plOrders) of the orders (o) joined to their customers (c): the
// customer's name and the orders' fields given, sorted by name and order number when asked.
// The report walks it.
TdaQueryDataView& AddCustomerOrdersView(TppReport& report,
                                        std::initializer_list<const char*> order_fields,
                                        bool sorted);
template <class TBand>
TBand& AddBand(TppReport& report, const char* name, float height) {
  auto* band = new TBand(&report);
  band->SetName(name);
  band->SetReport(&report);
  band->SetHeight(height);
  return *band;
}
TppLabel& AddLabel(TppBand& band, const char* name, const char* utf8, float left, float top,
                   float width, int font_size = 10, bool bold = false);
TppDBText& AddDBText(TppBand& band, const char* name, TdaQueryDataView& view, const char* field,
                     float left, float top, float width);
TppVariable& AddVariable(TppBand& band, const char* name, const char* script_utf8, float left,
                         float top, float width, int font_size = 10);
TppLine& AddLine(TppBand& band, const char* name, bool vertical, float left, float top,
                 float length);

// An order's lines with their order (o), its lines (l) and its customer (c); returns the lines.
TdaSQLTable& AddOrderLineTables(TdaSQL& sql);
// One column of an order's line table: its heading ("lbl" + Suffix) in the header band and,
// unless Field is null, its field ("txt" + Suffix) in the detail band.
struct TLineColumn {
  const char* Suffix;
  const char* HeadingUtf8;
  const char* Field;
  float Left;
  float Width;
  bool AlignRight = false;
  const char* DisplayFormat = "";
};
// The header band (bold headings over a rule) and the detail band over view's pipeline with
// each column's field at text_top; returns the detail band for what else a line shows.
TppDetailBand& AddLineBands(TppReport& report, TdaQueryDataView& view,
                            std::span<const TLineColumn> columns, float detail_height,
                            float text_top);
// The sample invoice's logo as a PNG file's bytes.
std::string DemoLogoPng();
}  // namespace demo

}  // namespace zorv::cli
