// SPDX-License-Identifier: Apache-2.0
// The sample orders by customer: a group per customer, each order with its lines printed by a
// subreport that follows the order, a subtotal per customer and a grand total.
#include "core/gbk.h"
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/sub_report.h"
#include "report/variable.h"

namespace zorv::cli {

using namespace demo;

namespace {

// A total of the orders' field `total`, restarting with each run of group (or never, null).
TppVariable& AddTotal(TppBand& band, const char* name, TppGroup* group, float top) {
  // Sums the field "total" through the calc type rather than a script. Left 134 and width 46 put
  // it under the header's Amount column. With a group, the sum restarts at each new value of the
  // group's break field and so gives a subtotal. With null there is no reset, and it runs through
  // the whole report.
  auto* variable = new TppVariable(band.Report());
  TppVariable& total = *variable;
  total.SetName(name);
  total.SetBand(&band);
  total.SetLeft(134);
  total.SetTop(top);
  total.SetWidth(46);
  total.SetHeight(5);
  // The font name is converted to GBK, as Place does for labels and texts.
  total.Font().SetName(Utf8ToGbk(kDemoFontUtf8));
  total.Font().SetSize(10);
  total.SetCalcType(TppCalcType::ctSum);
  total.SetDataField("total");
  total.SetDataType(TppDataType::dtDouble);
  total.SetDisplayFormat("#,##0.00");
  total.SetAlignment(TAlignment::taRightJustify);
  if (group != nullptr) {
    total.SetResetType(TppResetType::rtGroup);
    total.SetResetGroup(group);
  }
  return total;
}

// The lines of the master's current order, indented under it.
void AddLinesSubReport(TppBand& band, TdaQueryDataView& lines) {
  // The subreport sits at top 6.5 in the 12 mm detail band. This is below the order's 10 pt texts,
  // which start at 0.5 and are 5.028 mm high. Left 10 plus width 170 ends at 180, the right edge
  // every other band uses.
  auto* sub = new TppSubReport(band.Report());
  sub->SetName("srLines");
  sub->SetBand(&band);
  sub->SetLeft(10);
  sub->SetTop(6.5f);
  sub->SetWidth(170);
  sub->SetHeight(5);
  TppChildReport& child = sub->ChildReport();
  child.SetName("crLines");
  // The child prints from the lines pipeline. The caller links that pipeline to the orders
  // pipeline, so each run of the subreport shows only the current order's lines.
  child.SetDataPipeline(&lines.Pipeline());
  auto& detail = AddBand<TppDetailBand>(child, "bndLine", 5);
  AddDBText(detail, "txtProduct", lines, "product", 0, 0, 80);
  AddDBText(detail, "txtQty", lines, "qty", 82, 0, 20).SetAlignment(TAlignment::taRightJustify);
  TppDBText& price = AddDBText(detail, "txtPrice", lines, "price", 104, 0, 30);
  price.SetAlignment(TAlignment::taRightJustify);
  price.SetDisplayFormat("#,##0.00");
  TppDBText& amount = AddDBText(detail, "txtLineAmount", lines, "amount", 136, 0, 34);
  amount.SetAlignment(TAlignment::taRightJustify);
  amount.SetDisplayFormat("#,##0.00");
}

}  // namespace

// Sets up the orders view and a lines view linked to it as master and detail. It then adds a
// customer group around the detail band, with a subtotal in the group footer and a grand total in
// the summary band.
void BuildOrdersByCustomerReport(TppReport& report) {
  StartA4Report(report, "Orders by customer");
  // Sorted is true, so rows come ordered by name and then order_no. The group breaks on name, so
  // unsorted rows would split one customer into several groups.
  TdaQueryDataView& orders =
      AddCustomerOrdersView(report, {"order_no", "order_date", "total"}, true);

  // The lines follow the order the master stands on.
  TdaQueryDataView& lines = AddDataView(report, "dvLines", "plLines");
  lines.SetDescription("Order lines");
  TdaSQL& line_sql = lines.SQL();
  line_sql.AddTable("order_lines", "l");
  // order_no is selected because the master link matches on it.
  for (const char* field : {"order_no", "line_no", "product", "qty", "price", "amount"}) {
    line_sql.AddField("l", field);
  }
  // Ordering by order_no then line_no keeps each order's lines together and in line order.
  line_sql.AddOrder("l", "order_no");
  line_sql.AddOrder("l", "line_no");
  lines.Pipeline().SetMasterDataPipeline(&orders.Pipeline());
  // Both sides of the link are order_no. Each order row therefore selects the lines carrying the
  // same order number.
  lines.Pipeline().MasterFieldLinks().Add("order_no=order_no");

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 14);
  AddLabel(title, "lblTitle", "客户订单 Orders by customer", 0, 2, 180, 16, true)
      .SetAlignment(TAlignment::taCenter);
  auto& header = AddBand<TppHeaderBand>(report, "bndHeader", 8);
  AddLabel(header, "lblOrderNo", "订单 Order", 0, 1, 40, 10, true);
  AddLabel(header, "lblDate", "日期 Date", 42, 1, 50, 10, true);
  AddLabel(header, "lblTotal", "金额 Amount", 134, 1, 46, 10, true)
      .SetAlignment(TAlignment::taRightJustify);
  AddLine(header, "lnHeader", false, 0, 7, 180);

