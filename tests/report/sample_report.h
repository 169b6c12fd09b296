// SPDX-License-Identifier: Apache-2.0
// A report that uses every kind of object a template holds, for the round-trip tests.
#pragma once

#include "core/gbk.h"
#include "report/band_kinds.h"
#include "report/code_module.h"
#include "report/dataview/bde_pipeline.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"
#include "report/system_variable.h"
#include "report/variable.h"

namespace zorv::testing {

// Adds a query data view to the report's data module, names its pipeline plOrders and builds its
// SQL. The SQL left-outer-joins orders, aliased o, to customer on CustNo, with two fields, two
// criteria and one order. It returns the view so the caller can bind the pipeline.
inline TdaQueryDataView& AddOrdersView(TppReport& r) {
  auto* view = new TdaQueryDataView(&r.DataModule());
  view->SetName("dvOrders");
  view->SetDescription("Orders by customer");
  view->Pipeline().SetName("plOrders");
  view->Pipeline().SetUserName("Orders");
  TdaSQL& sql = view->SQL();
  sql.SetDatabaseName("store");
  sql.AddTable("customer");
  // Later calls name this table by its alias "o"; customer, added without an alias, is named by
  // its table name.
  TdaSQLTable& orders = sql.AddTable("orders", "o");
  orders.SetJoinTableAlias("customer");
  orders.SetJoinType(TdaJoinType::jtLeftOuter);
  orders.JoinFields().Add("CustNo=CustNo");
  // The alias is GBK, as are all the sample's Chinese texts, so the encoding tests have non-ASCII
  // bytes to convert.
  sql.AddField("customer", "Company").SetFieldAlias(Utf8ToGbk("公司"));
  sql.AddField("o", "Amount");
  // The quote in the value exercises quote doubling in the template text.
  sql.AddCriteria("customer", "State", TdaCriteriaOperator::coEqual, {"O'Brien"});
  // This criterion joins the one before it with OR.
  sql.AddCriteria("o", "Amount", TdaCriteriaOperator::coBetween, {"100", "200"})
      .SetConnective(TdaConnective::ccOr);
  sql.AddOrder("customer", "Company", true);
  return *view;
}

// Builds a report with a band of each kind and an object of each kind a template holds, most
// settings away from their defaults. Units are set first, so every length below is in millimetres.
inline void BuildSampleReport(TppReport& r) {
  r.SetUnits(TppUnitType::utMillimeters);
  r.SetUserName("Report");
  r.SetAutoStop(false);
  r.SetDeviceType("PDF");
  r.SetShowPrintDialog(false);
  r.PrinterSetup().SetPaperName("A3");
  r.PrinterSetup().SetOrientation(TppPrinterOrientation::poLandscape);
  r.PrinterSetup().SetMarginTop(12.5f);
  // The quotes in the printer name exercise string escaping.
  r.PrinterSetup().SetPrinterName("Office 'Laser'");
  TdaQueryDataView& view = AddOrdersView(r);
  r.SetDataPipeline(&view.Pipeline());

  auto* title = new TppTitleBand(&r);
  title->SetName("bndTitle");
  title->SetReport(&r);
  title->SetHeight(20);
  auto* caption = new TppLabel(&r);
  caption->SetName("lblTitle");
  caption->SetBand(title);
  // The caption mixes a quote, a newline and GBK bytes, which tests quoting and multi-byte text
  // together.
  caption->SetCaption(Utf8ToGbk("销售报表 'Q1'\n第一季度"));
  caption->Font().SetName(Utf8ToGbk("宋体"));
  caption->Font().SetSize(16);
  caption->Font().SetStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
  caption->SetAlignment(TAlignment::taCenter);
  caption->SetLeft(10);
  caption->SetTop(2.5f);
  caption->SetWidth(180);
  caption->SetHeight(8);

  auto* header = new TppHeaderBand(&r);
  header->SetName("bndHeader");
  header->SetReport(&r);
  header->SetHeight(10);
  auto* line = new TppLine(&r);
  line->SetName("lnHeader");
  line->SetBand(header);
  line->SetPosition(TppLinePosition::lpBottom);
  line->SetWeight(1.5f);
  line->Pen().SetColor(clRed);
  line->SetWidth(180);

  auto* detail = new TppDetailBand(&r);
  detail->SetName("bndDetail");
  detail->SetReport(&r);
  detail->SetHeight(6);
  detail->SetDataPipeline(&view.Pipeline());
  auto* company = new TppDBText(&r);
  company->SetName("txtCompany");
  company->SetBand(detail);
  company->SetDataPipeline(&view.Pipeline());
  company->SetDataField("Company");
  company->SetWidth(90);
  auto* total = new TppVariable(&r);
  total->SetName("varTotal");
  total->SetBand(detail);
  total->SetDataType(TppDataType::dtCurrency);
  total->SetDisplayFormat("#,0.00");
  total->SetLeft(100);
  total->SetCalcSource(Utf8ToGbk("// 合计\nValue := Value + plOrders['Amount'];"));

  auto* footer = new TppFooterBand(&r);
  footer->SetName("bndFooter");
  footer->SetReport(&r);
  auto* page = new TppSystemVariable(&r);
  page->SetName("sysPage");
  page->SetBand(footer);
  page->SetVarType(TppVarType::vtPageNoDesc);
  page->SetTransparent(true);

  auto* summary = new TppSummaryBand(&r);
  summary->SetName("bndSummary");
  summary->SetReport(&r);
  // The page style attaches like a band, which makes the six bands the template tests expect.
  auto* style = new TppPageStyle(&r);
  style->SetName("bndPageStyle");
  style->SetReport(&r);
}

}  // namespace zorv::testing
