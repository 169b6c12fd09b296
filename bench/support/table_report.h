// SPDX-License-Identifier: Apache-2.0
// A tabular report over a table of a SQLite file, built by hand as a host builds one: a query
// of the table's rows in id order, a pipeline over it, and the report on A4 with a header band
// of column captions and a detail band of texts bound to the columns' fields. Each benchmark
// styles the texts and adds bands, lines and groups of its own. Lengths are in micrometres;
// header-only.
#pragma once

#include <string>
#include <vector>

#include "data/data_source.h"
#include "data/query.h"
#include "report/band_kinds.h"
#include "report/dataview/bde_pipeline.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/report.h"

namespace zorv::bench {

struct TTableColumn {
  const char* Caption;
  const char* Field;
  render::TMicrons Left;  // of its caption and its text, within the band
  render::TMicrons Width;
};

// What MakeTableReport made; every object is owned by the owner given to it, or by the report.
struct TTableReport {
  TppReport* Report;
  TppBDEPipeline* Pipeline;
  TppHeaderBand* Header;
  TppDetailBand* Detail;
  std::vector<TppLabel*> Captions;  // in the header band, one a column
  std::vector<TppDBText*> Texts;    // in the detail band, one a column
};

inline TTableReport MakeTableReport(TComponent& owner, const std::string& database,
                                    const std::string& table,
                                    const std::vector<TTableColumn>& columns,
                                    render::TMicrons band_height) {
  auto* query = new TQuery(&owner);
  query->SetDatabaseName("sqlite:" + database);
  query->SQL().Add("select * from " + table + " order by id");
  auto* source = new TDataSource(&owner);
  source->SetDataSet(query);
  TTableReport made{};
  made.Pipeline = new TppBDEPipeline(&owner);
  made.Pipeline->SetName("plBench");
  made.Pipeline->SetDataSource(source);

  made.Report = new TppReport(&owner);
  made.Report->SetName("rptBench");
  made.Report->SetDataPipeline(made.Pipeline);
  made.Report->PrinterSetup().SetPaperName("A4");
  made.Header = new TppHeaderBand(made.Report);
  made.Header->SetReport(made.Report);
  made.Header->SetHeightMicrons(band_height);
  made.Detail = new TppDetailBand(made.Report);
  made.Detail->SetReport(made.Report);
  made.Detail->SetHeightMicrons(band_height);
  for (const TTableColumn& column : columns) {
    auto* caption = new TppLabel(made.Report);
    caption->SetCaption(column.Caption);
    caption->SetBand(made.Header);
    caption->SetLeftMicrons(column.Left);
    caption->SetWidthMicrons(column.Width);
    made.Captions.push_back(caption);
    auto* text = new TppDBText(made.Report);
    text->SetDataPipeline(made.Pipeline);
    text->SetDataField(column.Field);
    text->SetBand(made.Detail);
    text->SetLeftMicrons(column.Left);
    text->SetWidthMicrons(column.Width);
    made.Texts.push_back(text);
  }
  return made;
}

// Prints the report through a device ("PDF", "CSV", ...) into a file.
inline void PrintTo(TppReport& report, const char* device, const std::string& path) {
  report.SetDeviceType(device);
  report.SetOutputFileName(path);
  report.Print();
}

}  // namespace zorv::bench
