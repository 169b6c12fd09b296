// SPDX-License-Identifier: Apache-2.0
// The sample customer list: a query data view with its own WHERE and ORDER BY, which a host
// condition narrows further.
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"

namespace zorv::cli {

using namespace demo;

// Sets up the page, then the data view and its SQL, then bands whose controls read that view's
// pipeline. The same pipeline is given to the report and to the detail band, so the detail band
// repeats once for each customer row.
void BuildCustomerListReport(TppReport& report) {
  StartA4Report(report, "Customer list");

  TdaQueryDataView& view = AddDataView(report, "dvCustomers", "plCustomers");
  view.SetDescription("Active customers by city");
  TdaSQL& sql = view.SQL();
  sql.AddTable("customers", "c");
  sql.AddField("c", "cust_no");
  sql.AddField("c", "name");
  sql.AddField("c", "city");
  sql.AddField("c", "phone");
  // Keeps rows with active equal to 1. In the demo data customer 4 has active 0, so four of the
  // five customers print.
  sql.AddCriteria("c", "active", TdaCriteriaOperator::coEqual, {"1"});
  // Rows are sorted by city, and by name within each city.
  sql.AddOrder("c", "city");
  sql.AddOrder("c", "name");
  report.SetDataPipeline(&view.Pipeline());

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 14);
  AddLabel(title, "lblTitle", "客户名单 Customer list", 0, 2, 180, 16, true)
      .SetAlignment(TAlignment::taCenter);

  auto& header = AddBand<TppHeaderBand>(report, "bndHeader", 8);
  // The header columns start at 0, 22, 102 and 142 with widths 20, 78, 38 and 38, so the last ends
  // at 180, matching the title's width and the header line.
  AddLabel(header, "lblNo", "编号 No.", 0, 1, 20, 10, true);
  AddLabel(header, "lblName", "名称 Name", 22, 1, 78, 10, true);
  AddLabel(header, "lblCity", "城市 City", 102, 1, 38, 10, true);
  AddLabel(header, "lblPhone", "电话 Phone", 142, 1, 38, 10, true);
  AddLine(header, "lnHeader", false, 0, 7, 180);

  auto& detail = AddBand<TppDetailBand>(report, "bndDetail", 6);
  detail.SetDataPipeline(&view.Pipeline());
  // Each field uses the same left and width as its header label above it, with a top of 0.5 inside
  // the 6-high band.
  AddDBText(detail, "txtNo", view, "cust_no", 0, 0.5f, 20);
  AddDBText(detail, "txtName", view, "name", 22, 0.5f, 78);
  AddDBText(detail, "txtCity", view, "city", 102, 0.5f, 38);
  AddDBText(detail, "txtPhone", view, "phone", 142, 0.5f, 38);
}

}  // namespace zorv::cli
