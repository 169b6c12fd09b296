// SPDX-License-Identifier: Apache-2.0
// The sample delivery note: one order's lines to be picked and checked, each with a Code 128
// barcode of its item code for the scanner at the warehouse door.
#include "demo_store.h"
#include "report/band_kinds.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/db_bar_code.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/shape.h"

namespace zorv::cli {

using namespace demo;

// Builds the data view first, then the title, the line bands with their frame and barcode, and
// finally the signature summary.
void BuildDeliveryNoteReport(TppReport& report) {
  StartA4Report(report, "Delivery note");

  TdaQueryDataView& view = AddDataView(report, "dvDelivery", "plDelivery");
  view.SetDescription("Delivery note lines");
  TdaSQL& sql = view.SQL();
  AddOrderLineTables(sql);
  // Joins on both order_no and line_no so each line gets only its own item_code. Joining on
  // order_no alone would pair every line with every code of its order.
  TdaSQLTable& codes = sql.AddTable("order_line_codes", "k");
  codes.SetJoinTableAlias("l");
  codes.JoinFields().Add("order_no=order_no");
  codes.JoinFields().Add("line_no=line_no");
  sql.AddField("o", "order_no");
  sql.AddField("c", "name");
  sql.AddField("c", "city");
  sql.AddField("l", "line_no");
  sql.AddField("l", "product");
  sql.AddField("l", "qty");
  // The order_line_codes view builds the item code as order number, '-', line number; for example,
  // "1001-2" for the second line of order 1001.
  sql.AddField("k", "item_code");
  // Fixed to order 1001, whose three lines print unless the host narrows the rows further.
  sql.AddCriteria("o", "order_no", TdaCriteriaOperator::coEqual, {"1001"});
  sql.AddOrder("l", "line_no");
  report.SetDataPipeline(&view.Pipeline());

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 30);
  AddLabel(title, "lblTitle", "送货单 DELIVERY NOTE", 0, 2, 180, 18, true)
      .SetAlignment(TAlignment::taCenter);
  AddLabel(title, "lblOrder", "订单号 Order No.", 0, 16, 40);
  AddDBText(title, "txtOrder", view, "order_no", 42, 16, 30);
  AddLabel(title, "lblCustomer", "收货人 Consignee", 0, 23, 40);
  AddDBText(title, "txtCustomer", view, "name", 42, 23, 80);
  AddDBText(title, "txtCity", view, "city", 132, 23, 48);

  // Each line in a dotted frame, its barcode at the right.
  static constexpr TLineColumn kColumns[] = {
      {"LineNo", "行 No.", "line_no", 2, 13},
      {"Product", "品名 Product", "product", 16, 74},
      {"Qty", "数量 Qty", "qty", 90, 20, true},
      {"Code", "货号 Item code", nullptr, 118, 62},
  };
  // The Code column names no field. The barcode below, placed at the same left of 118, fills that
  // column in each 20-high detail band.
  TppDetailBand& detail = AddLineBands(report, view, kColumns, 20, 7);
  // The frame is 18 high from top 1, so it sits inside the 20-high band with 1 to spare above and
  // below. The clear brush leaves the texts inside it visible.
  auto* frame = new TppShape(&report);
  frame->SetName("shpLine");
  frame->SetBand(&detail);
  frame->SetTop(1);
  frame->SetWidth(180);
  frame->SetHeight(18);
  frame->Brush().SetStyle(TBrushStyle::bsClear);
  frame->Pen().SetStyle(TPenStyle::psDot);
  frame->Pen().SetColor(clGray);
  // The barcode spans 118 to 176, inside the 62-wide Code column, and 2.5 to 17.5 from the band's
  // top, inside the frame's 1 to 19.
  auto* code = new TppDBBarCode(&report);
  code->SetName("barItem");
  code->SetBand(&detail);
  code->SetBarCodeType(TppBarCodeType::bcCode128);
  code->SetDataPipeline(&view.Pipeline());
  code->SetDataField("item_code");
  code->SetLeft(118);
  code->SetTop(2.5f);
  code->SetWidth(58);
  code->SetHeight(15);

  auto& summary = AddBand<TppSummaryBand>(report, "bndSummary", 24);
  AddLabel(summary, "lblReceived", "收货人签字 Received by", 0, 12, 60);
  // The signature line starts at 62, just right of the 60-wide label, and runs 70 long, level with
  // the label's text.
  AddLine(summary, "lnSignature", false, 62, 17, 70);
}

}  // namespace zorv::cli
