// SPDX-License-Identifier: Apache-2.0
// The sample order summary: orders grouped by customer, their count and sum per customer, and a
// grand total.
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/variable.h"

namespace zorv::cli {

using namespace demo;

// Builds one row per customer from an aggregated query: customers joined to their orders on
// cust_no, with each customer's orders counted and summed. The detail band prints the rows, and a
// variable in the summary band adds up the sums.
void BuildOrderSummaryReport(TppReport& report) {
  StartA4Report(report, "Order summary");

  TdaQueryDataView& view = AddDataView(report, "dvSummary", "plSummary");
  view.SetDescription("Orders by customer");
  TdaSQL& sql = view.SQL();
  sql.AddTable("customers", "c");
  TdaSQLTable& orders = sql.AddTable("orders", "o");
  orders.SetJoinTableAlias("c");
  orders.JoinFields().Add("cust_no=cust_no");
  sql.AddField("c", "name");
  // The SQL aliases order_count and order_total are the field names that the detail texts and the
  // grand total's script read, so renaming an alias means renaming it in both places.
  TdaSQLField& count = sql.AddField("o", "order_no");
  count.SetAggregate(TdaAggregate::agCount);
  count.SetSQLAlias("order_count");
  TdaSQLField& sum = sql.AddField("o", "total");
  sum.SetAggregate(TdaAggregate::agSum);
  sum.SetSQLAlias("order_total");
  // The count and sum are per customer only because the rows are grouped. Grouping is by name
  // alone, so two customers with the same name merge into one row.
  sql.AddGroup("c", "name");
  sql.AddOrder("c", "name");
  // The report and the detail band both walk this pipeline, so the detail band prints once per
  // grouped row.
  report.SetDataPipeline(&view.Pipeline());

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 14);
  AddLabel(title, "lblTitle", "订单汇总 Order summary", 0, 2, 180, 16, true)
      .SetAlignment(TAlignment::taCenter);

  auto& header = AddBand<TppHeaderBand>(report, "bndHeader", 8);
  AddLabel(header, "lblName", "客户 Customer", 0, 1, 100, 10, true);
  AddLabel(header, "lblCount", "订单数 Orders", 102, 1, 30, 10, true)
      .SetAlignment(TAlignment::taRightJustify);
  AddLabel(header, "lblSum", "金额 Amount", 134, 1, 46, 10, true)
      .SetAlignment(TAlignment::taRightJustify);
  AddLine(header, "lnHeader", false, 0, 7, 180);

  auto& detail = AddBand<TppDetailBand>(report, "bndDetail", 6);
  detail.SetDataPipeline(&view.Pipeline());
  AddDBText(detail, "txtName", view, "name", 0, 0.5f, 100);
  AddDBText(detail, "txtCount", view, "order_count", 102, 0.5f, 30)
      .SetAlignment(TAlignment::taRightJustify);
  TppDBText& total = AddDBText(detail, "txtSum", view, "order_total", 134, 0.5f, 46);
  total.SetAlignment(TAlignment::taRightJustify);
  total.SetDisplayFormat("#,##0.00");

  auto& summary = AddBand<TppSummaryBand>(report, "bndSummary", 10);
  AddLine(summary, "lnSummary", false, 0, 1, 180);
  AddLabel(summary, "lblGrand", "总计 Grand total", 0, 3, 100, 10, true);
  // The script adds each row's order_total to Value. For rows of 100, 250.5 and 40 it ends at
  // 390.50. It names the pipeline plSummary, the name AddDataView gave it above.
  TppVariable& grand =
      AddVariable(summary, "varGrand", "Value := Value + plSummary['order_total'];", 134, 3, 46);
  // AddVariable makes the variable a string, so it is switched to double here for the running sum
  // to be numeric.
  grand.SetDataType(TppDataType::dtDouble);
  grand.SetDisplayFormat("#,##0.00");
  grand.SetAlignment(TAlignment::taRightJustify);
}

}  // namespace zorv::cli
