// SPDX-License-Identifier: Apache-2.0
// The sample orders crosstab: customers down, order months across, the orders' totals summed
// in each cell, with the customers' and months' totals and the grand total.
#include "core/gbk.h"
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/crosstab/cross_tab.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/label.h"

namespace zorv::cli {

using namespace demo;

void BuildOrdersCrossTabReport(TppReport& report) {
  StartA4Report(report, "Orders by customer and month");
  TdaQueryDataView& orders = AddCustomerOrdersView(report, {"order_date", "total"}, false);

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 14);
  AddLabel(title, "lblTitle", "客户月度订单 Orders by customer and month", 0, 2, 180, 16, true)
      .SetAlignment(TAlignment::taCenter);
  auto& summary = AddBand<TppSummaryBand>(report, "bndSummary", 20);
  auto* crosstab = new TppCrossTab(&report);
  crosstab->SetName("ctbOrders");
  crosstab->SetBand(&summary);
  crosstab->SetLeft(0);
  crosstab->SetTop(0);
  crosstab->SetWidth(180);
  crosstab->SetHeight(20);
  crosstab->SetDataPipeline(&orders.Pipeline());
  crosstab->SetCellWidth(24);
  crosstab->SetCellHeight(7);
  crosstab->Font().SetName(Utf8ToGbk(kDemoFontUtf8));
  crosstab->Font().SetSize(9);
  crosstab->SetTotalCaption(Utf8ToGbk("合计 Total"));
  crosstab->AddRowDimension("name").SetCaption(Utf8ToGbk("客户 Customer"));
  crosstab->AddColumnDimension("order_date").SetDateGrouping(TppDateGrouping::dgMonth);
  crosstab->AddValue("total", TppCrossTabCalc::vcSum).SetDisplayFormat("#,##0.00");
}

}  // namespace zorv::cli
