// SPDX-License-Identifier: Apache-2.0
// The sample invoice: the seller's logo, one order's lines, its total in figures, in capital
// numerals with BigAmountZeroZip, digit by digit in the boxes of a printed form with
// BigAmountNoWord, and a QR code of the order's payment reference (its number and total).
#include <string>

#include "demo_store.h"
#include "render/text_metrics.h"
#include "report/band_kinds.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/query_data_view.h"
#include "report/db_bar_code.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/image.h"
#include "report/label.h"
#include "report/line.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv::cli {

using namespace demo;

namespace {

// The boxes: eight integer digits and two decimals. BigAmountNoWord puts two spaces before each
// full-width digit; the boxes are as wide as one digit with its gap in the font the digits are
// drawn in, measured, so that every digit sits in the middle of its box.
constexpr int kIntegerDigits = 8;
constexpr int kDecimalDigits = 2;
constexpr int kDigitFontSize = 12;
constexpr float kBoxLeft = 60;
constexpr const char* kUnits[] = {"千万", "百万", "拾万", "万", "仟", "佰", "拾", "元", "角", "分"};

struct TDigitPitch {
  float Box;    // one gap and one digit, in millimetres
  float Space;  // one blank
};

TDigitPitch MeasureDigitPitch() {
  render::TFontSpec font;
  font.Name = kDemoFontUtf8;
  font.Size = kDigitFontSize;
  const auto gapped = static_cast<float>(render::MeasureText(font, "  零").Width);
  const auto bare = static_cast<float>(render::MeasureText(font, "零").Width);
  return {gapped / 1000, (gapped - bare) / 2 / 1000};
}

void AddDigitBoxes(TppBand& band, float top) {
  constexpr int boxes = kIntegerDigits + kDecimalDigits;
  constexpr float unit_height = 5;
  constexpr float box_height = 8;
  const TDigitPitch pitch = MeasureDigitPitch();
  for (int i = 0; i < boxes; ++i) {
    const std::string name = "lblUnit" + std::to_string(i);
    TppLabel& unit = AddLabel(band, name.c_str(), kUnits[i],
                              kBoxLeft + pitch.Box * static_cast<float>(i), top, pitch.Box, 8);
    unit.SetAlignment(TAlignment::taCenter);
  }
  const float box_top = top + unit_height;
  AddLine(band, "lnBoxTop", false, kBoxLeft, box_top, pitch.Box * boxes);
  AddLine(band, "lnBoxBottom", false, kBoxLeft, box_top + box_height, pitch.Box * boxes);
  for (int i = 0; i <= boxes; ++i) {
    const std::string name = "lnBox" + std::to_string(i);
    AddLine(band, name.c_str(), true, kBoxLeft + pitch.Box * static_cast<float>(i), box_top,
            box_height);
  }
  // Each digit follows its gap: starting one blank left of the first box centres them.
  const std::string script = "Value := BigAmountNoWord(plInvoice['total'], " +
                             std::to_string(kIntegerDigits) + ", " +
                             std::to_string(kDecimalDigits) + ", 2);";
  AddVariable(band, "varDigits", script.c_str(), kBoxLeft - pitch.Space, box_top + 1.5f,
              pitch.Box * (boxes + 1), kDigitFontSize);
}

}  // namespace

