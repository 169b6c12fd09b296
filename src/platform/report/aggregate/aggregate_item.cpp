// SPDX-License-Identifier: Apache-2.0

#include "report/aggregate/aggregate_item.h"

#include <optional>
#include <unordered_map>

#include "report/aggregate/printable_text.h"
#include "report/chart/chart.h"
#include "report/chart/chart_data.h"
#include "report/chart/chart_ops.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_grid.h"
#include "report/crosstab/cross_tab_matrix.h"
#include "report/dataview/data_pipeline.h"
#include "report/display_format.h"

namespace zorv {

// The constructor sets exactly one of these: Matrix for a crosstab, Chart for anything else. Every
// other method decides between the two by testing Matrix.
struct TppAggregateItem::TImpl {
  std::optional<TppChartData> Chart;
  std::optional<TppCrossTabMatrix> Matrix;
};

bool TppAggregateItem::Handles(const TppComponent& component) {
  return component.InheritsFrom(TppChart::StaticClass()) ||
         component.InheritsFrom(TppCrossTab::StaticClass());
}

TppAggregateItem::TppAggregateItem(TppComponent& component, TppDataPipeline* band_pipeline)
    : component_(component), impl_(std::make_unique<TImpl>()) {
  // A crosstab's own pipeline comes before the band's. The matrix is emplaced before pipeline_ is
  // set, so if building the matrix raises, nothing else has been set.
  if (auto* crosstab = ObjectAs<TppCrossTab>(&component)) {
    impl_->Matrix.emplace(*crosstab);
    pipeline_ = crosstab->DataPipeline() != nullptr ? crosstab->DataPipeline() : band_pipeline;
    return;
  }
  // Anything that is not a crosstab is treated as a chart, since Handles admits only these two
  // kinds. Only a TppDBChart reads a pipeline; other charts keep pipeline_ null, so Take does
  // nothing for them.
  auto& chart = static_cast<TppChart&>(component);
  impl_->Chart.emplace(chart);
  if (chart.InheritsFrom(TppDBChart::StaticClass())) {
    pipeline_ = chart.SeriesPipeline() != nullptr ? chart.SeriesPipeline() : band_pipeline;
  }
}

TppAggregateItem::~TppAggregateItem() = default;

bool TppAggregateItem::IsCrossTab() const { return impl_->Matrix.has_value(); }

void TppAggregateItem::Take() {
  if (pipeline_ == nullptr) return;
  if (impl_->Matrix) {
    impl_->Matrix->Take(*pipeline_);
  } else {
    impl_->Chart->Take(*pipeline_);
  }
}

void TppAggregateItem::Clear() {
  if (impl_->Matrix) {
    impl_->Matrix->Clear();
  } else {
    impl_->Chart->Clear();
  }
}

// Clear runs before the null check, so even a chart with no pipeline forgets the rows it took
// earlier.
void TppAggregateItem::ReadWhole() {
  Clear();
  if (pipeline_ == nullptr) return;
  const bool was_open = pipeline_->Active();
  if (!was_open) pipeline_->Open();
  // TCloser closes the pipeline on every exit, including an exception from Take, but only when
  // this call opened it. A failing Close is swallowed because throwing from a destructor during
  // unwinding would terminate the program.
  struct TCloser {
    TppDataPipeline* Pipeline;
    bool Close;
    ~TCloser() {
      if (!Close) return;
      try {
        Pipeline->Close();
      } catch (...) {  // what failed before, if anything, is the one to report
      }
    }
  } closer{pipeline_, !was_open};
  for (pipeline_->First(); !pipeline_->Eof(); pipeline_->Next()) Take();
}

void TppAggregateItem::AppendChart(const render::TBox& box,
                                   std::vector<render::TDrawOp>& ops) const {
  if (!impl_->Chart) return;
  AppendChartOps(static_cast<const TppChart&>(component_), *impl_->Chart, box, ops);
}

// Builds one heading row and one heading column: row 0 holds the series titles and column 0 the
// labels, in Labels order. For example, 2 series over labels A, B, C give 4 rows of 3 columns.
TppCrossTabGrid TppAggregateItem::DataGrid() const {
  if (impl_->Matrix) return BuildCrossTabGrid(*impl_->Matrix);
  const auto& chart = static_cast<const TppChart&>(component_);
  const TppChartData& data = *impl_->Chart;
  TppCrossTabGrid g;
  g.HeaderRows = 1;
  g.HeadingColumns = 1;
  g.Columns = 1 + data.SeriesCount();
  g.ValueFormats.assign(1, chart.ValueFormat());
  const std::vector<std::string> labels = data.Labels();
  g.Rows.assign(1 + labels.size(),
                std::vector<TppCrossTabGridCell>(static_cast<size_t>(g.Columns)));
  for (auto& cell : g.Rows[0]) cell.Heading = true;
  // If a label appears twice, emplace keeps its first row, so points for that label all land in
  // that row.
  std::unordered_map<std::string, size_t> row_of;
  for (size_t i = 0; i < labels.size(); ++i) {
    row_of.emplace(labels[i], i + 1);
    g.Rows[i + 1][0].Text = labels[i];
    g.Rows[i + 1][0].Heading = true;
  }
  for (int s = 0; s < data.SeriesCount(); ++s) {
    const std::string& title = chart.Series(s).Title();
    // An untitled series is named by its place counted from 1, so the third is "Series 3". Titles
    // are platform text and are converted for printing.
    g.Rows[0][static_cast<size_t>(s) + 1].Text =
        title.empty() ? "Series " + std::to_string(s + 1) : PrintableUtf8(title);
    for (const TppChartPoint& p : data.Points(s)) {
      // If a series has several points with the same label, the last one processed overwrites the
      // earlier values in that cell.
      TppCrossTabGridCell& cell = g.Rows[row_of[p.Label]][static_cast<size_t>(s) + 1];
      cell.HasNumber = true;
      cell.Number = p.Value;
      cell.Value = 0;
      cell.Text = FormatFloat(chart.ValueFormat(), p.Value);
    }
  }
  return g;
}

}  // namespace zorv
