// SPDX-License-Identifier: Apache-2.0

#include "gridreport/grid_layout.h"

#include <string>

#include "core/exception.h"
#include "core/font.h"
#include "core/message_catalog.h"
#include "core/strings.h"
#include "report/band_kinds.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/units.h"

namespace zorv::gridreport {

namespace {

// One millimetre in inches, as the single-precision factor has it.
constexpr double kMm = static_cast<double>(kMmToInch);

template <class T>
T& Require(T* member, const char* name) {
  if (member == nullptr) {
    throw Exception(Format(N_("The grid print request has no %s"), name));
  }
  return *member;
}

// Only these four travel from the host's fonts; charset and pitch stay as a new text has them.
void CopyFont(const TFont& from, TFont& to) {
  to.SetColor(from.Color());
  to.SetName(from.Name());
  to.SetSize(from.Size());
  to.SetStyle(from.Style());
}

std::string Text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

template <class TBand>
TBand* NewBand(TComponent& owner, TppReport& report) {
  auto* band = new TBand(&owner);
  band->SetReport(&report);
  return band;
}

TppLine* NewLine(TppReport& report, const std::string& name, TppLinePosition position, double left,
                 double height, double width = -1) {
  auto* line = new TppLine(&report);
  line->SetName(name);
  line->SetPosition(position);
  line->SetLeft(static_cast<float>(left));
  line->SetTop(0);
  line->SetHeight(static_cast<float>(height));
  if (width >= 0) line->SetWidth(static_cast<float>(width));
  return line;
}

}  // namespace

std::vector<const TColumn*> PrintedColumns(const TGridPrintRequest& request) {
  const TCustomDBGrid& grid = Require(request.Grid, "Grid");
  TStrings& list = Require(request.ColumnList, "ColumnList");
  Require(request.ColumnFont, "ColumnFont");
  Require(request.TitleFont, "TitleFont");
  Require(request.SummaryFont, "SummaryFont");

  if (list.Count() == 0) {
    for (int i = 0; i < grid.Columns().Count(); ++i) list.Add(std::to_string(i));
  }
  std::vector<const TColumn*> columns;
  columns.reserve(static_cast<size_t>(list.Count()));
  long long total = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const TColumn* column = grid.Columns().Items(StrToInt(list.Strings(i)));
    total += column->Width();
    columns.push_back(column);
  }
  // The scale is the table's width over this sum: with nothing to divide by, nothing is printed.
  if (total == 0) {
    throw Exception(Format(
        N_("Cannot print the grid: its %d printed column(s) are 0 pixels wide in all, so no table "
           "width can be shared among them"),
        list.Count()));
  }
  return columns;
}

