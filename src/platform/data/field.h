// SPDX-License-Identifier: Apache-2.0
// TField and TFields: the columns of a data set's current row.
//
// Fields are values owned by their data set (not components); they exist while the data set
// is open and are freed when it closes. Text reads and writes as platform text (GBK); the
// database holds UTF-8. Reading a null gives the type's empty value (empty text, 0, false).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "data/date_time.h"
#include "data/field_type.h"

namespace zorv {

class TDataSet;

// One column of a data set's result, reading and writing that column of the current row.
class ZORV_API TField {
 public:
  // Made by the data set as it opens, for the column at index of its rows; name is platform
  // text (GBK), size as Size(), read_only as ReadOnly(). Hosts do not make fields.
  TField(TDataSet& data_set, int index, std::string name, TFieldType type, int size,
         bool read_only);

  // The data set that owns the field.
  TDataSet& DataSet() const { return *data_set_; }
  // The column's place in the row and in the data set's Fields, from 0.
  int Index() const { return index_; }
  // The column's name as the result gives it, platform text (GBK).
  const std::string& FieldName() const { return name_; }
  // The column's type, as the driver reads it from the result.
  TFieldType DataType() const { return type_; }
  // The declared length of an ftString field (VARCHAR(n)), else 0.
  int Size() const { return size_; }
  // True for ftMemo and ftBlob: long text or bytes, read whole with AsBlob or AsString.
  bool IsBlob() const { return type_ == TFieldType::ftMemo || type_ == TFieldType::ftBlob; }
  // A field that Post does not write: an expression, or a column of another name.
  bool ReadOnly() const { return read_only_; }

  // Whether the current row holds null here (also a new row's field not yet set). Raises
  // EDatabaseError when the data set is closed.
  bool IsNull() const;
  // Numbers in their shortest exact form, booleans as "True"/"False", dates as ISO text,
  // BLOBs as their bytes.
  std::string AsString() const;
  // Raise EConvertError naming the field when the value is not of the type or out of range.
  int AsInteger() const;
  long long AsLargeInt() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  // The bytes of a BLOB; the text of any other field.
  std::string AsBlob() const;

  // Setters need the data set in edit or insert mode and a field that is not read-only;
  // otherwise they raise EDatabaseError naming the data set and the field.
  void SetAsString(std::string_view value);
  void SetAsInteger(int value) { SetAsLargeInt(value); }
  void SetAsLargeInt(long long value);
  void SetAsFloat(double value);
  void SetAsBoolean(bool value);
  void SetAsDateTime(TDateTime value);
  void SetAsBlob(std::string_view bytes);
  void Clear();  // null

 private:
  const TDbValue& Value() const;
  TDbValue& Writable();
  [[noreturn]] void ConvertFailed(const char* what) const;

  TDataSet* data_set_;
  int index_;
  std::string name_;
  TFieldType type_;
  int size_;
  bool read_only_;
};

// A data set's fields in column order, owned here (freed by Clear or with the list).
class ZORV_API TFields {
 public:
  // An empty list for data_set's fields.
  explicit TFields(TDataSet& data_set) : data_set_(&data_set) {}
  // The number of fields; 0 while the data set is closed.
  int Count() const { return static_cast<int>(fields_.size()); }
  // Raises EListError naming the index when it is outside 0..Count()-1.
  TField& Fields(int index) const;
  // Names compare without regard to case.
  TField* FindField(std::string_view name) const;
  // Raises EDatabaseError naming the data set and the field when there is none.
  TField& FieldByName(std::string_view name) const;

  // For the data set as it opens and closes: Add appends a field, taking it over; Clear frees
  // every field, so pointers and references to them dangle.
  void Add(std::unique_ptr<TField> field) { fields_.push_back(std::move(field)); }
  void Clear() { fields_.clear(); }

 private:
  TDataSet* data_set_;
  std::vector<std::unique_ptr<TField>> fields_;
};

}  // namespace zorv
