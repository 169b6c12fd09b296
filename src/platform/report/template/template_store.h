// SPDX-License-Identifier: Apache-2.0
// TppTemplateStore: how a template reaches the table that stores report layouts, one row per
// report. A pipeline over such a table hands one out (TppDataPipeline::TemplateStore); the
// template does the rest (choosing the format, the events, the errors).
//
// An implementation works on the pipeline's data set: Locate positions it, the reads and the
// write work on the located row. Names and text are platform text (GBK).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"

namespace zorv {

// The kind of the template column: a memo holds the text format, a BLOB the binary one.
enum class TppTemplateColumnKind { tckMemo, tckBlob, tckOther };

// What TemplateColumn tells of the template column.
struct ZORV_API TppTemplateColumn {
  TppTemplateColumnKind Kind = TppTemplateColumnKind::tckOther;  // tckOther: unfit for a template
  std::string TypeName;                                          // the column's type, for messages
};

// A further column the report's row must hold, beside its name: the explorer narrows a report
// to its folder and item kind, so that one name in two folders is two reports.
struct ZORV_API TppRowKey {
  std::string Field;    // the column
  long long Value = 0;  // the integer it must hold
};
// The row keys of a report, all of which its row must hold; empty: the name alone finds it.
using TppRowKeys = std::vector<TppRowKey>;

// A template to write: the row whose name_field holds Name is updated, or inserted with that
// name when Insert is set. Size and Modified go into the columns "Size" and "Modified" where
// the table has them. The views and Keys point into the caller's data, valid during
// WriteTemplate.
struct ZORV_API TppTemplateWrite {
  // The name column, and the report's name in it (platform text).
  std::string_view NameField;
  std::string_view Name;

  // The template column, and the template: text for a memo column, bytes for a BLOB.
  std::string_view TemplateField;
  std::string_view Bytes;

  long long Size = 0;                              // bytes of the template
  std::chrono::system_clock::time_point Modified;  // the save's time; written as local time
  bool Insert = false;                             // false: update the located row
  const TppRowKeys* Keys = nullptr;                // set on an inserted row too
};

// How a template reaches the table of report layouts (see TppReportTemplate::LoadFromDatabase).
// Locate positions the store on a report's row; the reads and the write work on that row.
// Names and text are platform text.
class ZORV_API TppTemplateStore {
 public:
  virtual ~TppTemplateStore() = default;
  // Positions on the row whose name_field equals name exactly and whose key columns hold their
  // values; false when there is none.
  virtual bool Locate(std::string_view name_field, std::string_view name,
                      const TppRowKeys& keys) = 0;
  // The template column's kind; raises Exception naming the column when there is none.
  virtual TppTemplateColumn TemplateColumn(std::string_view template_field) = 0;
  // The template of the located row: memo text or BLOB bytes; empty for null.
  virtual std::string ReadTemplate(std::string_view template_field) = 0;
  // Writes and posts; when it raises, nothing was written (the edit is cancelled).
  virtual void WriteTemplate(const TppTemplateWrite& write) = 0;
  // The located row's Modified column (a TDateTime), or nothing when the table has no such
  // column or the row holds null there. Another writer's save changes it.
  virtual std::optional<double> ReadModified() = 0;
  // Makes what was written permanent now: a connection in a transaction commits it and goes
  // on in a fresh one (commit and continue).
  virtual void CommitWrites() = 0;
};

}  // namespace zorv
