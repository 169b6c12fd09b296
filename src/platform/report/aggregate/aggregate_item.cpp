// SPDX-License-Identifier: Apache-2.0

#include "report/aggregate/aggregate_item.h"

#include <optional>

#include "report/chart/chart.h"
#include "report/chart/chart_data.h"
#include "report/chart/chart_ops.h"
#include "report/crosstab/cross_tab.h"
#include "report/crosstab/cross_tab_grid.h"
#include "report/crosstab/cross_tab_matrix.h"
#include "report/dataview/data_pipeline.h"

namespace zorv {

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
  if (auto* crosstab = ObjectAs<TppCrossTab>(&component)) {
    impl_->Matrix.emplace(*crosstab);
    pipeline_ = crosstab->DataPipeline() != nullptr ? crosstab->DataPipeline() : band_pipeline;
    return;
  }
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

void TppAggregateItem::ReadWhole() {
  Clear();
  if (pipeline_ == nullptr) return;
  const bool was_open = pipeline_->Active();
  if (!was_open) pipeline_->Open();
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

TppCrossTabGrid TppAggregateItem::CrossTabGrid() const {
  if (!impl_->Matrix) return {};
  return BuildCrossTabGrid(*impl_->Matrix);
}

}  // namespace zorv
