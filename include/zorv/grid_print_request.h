// SPDX-License-Identifier: Apache-2.0
// TGridPrintRequest: what a host hands to ZorvUser_PrintDBGrid_A to print one of its data grids
// as a generated tabular report. Host memory, passed by address; the module reads it and may
// add entries to ColumnList, but neither keeps nor frees it or anything it points to.
#pragma once

#include <cstddef>

#include "core/method.h"

namespace zorv {

class TCustomDBGrid;
class TStrings;
class TFont;

// Members in this order, each pointer-sized (the method pointer two of them); the reserved
// slots are not read and keep the layout hosts were built against. Grid, ColumnList and the
// three fonts are required: a null one raises Exception naming it. An empty ColumnList prints
// every column of the grid, and the module fills it with their indexes.
struct TGridPrintRequest {
  void* Reserved0 = nullptr;       // not read
  TNotifyEvent OnPrintEnd;         // called with the report as sender after printing
  TCustomDBGrid* Grid = nullptr;   // its DataSource and Columns are read
  TStrings* ColumnList = nullptr;  // decimal grid column indexes (from 0) in print order
  void* Reserved1 = nullptr;       // not read
  TFont* ColumnFont = nullptr;     // headers and detail texts
  void* Reserved2 = nullptr;       // not read
  const char* Title = nullptr;     // platform text (GBK); null reads as empty
  TFont* TitleFont = nullptr;      // the title's colour, name, size and style
  const char* Summary = nullptr;   // platform text (GBK); null reads as empty
  TFont* SummaryFont = nullptr;    // the summary's colour, name, size and style
};

static_assert(offsetof(TGridPrintRequest, OnPrintEnd) == 1 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, Grid) == 3 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, ColumnList) == 4 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, ColumnFont) == 6 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, Title) == 8 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, TitleFont) == 9 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, Summary) == 10 * sizeof(void*));
static_assert(offsetof(TGridPrintRequest, SummaryFont) == 11 * sizeof(void*));
static_assert(sizeof(TGridPrintRequest) == 12 * sizeof(void*));

}  // namespace zorv
