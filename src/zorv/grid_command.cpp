// SPDX-License-Identifier: Apache-2.0
// zorv grid: the rows of the user's query in a data grid, printed by the module as a generated
// tabular report into the preview, as an application prints one of its grids.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/font.h"
#include "core/message_catalog.h"
#include "core/strings.h"
#include "data/data_source.h"
#include "data/query.h"
#include "grid_store.h"
#include "out_format.h"
#include "page_output.h"
#include "print_progress_bar.h"
#include "report_host.h"
#include "store_connection.h"
#include "ui/db_grid.h"
#include "ui/form.h"
#include "window_options.h"
#include "zorv/grid_print_request.h"

namespace zorv::cli {

namespace {

// Store is the connection the grid's rows come from. StoreDb names a separate report store for the
// module and reuses Store's user and password.
struct TGridArgs {
  TStoreArgs Store;
  std::string StoreDb;  // --store: the report store the module works in, when not Store's
  std::string Sql;
  std::vector<std::string> Columns;
  std::vector<int> Widths;
  std::string Title;
  std::string Summary;
  std::string Out;
  std::string OutFormat;
  std::string Png;
  // With the default, the PNG pages are named page-1.png, page-2.png and so on.
  std::string PngPrefix = "page";
  TCsvArgs Csv;
  TWindowArgs Windows;
};

// A column as wide as its heading or its values need, at about 7 pixels a character: text by
// its declared size, other types by what their values usually take.
int DefaultWidth(const TField& field) {
  int chars = 10;
  switch (field.DataType()) {
    case TFieldType::ftString:
      chars = field.Size() > 0 ? field.Size() : 20;
      break;
    case TFieldType::ftMemo:
      chars = 30;
      break;
    case TFieldType::ftSmallint:
    case TFieldType::ftBoolean:
      chars = 6;
      break;
    case TFieldType::ftDateTime:
      chars = 19;
      break;
    default:
      break;
  }
  chars = std::max(chars, static_cast<int>(field.FieldName().size()));
  // Example: an ftString of Size 30 named "Customer" gives max(30, 8) = 30 and 30*7+8 = 218
  // pixels. A string of Size 0 uses 20, giving 148. A 50-character field name is clamped to 40,
  // giving 288. The smallest width is 4*7+8 = 36.
  return std::clamp(chars, 4, 40) * 7 + 8;
}

int Grid(const TGridArgs& args) {
  const std::string sql = ArgToPlatform(args.Sql, "The query");
  const std::string title = ArgToPlatform(args.Title, "The title");
  const std::string summary = ArgToPlatform(args.Summary, "The summary");

  TStoreConnection store(args.Store, false);
  // Only the database name differs from --db's login. An empty StoreDb passes null, so TGridStore
  // picks the data's own store or an in-memory one.
  const TStoreArgs store_args{args.StoreDb, args.Store.User, args.Store.Password};
  TGridStore module_store(store, args.StoreDb.empty() ? nullptr : &store_args);

  // The user's own query is what the grid shows; it runs as given.
  TQuery query(nullptr);
  // The query opens on the data connection's session name, so the rows come from --db whatever
  // store the module works in.
  query.SetDatabaseName(TStoreConnection::kName);
  query.SQL().Add(sql);
  query.Open();
  const int field_count = query.Fields().Count();
  // More widths than columns is an error. Fewer widths only print a warning, and the remaining
  // columns fall back to DefaultWidth. For example, 3 widths for 5 columns warns and names the
  // fields at indexes 3 and 4.
  if (static_cast<int>(args.Widths.size()) > field_count) {
    throw ECliError(Format(N_("--widths gives %zu widths, but the query has %d column(s)"),
                           args.Widths.size(), field_count));
  }
  if (!args.Widths.empty() && static_cast<int>(args.Widths.size()) < field_count) {
    std::string rest;
    for (int i = static_cast<int>(args.Widths.size()); i < field_count; ++i) {
      rest += (rest.empty() ? "" : ", ") + PlatformToUtf8(query.Fields().Fields(i).FieldName());
    }
    std::fprintf(stderr,
                 "zorv: --widths gives %zu width(s) for %d columns; these take a width from "
                 "their field's size: %s\n",
                 args.Widths.size(), field_count, rest.c_str());
  }
  // The query, source and grid are locals that live to the end of Grid, past the print call that
  // reads through them.
  TDataSource source(nullptr);
  source.SetDataSet(&query);
  TDBGrid grid(nullptr);
  grid.SetDataSource(&source);
  for (int i = 0; i < field_count; ++i) {
    const TField& field = query.Fields().Fields(i);
    // Each query field gets one grid column, in query order. The --columns indexes that pick and
    // reorder them go to the module separately, through request.ColumnList.
    TColumn* column = grid.Columns().Add();
    column->SetFieldName(field.FieldName());
    column->Title().SetCaption(field.FieldName());
    column->SetWidth(i < static_cast<int>(args.Widths.size()) ? args.Widths[static_cast<size_t>(i)]
                                                              : DefaultWidth(field));
  }
  TStringList columns;
  // Each --columns entry is converted to platform text and handed over as typed.
  for (const std::string& c : args.Columns) columns.Add(ArgToPlatform(c, "A column"));

  // The request holds pointers to these fonts and strings, so they must stay alive through
  // host.Call. The title is 16 pt bold, headings 10 pt and the summary 10 pt italic.
  TFont title_font;
  title_font.SetSize(16);
  title_font.SetStyle({TFontStyle::fsBold});
  TFont column_font;
  column_font.SetSize(10);
  TFont summary_font;
  summary_font.SetSize(10);
  summary_font.SetStyle({TFontStyle::fsItalic});

  // The format is taken from --out's extension, or from --format when the name has none.
  TPageOutput pages(args.Out, args.Png, args.PngPrefix, OutFormat(args.Out, args.OutFormat));
  pages.SetCsvOptions(args.Csv.ByteOrderMark, args.Csv.RawCells);
  // WindowDriver's second argument is true when --out or --png asks for files.
  TReportHost host(
      module_store.SessionName(), ArgToPlatform(store.DisplayName(), "The database"),
      module_store.UserName(), module_store.Password(),
      WindowDriver(args.Windows, !args.Out.empty() || !args.Png.empty(), kPreviewWindow));
  TGridPrintRequest request;
  request.OnPrintEnd = host.PrintEndHandler();
  request.Grid = &grid;
  request.ColumnList = &columns;
  request.ColumnFont = &column_font;
  request.Title = title.c_str();
  request.TitleFont = &title_font;
  request.Summary = summary.c_str();
  request.SummaryFont = &summary_font;
  // Each temporary path the pages go to is registered with the driver under its label before the
  // output is installed.
  for (const auto& [temporary, label] : pages.PathLabels()) {
    host.Driver().AddPathLabel(temporary, label);
  }
  pages.Install();

  // The bar draws only when stderr is a terminal and output is not quiet.
  TPrintProgressBar progress(isatty(STDERR_FILENO) == 1 && Verbosity() != TVerbosity::vQuiet);
  // Failures pass out of the export as exceptions, after its rollback.
  host.Call([&] { host.Api().PrintDBGrid_A(&request); });
  progress.Clear();
  // Messages left on the driver mean the module reported the failure itself rather than throwing.
  // Only the first is printed, and the exit code is 1.
  if (!host.Driver().Messages().empty()) {
    std::fprintf(stderr, "zorv: The grid print failed: %s\n", FirstMessage(host.Driver()).c_str());
    return 1;
  }
  // A print that returns without ever showing the preview window counts as a failure.
  if (!host.Driver().WasShown(kPreviewWindow))
    throw ECliError(N_("The grid print opened no preview"));
  std::string files;
  // Commit returns the written file names, joined with commas for the summary. No pages is an
  // error only when --out or --png asked for files; a preview-only run may have none.
  if (pages.HasPages()) {
    for (const std::string& f : pages.Commit()) files += (files.empty() ? "" : ", ") + f;
  } else if (!args.Out.empty() || !args.Png.empty()) {
    throw ECliError(N_("The grid print gave no pages"));
  }
  // The reported count is the number of --columns entries when any were given, else the query's
  // field count.
  const int printed = columns.Count() > 0 ? columns.Count() : field_count;
  if (files.empty()) {
    Summary(SummaryStream(pages.ToStandardOutput()), "Printed a grid of %d column(s): %d page(s)\n",
            printed, progress.Pages());
  } else {
    Summary(SummaryStream(pages.ToStandardOutput()),
            "Printed a grid of %d column(s): %d page(s) to %s\n", printed, progress.Pages(),
            files.c_str());
  }
  return 0;
}

}  // namespace

void AddGridCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand(
      "grid",
      "Print the rows of a query as a data grid: the module lays out a table report with a "
      "title, a heading per column and a summary, and previews it");
  auto args = std::make_shared<TGridArgs>();
  AddStoreOptions(*cmd, args->Store);
  AddWindowOptions(*cmd, args->Windows, kPreviewWindow);
  cmd->add_option("--sql", args->Sql, "The query whose rows the grid shows (one statement)")
      ->required();
  cmd->add_option("--columns", args->Columns,
                  "The grid columns to print, in print order, by their index in the query "
                  "(from 0), e.g. 2,0,1 (default: all, in query order)")
      ->delimiter(',');
  cmd->add_option("--widths", args->Widths,
                  "The grid columns' widths in pixels, in query order, e.g. 80,120,60; the "
                  "printed table keeps their proportions (default: from the fields' sizes)")
      ->delimiter(',');
  cmd->add_option("--store", args->StoreDb,
                  "The report store the module works in while it prints (default: the --db "
                  "database when it holds one, else a private one in memory: no tables are "
                  "made in the --db database)");
  cmd->add_option("--title", args->Title, "The title above the table");
  cmd->add_option("--summary", args->Summary, "The text below the table, on the right");
  cmd->add_option(
      "--out", args->Out,
      "Write the report to this file, in the format its extension names: .pdf (the pages), "
      ".xlsx or .csv (the printed rows), .html (the pages, for a browser); - for standard "
      "output");
  cmd->add_option("--format", args->OutFormat,
                  "The format of --out when its name has no extension: pdf, xlsx, csv or html");
  cmd->add_option("--png", args->Png,
                  "Write each page as a PNG file into this folder (created when missing)");
  cmd->add_option("--png-prefix", args->PngPrefix,
                  "Name the PNG pages PREFIX-1.png, PREFIX-2.png ... (default: page)");
  AddCsvOptions(*cmd, args->Csv);
  cmd->callback([&action, args] { action = [args] { return Grid(*args); }; });
}

}  // namespace zorv::cli
