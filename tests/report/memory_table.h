// SPDX-License-Identifier: Apache-2.0
// An in-memory table behind a pipeline, for testing what the report model does with the rows a
// pipeline hands it (the template store, the data dictionary) apart from any database.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/exception.h"
#include "report/dataview/data_pipeline.h"
#include "report/template/template_store.h"

namespace zorv::testing {

// Types runs parallel to Columns, and each row holds one value per column in column order. Nothing
// here checks that row widths match.
struct TMemoryTable {
  std::vector<std::string> Columns;
  std::vector<TppDataType> Types;
  std::vector<std::vector<TppFieldValue>> Rows;

  // Returns the index of the first column whose name SameText matches, or nullopt when there is
  // none.
  std::optional<size_t> Column(std::string_view name) const {
    for (size_t i = 0; i < Columns.size(); ++i) {
      if (SameText(Columns[i], name)) return i;
    }
    return std::nullopt;
  }
  void AddRow(std::vector<TppFieldValue> row) { Rows.push_back(std::move(row)); }
};

inline TppFieldValue Str(std::string s) { return {TppDataType::dtString, std::move(s)}; }
// Keeps the column's type but leaves the value empty, so ReadTemplate returns an empty string for
// it and ReadModified returns nullopt.
inline TppFieldValue Null(TppDataType type = TppDataType::dtString) { return {type, {}}; }

// All reads and updates act on row_, which is set by Locate or by an inserting write. If neither
// has set it, row_.value() throws std::bad_optional_access.
class TMemoryTemplateStore : public TppTemplateStore {
 public:
  explicit TMemoryTemplateStore(TMemoryTable& table) : table_(table) {}

  // Scans the rows linearly and matches the first row whose name text equals name exactly. The
  // keys are ignored, and a miss clears the current row.
  bool Locate(std::string_view name_field, std::string_view name,
              const TppRowKeys& /*keys*/) override {
    auto col = Require(name_field);
    for (size_t i = 0; i < table_.Rows.size(); ++i) {
      if (table_.Rows[i][col].AsText() == name) {
        row_ = i;
        return true;
      }
    }
    row_.reset();
    return false;
  }
  // Memo and BLOB columns map to their kinds. Every other type is reported as tckOther named
  // "INTEGER", whatever the type really is.
  TppTemplateColumn TemplateColumn(std::string_view field) override {
    switch (table_.Types[Require(field)]) {
      case TppDataType::dtMemo:
        return {TppTemplateColumnKind::tckMemo, "TEXT"};
      case TppDataType::dtBLOB:
        return {TppTemplateColumnKind::tckBlob, "BLOB"};
      default:
        return {TppTemplateColumnKind::tckOther, "INTEGER"};
    }
  }
  // A stored value that is not a string, such as a Null, reads as an empty template.
  std::string ReadTemplate(std::string_view field) override {
    const TppFieldValue& v = table_.Rows.at(row_.value())[Require(field)];
    const auto* s = std::get_if<std::string>(&v.Value);
    return s != nullptr ? *s : std::string();
  }
  // Counts every call. An insert appends a row of typed nulls carrying only the name and makes it
  // current. The template value keeps the column's own type. Size and Modified are written only
  // when the table has those columns, and Modified is stored as the raw tick count of the time
  // point.
  void WriteTemplate(const TppTemplateWrite& w) override {
    ++Writes;
    if (w.Insert) {
      std::vector<TppFieldValue> row;
      for (TppDataType t : table_.Types) row.push_back(Null(t));
      row[Require(w.NameField)] = Str(std::string(w.Name));
      table_.Rows.push_back(std::move(row));
      row_ = table_.Rows.size() - 1;
    }
    auto& row = table_.Rows.at(row_.value());
    auto col = Require(w.TemplateField);
    row[col] = {table_.Types[col], std::string(w.Bytes)};
    if (auto size = table_.Column("Size")) row[*size] = {TppDataType::dtInteger, w.Size};
    if (auto modified = table_.Column("Modified")) {
      row[*modified] = {TppDataType::dtDateTime,
                        static_cast<double>(w.Modified.time_since_epoch().count())};
    }
  }
  // Returns nullopt when the table has no Modified column or the current row's value there is not
  // a double.
  std::optional<double> ReadModified() override {
    auto modified = table_.Column("Modified");
    if (!modified) return std::nullopt;
    const auto* d = std::get_if<double>(&table_.Rows.at(row_.value())[*modified].Value);
    return d != nullptr ? std::optional<double>(*d) : std::nullopt;
  }
  // Only counts the call. Every write has already been applied to the table.
  void CommitWrites() override { ++Commits; }
  int Writes = 0;
  int Commits = 0;

 private:
  // Throws an Exception naming the field when the table has no such column.
  size_t Require(std::string_view field) const {
    if (auto c = table_.Column(field)) return *c;
    throw Exception("No column " + std::string(field));
  }
  TMemoryTable& table_;
  std::optional<size_t> row_;
};

// Its cursor row_ is separate from the store's row_. Open and Close only toggle a flag, so First
// and FieldValue work without Open. Reading past the last row throws std::out_of_range from at().
class TMemoryPipeline : public TppDataPipeline {
 public:
  TMemoryPipeline(TComponent* owner, TMemoryTable& table)
      : TppDataPipeline(owner), table_(table), store_(table) {}

  void Open() override { active_ = true; }
  void Close() override { active_ = false; }
  bool Active() const override { return active_; }
  void First() override { row_ = 0; }
  void Next() override { ++row_; }
  bool Eof() const override { return row_ >= table_.Rows.size(); }
  int FieldCount() const override { return static_cast<int>(table_.Columns.size()); }
  std::string FieldName(int index) const override {
    return table_.Columns.at(static_cast<size_t>(index));
  }
  TppFieldValue FieldValue(std::string_view field) const override {
    auto col = table_.Column(field);
    if (!col) throw Exception("Pipeline " + Name() + " has no field " + std::string(field));
    return table_.Rows.at(row_)[*col];
  }
  // Each call returns the same store, which shares the pipeline's table.
  TppTemplateStore* TemplateStore() override { return &store_; }
  TMemoryTemplateStore& Store() { return store_; }

 private:
  TMemoryTable& table_;
  TMemoryTemplateStore store_;
  size_t row_ = 0;
  bool active_ = false;
};

}  // namespace zorv::testing
