// SPDX-License-Identifier: Apache-2.0
// TppAggregateItem: a chart or a crosstab as a print uses it: the rows it has taken so far
// (streamed: its memory grows with its labels or cells, never the rows) and how it draws.
//
// The page engine gives it each record its report walks on its pipeline (Take), empties it
// where its group starts (Clear), and has it draw where its band prints. A component whose
// pipeline the report does not walk reads that pipeline whole when it draws (ReadWhole).
// Not copyable; one per component and print.
#pragma once

#include <memory>
#include <vector>

#include "core/export.h"
#include "render/page.h"

namespace zorv {

class TppComponent;
class TppDataPipeline;
class TppGroup;
struct TppCrossTabGrid;

// A chart or a crosstab in one print: the rows it has taken and how it draws. Borrows the
// component and the pipeline.
class ZORV_API TppAggregateItem {
 public:
  // Whether the component is a chart or a crosstab.
  static bool Handles(const TppComponent& component);

  // band_pipeline (may be null) serves a component without a pipeline of its own. Raises
  // EInvalidOperation naming a crosstab whose definition cannot compute (no value, a
  // dimension without a field).
  TppAggregateItem(TppComponent& component, TppDataPipeline* band_pipeline);
  ~TppAggregateItem();
  TppAggregateItem(const TppAggregateItem&) = delete;
  TppAggregateItem& operator=(const TppAggregateItem&) = delete;

  // The component it serves, and whether that is a crosstab (else a chart).
  bool IsCrossTab() const;
  TppComponent& Component() const { return component_; }
  // The pipeline whose rows it takes, or null (a chart of typed-in values).
  TppDataPipeline* Pipeline() const { return pipeline_; }
  // The group whose start empties it (the group of the header or footer band it is in), or
  // null: it keeps every row of the print.
  const TppGroup* ResetGroup() const { return reset_group_; }
  void SetResetGroup(const TppGroup* group) { reset_group_ = group; }

  // Takes the pipeline's current record (nothing without a pipeline). Raises what the pipeline
  // raises for a missing field, EScriptError for a failing expression.
  void Take();
  // Forgets every row taken (a chart's typed-in points stay).
  void Clear();
  // Empties it and takes every record of its pipeline, opening it for the time when it is
  // closed (and closing it again after).
  void ReadWhole();

  // A chart's drawing in box.
  void AppendChart(const render::TBox& box, std::vector<render::TDrawOp>& ops) const;
  // A crosstab's table as it prints; for a chart, its data as a table: a heading row of the
  // series' titles, then a row per label with each series' value.
  TppCrossTabGrid DataGrid() const;

 private:
  struct TImpl;
  TppComponent& component_;
  TppDataPipeline* pipeline_ = nullptr;
  const TppGroup* reset_group_ = nullptr;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zorv
