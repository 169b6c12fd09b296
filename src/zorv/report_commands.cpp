// SPDX-License-Identifier: Apache-2.0
// zorv preview, print, direct-print, design, layout and explore: the module's report commands
// on a stored report, run as an application runs them.
//
// Before the call the host checks what the module would pass over in silence (a report that
// is not there); after it, what the user would have seen (a message box, no window, no print)
// decides the exit status, since the exports return nothing to go by.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "gui_failure_box.h"
#include "number_options.h"
#include "option_defaults.h"
#include "out_format.h"
#include "page_output.h"
#include "print_progress_bar.h"
#include "report/devices/printer_device.h"
#include "report/report.h"
#include "report_host.h"
#include "report_lookup.h"
#include "store_connection.h"
#include "ui/form.h"
#include "window_options.h"
#include "zorv/manager_properties.h"

namespace zorv::cli {

namespace {

// Six commands, each registered as its own subcommand by AddReportCommands below; explore is the
// only one with no stored report behind it.
enum class TReportCommand { rcPreview, rcPrint, rcDirectPrint, rcDesign, rcLayout, rcExplore };

// Filled in by the CLI11 options that AddCommand adds. Options a command does not offer keep their
// defaults here, so Out and Png stay empty outside preview.
struct TReportArgs {
  TStoreArgs Store;
  std::string Report;
  long long FolderId = 0;
  // Set in the command's callback from whether --folder was given, so that an explicit folder key
  // of 0 can be told apart from no --folder at all.
  bool HasFolder = false;
  std::string Where;
  std::string Out;
  std::string OutFormat;
  std::string Png;
  std::string PngPrefix = "page";
  TCsvArgs Csv;
  std::string Printer;
  TWindowArgs Windows;
};

// N_ marks each verb for the message catalog; it fills the %s of whole-sentence formats such as
// "The %s of '%s' failed". The return after the switch is reached only for a value outside the
// enum.
const char* Verb(TReportCommand command) {
  switch (command) {
    case TReportCommand::rcPreview:
      return N_("preview");
    case TReportCommand::rcPrint:
      return N_("print");
    case TReportCommand::rcDirectPrint:
      return N_("direct print");
    case TReportCommand::rcDesign:
      return N_("design");
    case TReportCommand::rcLayout:
      return N_("layout");
    case TReportCommand::rcExplore:
      return N_("explore");
  }
  return N_("command");
}

// The window --grab pictures, for the commands that have one to show.
const char* GrabKind(TReportCommand command) {
  switch (command) {
    case TReportCommand::rcPreview:
      return kPreviewWindow;
    case TReportCommand::rcExplore:
      return kExplorerWindow;
    case TReportCommand::rcDesign:
    case TReportCommand::rcLayout:
      return kDesignerWindow;
    // Print and direct print show no window of their own, so nothing is pictured and no window is
    // expected after the call.
    default:
      return nullptr;
  }
}

// The printer a print goes to: the one asked for, else the one the report names, else the
// system's default. Checked when the report has loaded, so that a print with nowhere to go
// fails before anything is laid out, with a message that names the printer.
struct TPrinterChoice {
  std::string Asked;  // UTF-8, empty for none
  std::string Used;   // UTF-8, after the load

