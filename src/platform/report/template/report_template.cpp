// SPDX-License-Identifier: Apache-2.0

#include "report/template/report_template.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "core/message_catalog.h"
#include "core/persistence.h"
#include "core/prop_helpers.h"
#include "report/dataview/data_pipeline.h"
#include "report/display_format.h"
#include "report/report.h"
#include "report/template/data_set_template_store.h"
#include "report/template/template_binary_format.h"
#include "report/template/template_file_text.h"
#include "report/template/template_reader.h"
#include "report/template/template_store.h"
#include "report/template/template_text_format.h"
#include "report/template/template_writer.h"

namespace zorv {

ZORV_IMPLEMENT_EXCEPTION(ETemplateLoadError);
ETemplateChangedError::~ETemplateChangedError() = default;

namespace {
using T = TppReportTemplate;
// Built once on first call; Format defaults to ftBinary and SaveTo to stFile, the same as the
// member initializers.
const std::vector<TPropInfo>& TemplateProps() {
  static const std::vector<TPropInfo> p{
      props::Sub<T, TppTemplateDatabaseSettings>("DatabaseSettings", &T::DatabaseSettings),
      props::String<T>("FileName", &T::FileName, &T::SetFileName),
      props::Enum<T, TppFormatType>("Format", FormatTypeNames(), &T::Format, &T::SetFormat,
                                    TppFormatType::ftBinary),
      props::Enum<T, TppSaveToType>("SaveTo", SaveToTypeNames(), &T::SaveTo, &T::SetSaveTo,
                                    TppSaveToType::stFile),
  };
  return p;
}

// Reads errno as it is now, so it must run before anything else that can change errno.
std::string SystemError() { return std::strerror(errno); }

// Reads at most one byte more than a template may hold, so a larger input is refused
// without being taken in.
std::string ReadCapped(std::istream& in, const std::string& what) {
  std::string bytes;
  char buf[65536];
  // The loop ends when a read reaches end of input; in.bad() then tells a failed read from a plain
  // end.
  while (in) {
    in.read(buf, sizeof buf);
    bytes.append(buf, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxTemplateBytes) {
      throw EReadError(
          zorv::Format(N_("%s is larger than %zu bytes"), what.c_str(), kMaxTemplateBytes));
    }
  }
  if (in.bad()) throw EReadError(zorv::Format(N_("Cannot read %s"), what.c_str()));
  return bytes;
}
}  // namespace

ZORV_IMPLEMENT_CLASS(TppReportTemplate, TPersistent, nullptr, &TemplateProps)

TppReportTemplate::TppReportTemplate(TppReport& report)
    : report_(report), database_settings_(&report) {}

TppReportTemplate::~TppReportTemplate() = default;

TdaDataModule& TppReportTemplate::DataModule() const { return report_.DataModule(); }
TraCodeModule& TppReportTemplate::CodeModule() const { return report_.CodeModule(); }

void TppReportTemplate::Assign(const TPersistent& source) {
  // Only a source of this class or a subclass has its properties copied here.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TPersistent::Assign(source);
}

void TppReportTemplate::FireLoadEnd() { CallNotify(on_load_end_, &report_); }
void TppReportTemplate::FireSaveStart() { CallNotify(on_save_start_, &report_); }

void TppReportTemplate::New() { report_.ResetLayout(); }

void TppReportTemplate::Load() {
  if (save_to_ == TppSaveToType::stDatabase) {
    LoadFromDatabase();
  } else {
    LoadFromFile();
  }
}

void TppReportTemplate::Save() {
  if (save_to_ == TppSaveToType::stDatabase) {
    SaveToDatabase();
  } else {
    SaveToFile();
  }
}

std::string TppReportTemplate::LayoutBytes(TppFormatType format) const {
  // Written straight from the objects into the one string.
  std::string bytes;
  // Reserves an eighth above the last size read: after reading 800000 bytes, 900000 are reserved.
  bytes.reserve(read_size_ + read_size_ / 8);
  const TppTemplateWriter writer(method_names_);
  if (format == TppFormatType::ftASCII) {
    TTemplateTextWriter text(bytes);
    writer.Write(report_, text);
  } else {
    TTemplateBinaryWriter binary(bytes);
    writer.Write(report_, binary);
  }
  return bytes;
}

void TppReportTemplate::ReadLayout(std::string_view bytes, std::optional<TppFormatType> format) {
  // Kept so that both the success and the failure paths can put the report's Language back after
  // ResetLayout and the reader.
  const TppLanguage language = report_.Language();
  // A text file saved as UTF-8 by an editor or zorv export reads as the GBK form it stands for.
  std::string from_utf8;
  if (HasUtf8Bom(bytes)) {
    try {
      // A conversion failure still fires load-end before passing on, like any failure while
      // reading a layout.
      from_utf8 = TemplateBytesFromFile(bytes);
    } catch (...) {
      FireLoadEnd();
      throw;
    }
    // bytes now views from_utf8, which must outlive every use of bytes below.
    bytes = from_utf8;
  }
  const bool binary = IsBinaryTemplate(bytes);
  read_size_ = bytes.size();
  // Set before parsing: the caller's format when given, else the detected form.
  format_ = format.value_or(binary ? TppFormatType::ftBinary : TppFormatType::ftASCII);
  auto parse = [&](TTemplateSink& sink) {
    if (binary) {
      ParseTemplateBinary(bytes, sink);
    } else {
      ParseTemplateText(bytes, sink);
    }
  };
  try {
    // The whole template is checked before the report is touched, then read again into it:
    // the objects are made as the second reading goes, with no tree of it all between.
    TTemplateCheckSink check;
    // The first pass only validates; a parse error thrown here reaches the outer catch with the
    // report untouched.
    parse(check);
    // From here the report is being rebuilt, so any failure must leave it empty rather than half
    // built.
    report_.ResetLayout();
    try {
      TppTemplateReader reader(method_names_);
      reader.Start(report_, report_);
      parse(reader);
      reader.Finish();
    } catch (...) {
      // Resets again so a failure partway through building leaves the layout as after New.
      report_.ResetLayout();
      throw;
    }
    report_.SetLanguage(language);
  } catch (...) {
    report_.SetLanguage(language);
    FireLoadEnd();
    throw;
  }
  FireLoadEnd();
}

void TppReportTemplate::LoadFromBytes(std::string_view bytes) { ReadLayout(bytes, {}); }

std::string TppReportTemplate::SaveToBytes() {
  FireSaveStart();
  return LayoutBytes(format_);
}

void TppReportTemplate::LoadFromStream(std::istream& in) {
  ReadLayout(ReadCapped(in, "The template stream"), {});
}

void TppReportTemplate::SaveToStream(std::ostream& out) {
  FireSaveStart();
  std::string bytes = LayoutBytes(format_);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw EFilerError(N_("Cannot write the template stream"));
}

void TppReportTemplate::LoadFromFile() {
  if (file_name_.empty()) throw EFilerError(N_("Cannot load a template: FileName is empty"));
  std::ifstream in(file_name_, std::ios::binary);
  if (!in) {
    throw EFilerError(zorv::Format(N_("Cannot open template file %s: %s"), file_name_.c_str(),
                                   SystemError().c_str()));
  }
  std::string bytes = ReadCapped(in, "Template file " + file_name_);
  // A file may hold the text form as UTF-8, behind a byte-order mark or not.
  TTemplateFileText text;
  try {
    text = ReadTemplateFileText(bytes);
  } catch (...) {
    FireLoadEnd();
    throw;
  }
  // Frees the raw file bytes before parsing, so only the decoded copy is held during the load.
  std::string().swap(bytes);
  // Format is left to detection from the decoded bytes.
  ReadLayout(text.Bytes, {});
}

void TppReportTemplate::SaveToFile() {
  if (file_name_.empty()) throw EFilerError(N_("Cannot save a template: FileName is empty"));
  FireSaveStart();
  std::string bytes = LayoutBytes(format_);
  // The temporary path is the target name plus ".saving" in the same directory, so the rename
  // stays on one file system.
  const std::string temp = file_name_ + ".saving";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // close is checked too, since buffered bytes are flushed there and a flush can fail.
    if (out) out.close();
    if (!out) {
      // Captured before remove, so the message reports the write's failure.
      std::string reason = SystemError();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw EFilerError(zorv::Format(N_("Cannot write template file %s: %s"), file_name_.c_str(),
                                     reason.c_str()));
    }
  }
  std::error_code ec;
  // On failure the temporary file is removed and the target is left as it was.
  std::filesystem::rename(temp, file_name_, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw EFilerError(zorv::Format(N_("Cannot write template file %s: %s"), file_name_.c_str(),
                                   ec.message().c_str()));
  }
}