void BuildInvoiceReport(TppReport& report) {
  StartA4Report(report, "Invoice");

  TdaQueryDataView& view = AddDataView(report, "dvInvoice", "plInvoice");
  view.SetDescription("Invoice lines");
  TdaSQL& sql = view.SQL();
  AddOrderLineTables(sql);
  TdaSQLTable& codes = sql.AddTable("order_codes", "p");
  codes.SetJoinTableAlias("o");
  codes.JoinFields().Add("order_no=order_no");
  sql.AddField("o", "order_no");
  sql.AddField("o", "order_date");
  sql.AddField("o", "total");
  sql.AddField("c", "name");
  sql.AddField("c", "city");
  sql.AddField("l", "line_no");
  sql.AddField("l", "product");
  sql.AddField("l", "qty");
  sql.AddField("l", "price");
  sql.AddField("l", "amount");
  sql.AddField("p", "pay_code");
  // The first order unless the host narrows it further.
  sql.AddCriteria("o", "order_no", TdaCriteriaOperator::coEqual, {"1001"});
  sql.AddOrder("l", "line_no");
  report.SetDataPipeline(&view.Pipeline());

  auto& title = AddBand<TppTitleBand>(report, "bndTitle", 34);
  AddLabel(title, "lblTitle", "发票 INVOICE", 0, 2, 180, 18, true)
      .SetAlignment(TAlignment::taCenter);
  auto* logo = new TppImage(&report);
  logo->SetName("imgLogo");
  logo->SetBand(&title);
  logo->SetLeft(0);
  logo->SetTop(0);
  logo->SetWidth(30);
  logo->SetHeight(12);
  logo->SetStretch(true);
  logo->Picture().SetData(DemoLogoPng());
  AddLabel(title, "lblOrder", "订单号 Order No.", 0, 16, 40);
  AddDBText(title, "txtOrder", view, "order_no", 42, 16, 30);
  AddLabel(title, "lblDate", "日期 Date", 100, 16, 30);
  AddDBText(title, "txtDate", view, "order_date", 132, 16, 48).SetDisplayFormat("yyyy-mm-dd");
  AddLabel(title, "lblCustomer", "客户 Customer", 0, 23, 40);
  AddDBText(title, "txtCustomer", view, "name", 42, 23, 80);
  AddDBText(title, "txtCity", view, "city", 132, 23, 48);

  static constexpr TLineColumn kColumns[] = {
      {"LineNo", "行 No.", "line_no", 0, 15},
      {"Product", "品名 Product", "product", 16, 84},
      {"Qty", "数量 Qty", "qty", 100, 20, true},
      {"Price", "单价 Price", "price", 122, 28, true, "#,##0.00"},
      {"Amount", "金额 Amount", "amount", 152, 28, true, "#,##0.00"},
  };
  AddLineBands(report, view, kColumns, 6, 0.5f);

  auto& summary = AddBand<TppSummaryBand>(report, "bndSummary", 57);
  AddLine(summary, "lnSummary", false, 0, 1, 180);
  AddLabel(summary, "lblTotal", "合计 Total", 100, 3, 40, 10, true);
  TppDBText& total = AddDBText(summary, "txtTotal", view, "total", 142, 3, 38);
  total.SetAlignment(TAlignment::taRightJustify);
  total.SetDisplayFormat("#,##0.00");
  AddLabel(summary, "lblWords", "人民币（大写） Amount in words", 0, 11, 58);
  AddVariable(summary, "varWords", "Value := BigAmountZeroZip(plInvoice['total']);", 60, 11, 120,
              12);
  AddLabel(summary, "lblBoxes", "金额 Amount", 0, 26, 58);
  AddDigitBoxes(summary, 20);
  auto* qr = new TppDBBarCode(&report);
  qr->SetName("barPayment");
  qr->SetBand(&summary);
  qr->SetBarCodeType(TppBarCodeType::bcQRCode);
  qr->SetDataPipeline(&view.Pipeline());
  qr->SetDataField("pay_code");
  qr->SetLeft(0);
  qr->SetTop(33);
  qr->SetWidth(22);
  qr->SetHeight(22);

  auto& footer = AddBand<TppFooterBand>(report, "bndFooter", 8);
  auto* page = new TppSystemVariable(&report);
  page->SetName("sysPage");
  page->SetBand(&footer);
  page->SetVarType(TppVarType::vtPageNoDesc);
  page->SetLeft(150);
  page->SetWidth(30);
  page->SetHeight(5);
}

}  // namespace zorv::cli