  // data is the TPrinterChoice registered through MakeMethod, and a sender that is not a report is
  // ignored. An asked printer is set on the report before the lookup, so it takes the place of the
  // report's own.
  static void OnLoaded(void* data, TObject* sender) {
    auto* self = static_cast<TPrinterChoice*>(data);
    auto* report = dynamic_cast<TppReport*>(sender);
    if (report == nullptr) return;
    if (!self->Asked.empty()) {
      report->PrinterSetup().SetPrinterName(ArgToPlatform(self->Asked, "The printer name"));
    }
    // Read back after any override, so it names the printer actually used; empty means the report
    // names none and the system has no default. Used stays empty when FindPrinter finds no match,
    // which the failure hint after the call relies on.
    const std::string name = PlatformToUtf8(report->PrinterSetup().PrinterName());
    self->Used = FindPrinter(name);
    if (self->Used.empty()) {
      // Shown in a box too: words a person at the window can act on, no command-line flag
      // (the terminal's last line adds that).
      throw EPrinterError(
          name.empty() ? std::string(N_("There is no default printer: set one up in the system's "
                                        "printer settings"))
                       : Format(N_("There is no printer '%s'"),
                                report->PrinterSetup().PrinterName().c_str()));
    }
  }
};

// Declared ahead so that RunReportCommand can wrap it.
int RunReportCommandShown(TReportCommand command, const TReportArgs& args);

// Any failure thrown out of the command is shown in a box through the window options, then
// rethrown for the caller to report. A failure the module has already shown comes back as return
// value 1 instead, so it gets no second box.
int RunReportCommand(TReportCommand command, const TReportArgs& args) {
  try {
    return RunReportCommandShown(command, args);
  } catch (...) {
    ShowFailureInBox(args.Windows, std::current_exception());
    throw;
  }
}

// The command itself; a failure that passes out of it has shown no box yet.
int RunReportCommandShown(TReportCommand command, const TReportArgs& args) {
  const bool explore = command == TReportCommand::rcExplore;
  const bool preview = command == TReportCommand::rcPreview;
  const bool print = command == TReportCommand::rcPrint || command == TReportCommand::rcDirectPrint;
  // Explore takes no report name. ArgToPlatform converts UTF-8 arguments to platform text and
  // raises an error naming the labelled argument when it cannot.
  const std::string name = explore ? std::string() : ArgToPlatform(args.Report, "The report name");
  const std::string where = ArgToPlatform(args.Where, "The condition");

  TStoreConnection store(args.Store, false);
  store.RequireStore();
  std::optional<TStoredItem> item;
  // The report is looked up before the module is loaded, because the module would pass over a
  // missing report in silence. Without --folder the lookup is given no folder and chooses one
  // itself.
  if (!explore) {
    item =
        FindStoredReport(store, args.Report,
                         args.HasFolder ? std::optional<long long>(args.FolderId) : std::nullopt);
  }
  // Built before the host, so a folder or prefix that cannot be used fails before the module
  // loads. Declared before the host, it is destroyed after it, and without Commit its temporary
  // files are removed then.
  std::optional<TPageOutput> pages;
  if (preview) {
    pages.emplace(args.Out, args.Png, args.PngPrefix, OutFormat(args.Out, args.OutFormat));
    pages->SetCsvOptions(args.Csv.ByteOrderMark, args.Csv.RawCells);
  }

  const bool to_files = !args.Out.empty() || !args.Png.empty();
  TReportHost host(TStoreConnection::kName, ArgToPlatform(store.DisplayName(), "The database"),
                   store.UserName(), store.Password(),
                   WindowDriver(args.Windows, to_files, GrabKind(command)));
  // The printer check is wired in only for the print commands. It lives on this stack frame, so it
  // stays alive for as long as the module can call back into it.
  TPrinterChoice printer{args.Printer, {}};
  if (print) {
    api::TManagerProperties(host.Manager())
        .SetOnLoadEnd_Preview(MakeMethod(&TPrinterChoice::OnLoaded, &printer));
  }
  // The path labels are registered before Install, so messages that name the temporary files show
  // the user's paths instead.
  if (pages) {
    for (const auto& [temporary, label] : pages->PathLabels()) {
      host.Driver().AddPathLabel(temporary, label);
    }
    pages->Install();
  }
  {
    // The bar draws only when stderr is a terminal and the run is not quiet, but it counts pages
    // either way. Its scope takes in the summary, so Pages() is read before the previous progress
    // handler is put back.
    TPrintProgressBar progress(isatty(STDERR_FILENO) == 1 && Verbosity() != TVerbosity::vQuiet);
    // Explore has no stored item, so it passes folder 0; the 64-bit key is narrowed to the
    // export's 32-bit parameter.
    const int32_t folder = item ? static_cast<int32_t>(item->FolderId) : 0;
    const api::TZorvApi& api = host.Api();
    // Exceptions the module raises come out of host.Call as host-side Exceptions, with relabelled
    // paths.
    host.Call([&] {
      switch (command) {
        case TReportCommand::rcPreview:
          api.PreviewReport(name.c_str(), folder, where.c_str());
          break;
        case TReportCommand::rcPrint:
          api.PrintReport(name.c_str(), folder, where.c_str());
          break;
        case TReportCommand::rcDirectPrint:
          api.DirectPrintReport(name.c_str(), folder, where.c_str());
          break;
        case TReportCommand::rcDesign:
          api.DesignReport(name.c_str(), folder, where.c_str());
          break;
        case TReportCommand::rcLayout:
          api.LayoutReport(name.c_str(), folder, where.c_str());
          break;
        case TReportCommand::rcExplore:
          api.ExploreReport();
          break;
      }
    });
    // Cleared so that the error or summary line below starts on a clean line.
    progress.Clear();
    // Each message below is one whole format, so that a catalog can word it.
    const char* verb = Verb(command);
    const char* report = args.Report.c_str();
    // The message boxes are on stderr already; the last line says what they mean.
    if (!host.Driver().Messages().empty()) {
      const std::string first = FirstMessage(host.Driver());
      // The --printer hint is added only when the load-time check found no printer and the first
      // message mentions a printer.
      const bool no_printer =
          print && printer.Used.empty() && first.find("printer") != std::string::npos;
      const std::string failed =
          explore ? Format(N_("The explorer failed: %s"), first.c_str())
                  : Format(N_("The %s of '%s' failed: %s"), verb, report, first.c_str());
      PrintError(no_printer ? Format(N_("%s (--printer NAME chooses a printer)"), failed.c_str())
                            : failed);
      return 1;
    }
    // A failed command can leave no message, but a manager object that no longer carries the
    // host's setup shows the module reset it.
    if (host.ManagerRebuilt()) {
      throw ECliError(
          explore
              ? std::string(N_("The explorer failed in the module, which reset its manager object"))
              : Format(N_("The %s of '%s' failed in the module, which reset its manager "
                          "object"),
                       verb, report));
    }
    // Preview expects the preview window, explore the explorer, design and layout the designer,
    // and print no window at all.
    const char* window = preview   ? kPreviewWindow
                         : explore ? kExplorerWindow
                         : print   ? nullptr
                                   : kDesignerWindow;
    if (window != nullptr && !host.Driver().WasShown(window)) {
      throw ECliError(explore ? std::string(N_("The explorer opened no window"))
                              : Format(N_("The %s of '%s' opened no window"), verb, report));
    }
    // PrintEnds counts the module's print-end events. Zero means the print was cancelled or never
    // started, so nothing was printed.
    if (print && host.PrintEnds() == 0) {
      throw ECliError(Format(N_("The %s of '%s' printed nothing"), verb, report));
    }

    // Pages are committed only here, after every check has passed. An earlier throw or return
    // leaves the destructor to delete them, so files from an earlier run survive.
    if (preview) {
      std::string files;
      if (pages->HasPages()) {
        // The files are joined with ", ", PDF first, in the order Commit returns them.
        for (const std::string& f : pages->Commit()) files += (files.empty() ? "" : ", ") + f;
      } else if (!args.Out.empty() || !args.Png.empty()) {
        throw ECliError(Format(N_("The %s of '%s' gave no pages"), verb, report));
      }
      // One whole sentence each way, so that each reads well translated.
      if (files.empty()) {
        // When the PDF goes to standard output, the summary goes elsewhere so it does not mix with
        // the PDF bytes. item is set here because preview is not explore.
        Summary(SummaryStream(pages->ToStandardOutput()),
                "Previewed '%s' (report %lld, folder %lld): %d page(s)\n", args.Report.c_str(),
                item->ItemId, item->FolderId, progress.Pages());
      } else {
        Summary(SummaryStream(pages->ToStandardOutput()),
                "Previewed '%s' (report %lld, folder %lld): %d page(s) to %s\n",
                args.Report.c_str(), item->ItemId, item->FolderId, progress.Pages(), files.c_str());
      }
    } else if (print) {
      // printer.Used was set by OnLoaded when the report loaded.
      Summary(stdout, "Printed '%s' (report %lld, folder %lld) on %s: %d page(s)\n",
              args.Report.c_str(), item->ItemId, item->FolderId, printer.Used.c_str(),
              progress.Pages());
    } else if (explore) {
      Summary(stdout, "The explorer opened over %s and closed\n", store.DisplayName().c_str());
    } else {
      // Verb tells design and layout apart in the one sentence they share.
      Summary(stdout, "Opened '%s' (report %lld, folder %lld) in the designer (%s) and closed it\n",
              args.Report.c_str(), item->ItemId, item->FolderId, Verb(command));
    }
  }
  return 0;
}

// The arguments are held in a shared_ptr that both the callback and the action capture, so they
// outlive this function. For explore, folder stays null because explore has no --folder option.
void AddCommand(CLI::App& app, TCommandAction& action, TReportCommand command, const char* name,
                const char* description) {
  auto* cmd = app.add_subcommand(name, description);
  auto args = std::make_shared<TReportArgs>();
  AddStoreOptions(*cmd, args->Store);
  AddWindowOptions(*cmd, args->Windows, GrabKind(command));
  CLI::Option* folder = nullptr;
  if (command != TReportCommand::rcExplore) {
    cmd->add_option("--report", args->Report, "The report's name, as zorv list shows it")
        ->required();
    folder = cmd->add_option("--folder", args->FolderId,
                             "The folder's key (default: the folder that holds the report, "
                             "when only one does)")
                 ->transform(FolderKey());
    cmd->add_option("--where", args->Where,
                    "An SQL condition the report's rows must meet as well, added to its "
                    "query's WHERE clause");
  }
  if (command == TReportCommand::rcPreview) {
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
  }
  if (command == TReportCommand::rcPrint || command == TReportCommand::rcDirectPrint) {
    auto* printer = cmd->add_option("--printer", args->Printer,
                                    "The CUPS printer (default: ZORV_PRINTER, else printer in "
                                    "the config file, else the report's own, else the "
                                    "system's default)");
    // Lets the printer come from a configured default, per its help text, when --printer is not
    // given.
    UseOptionDefault(*cmd, *printer, args->Printer, "printer");
  }
  // Runs after parsing, when this subcommand was chosen. It only stores the action, so the caller
  // runs the command later.
  cmd->callback([&action, args, folder, command] {
    args->HasFolder = folder != nullptr && folder->count() > 0;
    action = [args, command] { return RunReportCommand(command, *args); };
  });
}

}  // namespace

// All six subcommands write into one action slot; the chosen subcommand's callback sets it.
void AddReportCommands(CLI::App& app, TCommandAction& action) {
  AddCommand(app, action, TReportCommand::rcPreview, "preview",
             "Preview a stored report: in the preview window, or its pages to a PDF, HTML or "
             "PNG files, its rows to XLSX or CSV");
  AddCommand(app, action, TReportCommand::rcPrint, "print",
             "Print a stored report on a printer, through the print dialog when the report "
             "asks for one");
  AddCommand(app, action, TReportCommand::rcDirectPrint, "direct-print",
             "Print a stored report straight to a printer, with no dialog");
  AddCommand(app, action, TReportCommand::rcDesign, "design",
             "Open a stored report in the designer window (without a display it closes at "
             "once)");
  AddCommand(app, action, TReportCommand::rcLayout, "layout",
             "Open a stored report in the designer window for its layout only (without a "
             "display it closes at once)");
  AddCommand(app, action, TReportCommand::rcExplore, "explore",
             "Open the report explorer over the store (without a display it closes at once)");
}

}  // namespace zorv::cli
