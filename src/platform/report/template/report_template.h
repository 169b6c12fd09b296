// SPDX-License-Identifier: Apache-2.0
// TppReportTemplate: a report's layout as a template: saved to and loaded from files, streams
// and the report store, in the text form (ftASCII) or the binary one (ftBinary). Owned by its
// report (Report().Template()); the data module and code module it holds are the report's.
//
// Events (internal slots, notify-event shaped, the report as sender):
// - load-end: after every load, and also when reading a layout fails, just before the failure
//   passes on. A load that fails before reading (no such report in the store, a template
//   column of the wrong type, a file that cannot be opened) fires nothing.
// - save-start: when a save begins, its settings checked, before anything is written.
//
// Loading replaces the whole layout (as New, then what the template holds) and keeps the
// report's Name and Language as they were. A template that does not parse leaves the report
// as it was; one that parses but cannot be built (an unknown class or property, a bad value)
// leaves it empty, as after New: never half loaded. Loading detects the form by its magic
// header and sets Format to it (from the store: a memo column means text, a BLOB binary).
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/component.h"
#include "core/exception.h"
#include "core/export.h"
#include "core/method.h"
#include "report/method_names.h"
#include "report/report_types.h"
#include "report/template/template_database_settings.h"

namespace zorv {

class TppReport;
class TppTemplateStore;
class TdaDataModule;
class TraCodeModule;

// The report a load asked for is not in the store; the message names it.
ZORV_EXCEPTION_CLASS(ETemplateLoadError, EFilerError);

// A save would overwrite a report that another writer saved after this one was loaded. The
// message names the report and the time; Modified is that save's time (a TDateTime).
class ZORV_API ETemplateChangedError : public EFilerError {
 public:
  // message: what the user is shown; modified: the other save's time.
  ETemplateChangedError(std::string message, double modified)
      : EFilerError(std::move(message)), modified_(modified) {}
  ~ETemplateChangedError() override;
  // The other writer's save time, a TDateTime in local time as the store holds it.
  double Modified() const { return modified_; }

 private:
  double modified_;
};

// What a save to the store does with the row it would write: scRefuse refuses one that another
// writer saved since it was loaded here, scOverwrite writes over it, scNewName refuses any row
// of that name (a save under a new name never replaces another report).
enum class TppSaveConflict { scRefuse, scOverwrite, scNewName };

// A report's layout as a template: where it is kept and in which form, its loads and saves,
// and the events they fire. Owned by its report (TppReport::Template).
class ZORV_API TppReportTemplate : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  // Made by report, which owns it and watches the database settings' pipeline.
  explicit TppReportTemplate(TppReport& report);
  ~TppReportTemplate() override;

  // The report whose layout this is, and its data module and code module, which the template
  // holds: a load replaces their contents, a save writes them.
  TppReport& Report() const { return report_; }
  TdaDataModule& DataModule() const;
  TraCodeModule& CodeModule() const;

  // Where the template is kept in the report store; owned by the template.
  TppTemplateDatabaseSettings& DatabaseSettings() { return database_settings_; }
  const TppTemplateDatabaseSettings& DatabaseSettings() const { return database_settings_; }
  // The form saves write; default ftBinary. Every load sets it to the form it read; a save to
  // a memo column writes the text form whatever it says.
  TppFormatType Format() const { return format_; }
  void SetFormat(TppFormatType v) { format_ = v; }
  // Where Load and Save go: stFile (the default) to FileName, stDatabase to DatabaseSettings.
  TppSaveToType SaveTo() const { return save_to_; }
  void SetSaveTo(TppSaveToType v) { save_to_ = v; }
  // The file of LoadFromFile and SaveToFile, a UTF-8 path; empty (the default) makes them
  // raise EFilerError.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string v) { file_name_ = std::move(v); }

  // The load-end event: after every load, also when reading a layout fails (just before the
  // failure passes on), the report as sender. A load that fails before reading fires nothing.
  TNotifyEvent OnLoadEnd() const { return on_load_end_; }
  void SetOnLoadEnd(TNotifyEvent e) { on_load_end_ = e; }
  // The save-start event: when a save begins, its settings checked and nothing yet written,
  // the report as sender.
  TNotifyEvent OnSaveStart() const { return on_save_start_; }
  void SetOnSaveStart(TNotifyEvent e) { on_save_start_ = e; }

  // Names for method-pointer properties in templates; not owned, may be null (the default).
  const TppMethodNames* MethodNames() const { return method_names_; }
  void SetMethodNames(const TppMethodNames* names) { method_names_ = names; }

  // Empties the layout: bands and their components, data views, scripts, and the report's
  // layout settings back to their defaults (Name, Language, events stay).
  void New();

  // Through SaveTo.
  void Load();
  void Save();

  // FileName. A file that cannot be opened raises EFilerError naming it; a save writes a new
  // file beside it and renames it over, so a failed save leaves the old file as it was.
  void LoadFromFile();
  void SaveToFile();
  // The same with a stream or bytes. Input beyond kMaxTemplateBytes raises EReadError; a
  // stream that cannot be written raises EFilerError.
  void LoadFromStream(std::istream& in);
  void SaveToStream(std::ostream& out);
  void LoadFromBytes(std::string_view bytes);
  std::string SaveToBytes();

  // The report store through DatabaseSettings (see TppTemplateStore). Raise EFilerError when
  // the settings are incomplete, the pipeline cannot reach a store, or the template column is
  // neither memo nor BLOB; ETemplateLoadError when the store has no row named Name. Saving
  // updates that row, or inserts one with that name when there is none; a memo column is
  // always written in the text form.
  //
  // A load remembers the row's Modified time. A save over that same row (same name, same row
  // keys) whose Modified time has changed since, because another user or process saved it,
  // raises ETemplateChangedError and writes nothing, unless told scOverwrite. A save leaves
  // what it wrote uncommitted when the connection is in a transaction; CommitSaved makes it
  // permanent.
  void LoadFromDatabase();
  void SaveToDatabase(TppSaveConflict conflict = TppSaveConflict::scRefuse);
  // Commits what the last save to the store wrote (see TppTemplateStore::CommitWrites).
  void CommitSaved();

  // The layout in a form, with no event.
  std::string LayoutBytes(TppFormatType format) const;

  // Copies DatabaseSettings, Format, SaveTo and FileName (not the events).
  void Assign(const TPersistent& source) override;

 private:
  // Reads a layout in either form; format: what Format becomes (else the form detected).
  void ReadLayout(std::string_view bytes, std::optional<TppFormatType> format);
  TppTemplateStore& Store(const char* action) const;
  void FireLoadEnd();
  void FireSaveStart();

  TppReport& report_;
  TppTemplateDatabaseSettings database_settings_;
  TppFormatType format_ = TppFormatType::ftBinary;
  TppSaveToType save_to_ = TppSaveToType::stFile;
  std::string file_name_;
  TNotifyEvent on_load_end_;
  TNotifyEvent on_save_start_;
  const TppMethodNames* method_names_ = nullptr;
  // The row a load or save from the store last met, and its Modified time then.
  struct TStoreStamp {
    std::string Name;
    TppRowKeys Keys;
    std::optional<double> Modified;
  };
  std::optional<TStoreStamp> stamp_;
  // The store over the pipeline's data set, made by Store() for each use.
  mutable std::unique_ptr<TppTemplateStore> data_set_store_;
  // The size of the layout read last: a layout written again is about as long, and a string
  // of many megabytes reserved once is not copied each time it doubles.
  size_t read_size_ = 0;
};

}  // namespace zorv
