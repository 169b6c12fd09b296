// SPDX-License-Identifier: Apache-2.0
// zorv export: a stored report to a template file.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli_commands.h"
#include "cli_output.h"
#include "core/exception.h"
#include "number_options.h"
#include "output_file.h"
#include "report/template/template_file_text.h"
#include "report_lookup.h"
#include "report_store_io.h"
#include "store_connection.h"

namespace zorv::cli {

namespace {

// Filled by the parser through a shared pointer held by both the parse callback and the deferred
// action, so the values outlive AddExportCommand.
struct TExportArgs {
  TStoreArgs Store;
  std::string Report;
  long long FolderId = 0;
  // Tells "--folder 0" apart from no --folder at all. It is set in the parse callback from the
  // option's count, not from FolderId.
  bool HasFolder = false;
  std::string Out;
  bool Binary = false;
};

int Export(const TExportArgs& args) {
  const std::string name = ArgToPlatform(args.Report, "The report name");
  TStoreConnection store(args.Store, false);
  store.RequireStore();
  // Without --folder the lookup gets nullopt and the choice of folder is left to FindStoredReport.
  // With --folder, only that key is passed. FindStoredReport takes the report name as typed; the
  // platform form goes to LoadReportFromStore.
  const TStoredItem item = FindStoredReport(
      store, args.Report, args.HasFolder ? std::optional<long long>(args.FolderId) : std::nullopt);

  TppReport report(nullptr);
  report.SetName("rptReport");
  LoadReportFromStore(store, report, item.ItemId, name);
  // The text form goes out as UTF-8 behind a byte-order mark, readable in any editor; every
  // template load reads it back, as it reads the GBK form the store keeps.
  TOutputFile::WriteWhole(
      args.Out,
      args.Binary ? report.Template().LayoutBytes(TppFormatType::ftBinary)
                  : TemplateTextToUtf8File(report.Template().LayoutBytes(TppFormatType::ftASCII)));
  // SummaryStream is told whether the template went to standard output ("--out -"), so the summary
  // can be kept apart from the written bytes.
  Summary(SummaryStream(args.Out == "-"), "Exported '%s' (report %lld, folder %lld) to %s\n",
          args.Report.c_str(), item.ItemId, item.FolderId, args.Out.c_str());
  return 0;
}

}  // namespace

void AddExportCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand("export", "Write a stored report to a template file");
  auto args = std::make_shared<TExportArgs>();
  AddStoreOptions(*cmd, args->Store);
  cmd->add_option("--report", args->Report, "The report's name, as zorv list shows it")->required();
  auto* folder = cmd->add_option("--folder", args->FolderId,
                                 "The folder's key, when reports of that name are in several")
                     ->transform(FolderKey());
  cmd->add_option("--out", args->Out, "The template file to write (- for standard output)")
      ->required();
  cmd->add_flag("--binary", args->Binary,
                "Write the binary form (default: the text form, as UTF-8 with a byte-order mark)");
  // folder is captured so its count can be read once parsing is done. action is captured by
  // reference, so the TCommandAction passed in must outlive this callback.
  cmd->callback([&action, args, folder] {
    args->HasFolder = folder->count() > 0;
    // Parsing only records the work; the export runs when action is called.
    action = [args] { return Export(*args); };
  });
}

}  // namespace zorv::cli