TppTemplateStore& TppReportTemplate::Store(const char* action) const {
  const TppTemplateDatabaseSettings& s = database_settings_;
  // Settings are checked in this order and the first gap is named: with a pipeline set but
  // NameField empty, the message says DatabaseSettings.NameField.
  const char* missing = s.DataPipeline() == nullptr ? "DataPipeline"
                        : s.NameField().empty()     ? "NameField"
                        : s.TemplateField().empty() ? "TemplateField"
                        : s.Name().empty()          ? "Name"
                                                    : nullptr;
  if (missing != nullptr) {
    throw EFilerError(zorv::Format(N_("Cannot %s report %s: DatabaseSettings.%s is not set"),
                                   action, report_.Name().c_str(), missing));
  }
  // A pipeline's own store is preferred; only without one is a data-set store made over its data
  // set.
  TppTemplateStore* store = s.DataPipeline()->TemplateStore();
  if (store == nullptr) {
    TDataSet* data_set = s.DataPipeline()->DataSet();
    // Each such call replaces the previous data-set store; a pipeline with no data set leaves
    // null, which leads to the error below.
    data_set_store_ =
        data_set != nullptr ? std::make_unique<TppDataSetTemplateStore>(*data_set) : nullptr;
    store = data_set_store_.get();
  }
  if (store == nullptr) {
    throw EFilerError(zorv::Format(N_("Cannot %s report %s: pipeline %s does not reach a table"),
                                   action, s.Name().c_str(), s.DataPipeline()->Name().c_str()));
  }
  return *store;
}