std::unique_ptr<TppBDEPipeline> BuildGridLayout(TppReport& report, TComponent& band_owner,
                                                const TGridPrintRequest& request) {
  const std::vector<const TColumn*> columns = PrintedColumns(request);

  report.Template().New();
  TDataSource* source = request.Grid->DataSource();
  report.SetUnits(TppUnitType::utMillimeters);
  report.PrinterSetup().SetOrientation(TppPrinterOrientation::poPortrait);
  report.PrinterSetup().SetPaperName("A4");
  for (int b = report.BandCount() - 1; b >= 0; --b) delete report.Bands(b);

  auto pipeline = std::make_unique<TppBDEPipeline>(nullptr);
  pipeline->SetAutoCreateFields(false);
  pipeline->SetDataSource(source);

  // The title label is measured while still in inches, centred, then placed; its band is four
  // label heights tall.
  auto* title_band = NewBand<TppTitleBand>(band_owner, report);
  auto* title = new TppLabel(title_band);
  title->SetName("tb_lbl_Title");
  title->SetAutoSize(true);
  CopyFont(*request.TitleFont, title->Font());
  title->SetCaption(Text(request.Title));
  const double title_width = static_cast<double>(title->Width());
  title->SetLeft(static_cast<float>((kPageAreaWidthMm * kMm - title_width) / 2));
  const double title_height = static_cast<double>(title->Height());
  title->SetTop(static_cast<float>(2 * title_height));
  title->SetBand(title_band);
  title_band->SetHeight(4 * title->Height());

  auto* summary_band = NewBand<TppSummaryBand>(band_owner, report);
  auto* summary = new TppLabel(title_band);
  summary->SetName("tb_lbl_Summary");
  summary->SetAutoSize(true);
  CopyFont(*request.SummaryFont, summary->Font());
  summary->SetCaption(Text(request.Summary));
  summary->SetLeft(
      static_cast<float>(kPageAreaWidthMm * kMm - static_cast<double>(summary->Width())));
  summary->SetTop(summary->Height());
  summary->SetBand(summary_band);

  auto* header_band = NewBand<TppHeaderBand>(band_owner, report);
  header_band->SetHeight(10);
  auto* detail_band = NewBand<TppDetailBand>(band_owner, report);
  detail_band->SetHeight(10);
  NewBand<TppFooterBand>(band_owner, report);

  long long total_pixels = 0;
  for (const TColumn* c : columns) total_pixels += c->Width();
  // Inches per grid pixel, so that the printed columns together span the table's width.
  const double scale = (kTableWidthMm * kMm) / static_cast<double>(total_pixels);
  const double header_line_height = static_cast<double>(header_band->Height()) * kMm;
  const double detail_line_height = static_cast<double>(detail_band->Height()) * kMm;

  long long x = 0;  // pixels of the columns before this one
  for (size_t i = 0; i < columns.size(); ++i) {
    const TColumn& column = *columns[i];
    const std::string suffix = std::to_string(i);
    const double left = static_cast<double>(x) * scale;
    const double width = static_cast<double>(column.Width()) * scale;

    auto* heading = new TppLabel(title_band);
    heading->SetName("tb_lbl_Header" + suffix);
    CopyFont(*request.ColumnFont, heading->Font());
    heading->SetCaption(column.Title().Caption());
    heading->SetLeft(static_cast<float>(left));
    heading->SetTop(kMmToInch);
    heading->SetWidth(static_cast<float>(width));
    heading->SetBand(header_band);

    NewLine(report, "tb_line_headerL" + suffix, TppLinePosition::lpLeft, left, header_line_height)
        ->SetBand(header_band);

    auto* cell = new TppDBText(&report);
    cell->SetName("tb_dbtext_Detail" + suffix);
    CopyFont(*request.ColumnFont, cell->Font());
    cell->SetDataPipeline(pipeline.get());
    cell->SetDataField(column.FieldName());
    cell->SetLeft(static_cast<float>(left));
    cell->SetTop(kMmToInch);
    cell->SetWidth(static_cast<float>(width));
    cell->SetBand(detail_band);

    NewLine(report, "tb_line_detailL" + suffix, TppLinePosition::lpLeft, left, detail_line_height)
        ->SetBand(detail_band);

    x += column.Width();
  }

  // x is now the sum of every width: the closing lines stand at the table's right edge.
  const double right = static_cast<double>(x) * scale;
  // The right-hand lines draw along their left edge, placed at the table's width.
  NewLine(report, "tb_line_headerR1", TppLinePosition::lpLeft, right, header_line_height)
      ->SetBand(header_band);
  // The top lines are 1 high in the inches they are set in; they draw along their top edge.
  NewLine(report, "tb_line_headerT", TppLinePosition::lpTop, 0, 1, right)->SetBand(header_band);
  NewLine(report, "tb_line_detailR1", TppLinePosition::lpLeft, right, detail_line_height)
      ->SetBand(detail_band);
  NewLine(report, "tb_line_DetailT", TppLinePosition::lpTop, 0, 1, right)->SetBand(detail_band);
  NewLine(report, "tb_line_DetailB", TppLinePosition::lpBottom, 0, detail_line_height, right)
      ->SetBand(detail_band);

  NewBand<TppPageStyle>(band_owner, report);

  pipeline->SetOpenDataSource(true);
  detail_band->SetDataPipeline(pipeline.get());
  return pipeline;
}

}  // namespace zorv::gridreport
