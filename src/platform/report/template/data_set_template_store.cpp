// SPDX-License-Identifier: Apache-2.0

#include "report/template/data_set_template_store.h"

#include <ctime>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "data/data_set.h"
#include "data/date_time.h"
#include "data/field.h"

namespace zorv {

namespace {

// The platform's date-times are local wall-clock times.
TDateTime LocalDateTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // Integer division truncates toward zero, so a time before the epoch leaves a negative remainder
  // here.
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  int millis = static_cast<int>(ms % 1000);
  // Borrows a second: -1500 ms gives secs -1 and millis -500, which become secs -2 and millis 500,
  // still 1.5 s before the epoch.
  if (millis < 0) {
    millis += 1000;
    --secs;
  }
  std::tm tm{};
  // A time localtime_r cannot break down yields null and becomes EConvertError.
  if (localtime_r(&secs, &tm) == nullptr) {
    throw EConvertError(
        Format(N_("%lld is not a time the calendar can show"), static_cast<long long>(secs)));
  }
  // A leap second reads as the last second of its minute.
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec, millis);
}

}  // namespace

// Clears located_ only when it opens the data set, since a fresh open leaves no row chosen by
// Locate.
TDataSet& TppDataSetTemplateStore::OpenDataSet() {
  if (!data_set_.Active()) {
    located_ = false;
    data_set_.Open();
  }
  return data_set_;
}

// Goes through OpenDataSet, so merely asking for a field opens a closed data set; role only fills
// the message.
TField& TppDataSetTemplateStore::RequireField(std::string_view name, const char* role) {
  TField* f = OpenDataSet().FindField(name);
  if (f == nullptr) {
    throw EFilerError(Format(N_("The %s field %s is not a column of %s"), role,
                             std::string(name).c_str(), data_set_.Describe().c_str()));
  }
  return *f;
}

// True only when every key field is non-null and its integer form equals the wanted value; an
// empty list matches any row.
bool TppDataSetTemplateStore::KeysMatch(
    const std::vector<std::pair<TField*, long long>>& key_fields) {
  for (const auto& [field, value] : key_fields) {
    if (field->IsNull()) return false;
    try {
      if (field->AsLargeInt() != value) return false;
    } catch (const EConvertError&) {
      return false;
    }
  }
  return true;
}

void TppDataSetTemplateStore::RequireLocated(const char* action) const {
  // located_ alone is not enough: the data set may have been closed, or moved past its last row,
  // since Locate succeeded.
  if (!located_ || !data_set_.Active() || data_set_.Eof()) {
    throw EInvalidOperation(Format(N_("Cannot %s a template of %s: no report row is located"),
                                   action, data_set_.Describe().c_str()));
  }
}

bool TppDataSetTemplateStore::Locate(std::string_view name_field, std::string_view name,
                                     const TppRowKeys& keys) {
  // Read before RequireField, which would open a closed data set and hide that it had been closed.
  const bool was_open = data_set_.Active();
  TField& field = RequireField(name_field, "name");
  std::vector<std::pair<TField*, long long>> key_fields;
  for (const TppRowKey& key : keys)
    key_fields.emplace_back(&RequireField(key.Field, "key"), key.Value);
  TDataSet& ds = data_set_;
  // Cleared first so a search that reaches Eof leaves no row located.
  located_ = false;
  // Run again, not just rewound, unless just opened: a load reads what the store holds now,
  // whoever wrote it.
  if (was_open) ds.Refresh();
  for (; !ds.Eof(); ds.Next()) {
    if (field.IsNull()) continue;
    std::string text;
    try {
      text = field.AsString();
    } catch (const EConvertError&) {
      continue;  // text that has no GBK form cannot equal a GBK name
    }
    // The cursor stays on the matching row, which the read and write methods then use.
    if (text == name && KeysMatch(key_fields)) {
      located_ = true;
      return true;
    }
  }
  return false;
}

TppTemplateColumn TppDataSetTemplateStore::TemplateColumn(std::string_view template_field) {
  const TField& field = RequireField(template_field, "template");
  TppTemplateColumn column;
  column.TypeName = FieldTypeName(field.DataType());
  switch (field.DataType()) {
    case TFieldType::ftMemo:
      column.Kind = TppTemplateColumnKind::tckMemo;
      break;
    case TFieldType::ftBlob:
      column.Kind = TppTemplateColumnKind::tckBlob;
      break;
    default:
      column.Kind = TppTemplateColumnKind::tckOther;
      break;
  }
  return column;
}

std::string TppDataSetTemplateStore::ReadTemplate(std::string_view template_field) {
  const TField& field = RequireField(template_field, "template");
  RequireLocated("read");
  // A null template reads as an empty string; a BLOB is read as bytes, any other type as text.
  if (field.IsNull()) return {};
  return field.DataType() == TFieldType::ftBlob ? field.AsBlob() : field.AsString();
}

void TppDataSetTemplateStore::WriteTemplate(const TppTemplateWrite& write) {
  TField& name = RequireField(write.NameField, "name");
  TField& tmpl = RequireField(write.TemplateField, "template");
  TDataSet& ds = data_set_;
  // Optional columns found by exact name; when absent, their values are simply skipped.
  TField* size = ds.FindField("Size");
  TField* modified = ds.FindField("Modified");
  if (!write.Insert) RequireLocated("write");
  // One statement carries the whole row at Post; anything that fails before or during it
  // leaves the row as it was.
  PostRow(ds, write.Insert, [&] {
    // Only an insert sets the name and keys (Keys may be null); an update changes just the
    // template, Size and Modified.
    if (write.Insert) {
      name.SetAsString(write.Name);
      if (write.Keys != nullptr) {
        for (const TppRowKey& key : *write.Keys) {
          RequireField(key.Field, "key").SetAsLargeInt(key.Value);
        }
      }
    }
    if (tmpl.DataType() == TFieldType::ftBlob) {
      tmpl.SetAsBlob(write.Bytes);
    } else {
      tmpl.SetAsString(write.Bytes);
    }
    if (size != nullptr) size->SetAsLargeInt(write.Size);
    if (modified != nullptr) modified->SetAsDateTime(LocalDateTime(write.Modified));
  });
  // Reached only when PostRow returns, so ReadModified can then read back the row just written.
  located_ = true;  // an inserted row is the current one after Post
}

std::optional<double> TppDataSetTemplateStore::ReadModified() {
  RequireLocated("read");
  const TField* modified = data_set_.FindField("Modified");
  // nullopt both for a missing Modified column and for a null value.
  if (modified == nullptr || modified->IsNull()) return std::nullopt;
  return modified->AsDateTime();
}

void TppDataSetTemplateStore::CommitWrites() { zorv::CommitWrites(data_set_); }

}  // namespace zorv