  // A new group header starts whenever the name field changes. With keep-together set, the group
  // is kept on one page where it fits. With reprint set, its header is printed again when the
  // group runs onto a following page.
  auto* group = new TppGroup(&report);
  group->SetName("grpCustomer");
  group->SetBreakName("name");
  group->SetKeepTogether(true);
  group->SetReprintOnSubsequentPage(true);
  group->SetReport(&report);
  group->HeaderBand().SetName("ghCustomer");
  group->HeaderBand().SetHeight(8);
  group->FooterBand().SetName("gfCustomer");
  group->FooterBand().SetHeight(10);
  AddLabel(group->HeaderBand(), "lblCustomer", "客户 Customer", 0, 1.5f, 30, 10, true);
  AddDBText(group->HeaderBand(), "txtCustomer", orders, "name", 32, 1.5f, 120)
      .Font()
      .SetStyle({TFontStyle::fsBold});
  AddLine(group->FooterBand(), "lnSubtotal", false, 100, 1, 80);
  AddLabel(group->FooterBand(), "lblSubtotal", "小计 Subtotal", 100, 2.5f, 32, 10, true);
  // The subtotal's top of 2.5 puts it below the footer rule at 1, level with its label.
  AddTotal(group->FooterBand(), "varSubtotal", group, 2.5f);

  // The height of 12 holds the order texts at 0.5 and the subreport from 6.5 to 11.5.
  auto& detail = AddBand<TppDetailBand>(report, "bndDetail", 12);
  detail.SetDataPipeline(&orders.Pipeline());
  AddDBText(detail, "txtOrderNo", orders, "order_no", 0, 0.5f, 40);
  TppDBText& date = AddDBText(detail, "txtDate", orders, "order_date", 42, 0.5f, 50);
  date.SetDisplayFormat("yyyy-mm-dd");
  TppDBText& total = AddDBText(detail, "txtTotal", orders, "total", 134, 0.5f, 46);
  total.SetAlignment(TAlignment::taRightJustify);
  total.SetDisplayFormat("#,##0.00");
  AddLinesSubReport(detail, lines);

  auto& summary = AddBand<TppSummaryBand>(report, "bndSummary", 12);
  AddLine(summary, "lnGrand", false, 0, 1, 180);
  AddLabel(summary, "lblGrand", "总计 Grand total", 0, 3, 100, 10, true);
  // The null group means this total never resets, so it sums every order in the report.
  AddTotal(summary, "varGrand", nullptr, 3);
}

}  // namespace zorv::cli