namespace {
TppTemplateColumn CheckedColumn(TppTemplateStore& store, const TppTemplateDatabaseSettings& s) {
  TppTemplateColumn column = store.TemplateColumn(s.TemplateField());
  // Refused before any read or write: only memo and BLOB columns can hold a template.
  if (column.Kind == TppTemplateColumnKind::tckOther) {
    throw EFilerError(
        zorv::Format(N_("Template field %s is of type %s; a memo or BLOB column is needed"),
                     s.TemplateField().c_str(), column.TypeName.c_str()));
  }
  return column;
}
}  // namespace

void TppReportTemplate::LoadFromDatabase() {
  TppTemplateStore& store = Store("load");
  const TppTemplateDatabaseSettings& s = database_settings_;
  // Locate comes first, so a missing report raises ETemplateLoadError before the column type is
  // checked; neither failure fires load-end.
  if (!store.Locate(s.NameField(), s.Name(), s.RowKeys())) {
    throw ETemplateLoadError(
        zorv::Format(N_("Cannot load report %s: the report store has no report of "
                        "that name"),
                     s.Name().c_str()));
  }
  TppTemplateColumn column = CheckedColumn(store, s);
  std::string bytes = store.ReadTemplate(s.TemplateField());
  const std::optional<double> modified = store.ReadModified();
  // The column kind, not detection, sets Format: memo gives ftASCII, BLOB ftBinary.
  ReadLayout(bytes, column.Kind == TppTemplateColumnKind::tckMemo ? TppFormatType::ftASCII
                                                                  : TppFormatType::ftBinary);
  // Recorded only after a successful ReadLayout, so a failed load keeps the previous stamp.
  stamp_ = TStoreStamp{s.Name(), s.RowKeys(), modified};
}

namespace {
// Order-sensitive: the same keys listed in another order do not match.
bool SameKeys(const TppRowKeys& a, const TppRowKeys& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Field != b[i].Field || a[i].Value != b[i].Value) return false;
  }
  return true;
}
}  // namespace

void TppReportTemplate::SaveToDatabase(TppSaveConflict conflict) {
  TppTemplateStore& store = Store("save");
  const TppTemplateDatabaseSettings& s = database_settings_;
  // The column is checked before save-start fires, so a wrong column type raises without the
  // event.
  TppTemplateColumn column = CheckedColumn(store, s);
  FireSaveStart();
  const bool found = store.Locate(s.NameField(), s.Name(), s.RowKeys());
  if (found && conflict == TppSaveConflict::scNewName) {
    throw EFilerError(zorv::Format(
        N_("Cannot save report %s: a report of that name is already there; choose another name"),
        s.Name().c_str()));
  }
  // The conflict check applies only when the stamp is for this same name and keys; a save under
  // other settings, or before any load, skips it.
  if (found && conflict == TppSaveConflict::scRefuse && stamp_ && stamp_->Name == s.Name() &&
      SameKeys(stamp_->Keys, s.RowKeys())) {
    const std::optional<double> now = store.ReadModified();
    // A row with no Modified value is never a conflict, but a stamp without a time against a row
    // that now has one is, since nullopt differs from any value.
    if (now && now != stamp_->Modified) {
      throw ETemplateChangedError(
          zorv::Format(N_("Report %s was saved by another user at %s, after it was opened here"),
                       s.Name().c_str(), FormatDateTimeValue("yyyy-mm-dd hh:nn:ss", *now).c_str()),
          *now);
    }
  }
  // A memo column holds text: binary bytes would not survive its text conversion.
  std::string bytes =
      LayoutBytes(column.Kind == TppTemplateColumnKind::tckMemo ? TppFormatType::ftASCII : format_);
  TppTemplateWrite write;
  write.NameField = s.NameField();
  write.Name = s.Name();
  write.TemplateField = s.TemplateField();
  write.Bytes = bytes;
  write.Size = static_cast<long long>(bytes.size());
  write.Modified = std::chrono::system_clock::now();
  // Insert exactly when Locate found no row, so the store either updates the located row or adds a
  // new one.
  write.Insert = !found;
  write.Keys = &s.RowKeys();
  store.WriteTemplate(write);
  // Reads the time back from the store rather than keeping write.Modified, so the next save
  // compares against what the store actually holds.
  stamp_ = TStoreStamp{s.Name(), s.RowKeys(), store.ReadModified()};
}

// Goes through Store again, so it reaches the pipeline's current store or a fresh data-set store
// over its data set.
void TppReportTemplate::CommitSaved() { Store("save").CommitWrites(); }

}  // namespace zorv
