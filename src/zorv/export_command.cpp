// zorv export: a stored report to a template file.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cli_commands.h"
#include "core/exception.h"
#include "report_store_io.h"
#include "store_connection.h"

namespace zorv::cli {

namespace {

struct TExportArgs {
  TStoreArgs Store;
  std::string Report;
  long long FolderId = 0;
  bool HasFolder = false;
  std::string Out;
  bool Binary = false;
};

// Written beside the target and renamed over it: a failed export leaves no partial file.
void WriteFileWhole(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception(Format("Cannot write %s", path.c_str()));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temp);
      throw Exception(Format("Cannot write %s", path.c_str()));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp);
    throw Exception(Format("Cannot write %s: %s", path.c_str(), ec.message().c_str()));
  }
}

int Export(const TExportArgs& args) {
  const std::string name = ArgToPlatform(args.Report, "The report name");
  TStoreConnection store(args.Store, false);
  store.RequireStore();
  const std::vector<TStoredItem> reports = ReadReports(store);
  std::vector<const TStoredItem*> matches;
  for (const TStoredItem& i : reports) {
    if (i.Name == name && (!args.HasFolder || i.FolderId == args.FolderId)) matches.push_back(&i);
  }
  const std::string where =
      args.HasFolder ? Format("folder %lld of the store", args.FolderId) : "the store";
  if (matches.empty()) {
    std::vector<std::string> names;
    for (const TStoredItem& i : reports) names.push_back(PlatformToUtf8(i.Name));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string nearest;
    for (const std::string& n : NearestNames(args.Report, names, 3)) {
      std::string folders;
      for (const TStoredItem& i : reports) {
        if (PlatformToUtf8(i.Name) == n) {
          folders += (folders.empty() ? "" : ", ") + std::to_string(i.FolderId);
        }
      }
      nearest += (nearest.empty() ? "'" : ", '") + n + "' (folder " + folders + ")";
    }
    throw Exception(
        Format("There is no report '%s' in %s in %s; ", args.Report.c_str(), where.c_str(),
               store.DisplayName().c_str()) +
        (nearest.empty() ? "the store holds no reports" : "the nearest names: " + nearest));
  }
  if (matches.size() > 1) {
    std::string folders;
    for (const TStoredItem* m : matches) {
      folders += (folders.empty() ? "" : ", ") + std::to_string(m->FolderId);
    }
    throw Exception(Format("There are %zu reports '%s' in %s, in folders %s: give --folder",
                           matches.size(), args.Report.c_str(), where.c_str(), folders.c_str()));
  }

  TppReport report(nullptr);
  report.SetName("rptReport");
  LoadReportFromStore(store, report, matches.front()->ItemId, name);
  WriteFileWhole(args.Out, report.Template().LayoutBytes(args.Binary ? TppFormatType::ftBinary
                                                                     : TppFormatType::ftASCII));
  std::printf("Exported '%s' (report %lld, folder %lld) to %s\n", args.Report.c_str(),
              matches.front()->ItemId, matches.front()->FolderId, args.Out.c_str());
  return 0;
}

}  // namespace

void AddExportCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand("export", "Write a stored report to a template file");
  auto args = std::make_shared<TExportArgs>();
  AddStoreOptions(*cmd, args->Store);
  cmd->add_option("--report", args->Report, "The report's name, as zorv list shows it")->required();
  auto* folder = cmd->add_option("--folder", args->FolderId,
                                 "The folder's key, when reports of that name are in several");
  cmd->add_option("--out", args->Out, "The template file to write")->required();
  cmd->add_flag("--binary", args->Binary, "Write the binary form (default: the text form)");
  cmd->callback([&action, args, folder] {
    args->HasFolder = folder->count() > 0;
    action = [args] { return Export(*args); };
  });
}

}  // namespace zorv::cli
