// SPDX-License-Identifier: Apache-2.0
// zorv import: template files into the store, each as the report named after its file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/message_catalog.h"
#include "number_options.h"
#include "report/template/template_file_text.h"
#include "report_store_io.h"
#include "store_connection.h"

namespace zorv::cli {

namespace {

// Templates are a few hundred kilobytes at most; the cap keeps a wrong file from filling memory.
constexpr std::uintmax_t kMaxTemplateBytes = 64u << 20;

// rbItem.Name's length, in characters.
constexpr size_t kMaxReportNameLength = 60;

// The characters of UTF-8 text (its bytes that begin one).
size_t CharacterCount(const std::string& utf8) {
  size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

struct TImportArgs {
  TStoreArgs Store;
  long long FolderId = 0;
  std::vector<std::string> Files;
  bool Replace = false;
};

std::string ReadTemplateFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    throw ECliError(Format(N_("Cannot read %s: %s; check the file's name and folder"), path.c_str(),
                           ec.message().c_str()));
  }
  if (size > kMaxTemplateBytes) {
    throw ECliError(Format(N_("%s is %ju bytes, more than a template can be (%ju)"), path.c_str(),
                           size, kMaxTemplateBytes));
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    throw ECliError(Format(N_("Cannot read %s"), path.c_str()));
  }
  return bytes;
}

int Import(const TImportArgs& args) {
  // Every file is read and checked before the store is touched.
  struct TPending {
    std::string Path;
    std::string Name;  // platform text
    std::unique_ptr<TppReport> Report;
    TTemplateFileEncoding Encoding = TTemplateFileEncoding::Gbk;
  };
  std::vector<TPending> pending;
  std::set<std::string> names;
  for (const std::string& path : args.Files) {
    TPending p;
    p.Path = path;
    const std::string stem = std::filesystem::path(path).stem().string();
    if (stem.empty())
      throw ECliError(Format(N_("%s has no name to store the report by"), path.c_str()));
    p.Name = ArgToPlatform(stem, "The file name");
    // SQLite would keep a longer name that PostgreSQL refuses: a store must be able to move.
    if (const size_t length = CharacterCount(stem); length > kMaxReportNameLength) {
      throw ECliError(Format(N_("The report name '%s' (from %s) is %zu characters long; a report's "
                                "name has at most %zu"),
                             stem.c_str(), path.c_str(), length, kMaxReportNameLength));
    }
    if (!names.insert(p.Name).second) {
      throw ECliError(Format(N_("Two files would both become the report '%s'"), stem.c_str()));
    }
    p.Report = std::make_unique<TppReport>(nullptr);
    p.Report->SetName("rptReport");
    // A file that cannot be read says so itself, in UTF-8; only what the platform says of
    // the content is platform text.
    std::string file = ReadTemplateFile(path);
    try {
      // Converted first (a UTF-8 file to the GBK form), so that the file's bytes are gone
      // before the report's objects are built.
      const TTemplateFileText text = ReadTemplateFileText(std::move(file));
      p.Encoding = text.Encoding;
      p.Report->Template().LoadFromBytes(text.Bytes);
    } catch (const Exception& e) {
      throw ECliError(Format(N_("%s is not a report template: %s"), path.c_str(),
                             PlatformToUtf8(e.Message()).c_str()));
    }
    pending.push_back(std::move(p));
  }

  TStoreConnection store(args.Store, false);
  store.RequireStore();
  bool folder_found = false;
  for (const TStoredFolder& f : ReadFolders(store)) folder_found |= f.FolderId == args.FolderId;
  if (!folder_found) {
    throw ECliError(Format(N_("The store in %s has no folder %lld (zorv list shows the folders)"),
                           store.DisplayName().c_str(), args.FolderId));
  }
  // The names are checked and written under one lock: another import of the same name waits
  // for this one to end and then finds the name taken.
  TDatabase& db = store.Database();
  store.StartWrite();
  std::vector<long long> ids;
  try {
    store.LockReports();
    if (!args.Replace) {
      std::string taken;
      for (const TStoredItem& i : ReadReports(store)) {
        if (i.FolderId == args.FolderId && names.count(i.Name) != 0) {
          taken += (taken.empty() ? "'" : ", '") + PlatformToUtf8(i.Name) + "'";
        }
      }
      if (!taken.empty()) {
        throw ECliError(Format(N_("Folder %lld already has the report(s) %s; nothing was imported "
                                  "(--replace overwrites them)"),
                               args.FolderId, taken.c_str()));
      }
    }
    for (TPending& p : pending) {
      ids.push_back(SaveReportToStore(store, *p.Report, args.FolderId, p.Name));
    }
    db.Commit();
  } catch (...) {
    if (db.InTransaction()) db.Rollback();
    throw;
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    Summary(stdout, "Imported %s (read as %s) as '%s' (report %lld) into folder %lld\n",
            pending[i].Path.c_str(), TemplateFileEncodingName(pending[i].Encoding),
            PlatformToUtf8(pending[i].Name).c_str(), ids[i], args.FolderId);
  }
  return 0;
}

}  // namespace

void AddImportCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand(
      "import",
      "Store template files (text or binary form) in a folder, each as the report named after "
      "its file without the extension; all of them or, on any error, none");
  auto args = std::make_shared<TImportArgs>();
  AddStoreOptions(*cmd, args->Store);
  cmd->add_option("--folder", args->FolderId, "The folder's key (zorv list shows them)")
      ->transform(FolderKey())
      ->required();
  cmd->add_flag("--replace", args->Replace,
                "Overwrite reports of the same name in the folder (by default that is an error)");
  cmd->add_option("FILE", args->Files, "Template files")->required();
  cmd->callback([&action, args] { action = [args] { return Import(*args); }; });
}

}  // namespace zorv::cli
