// SPDX-License-Identifier: Apache-2.0
// TParam and TParams: the named parameters of a query, bound as parameters of the
// statement (never pasted into its text).
//
// Parameters are values owned by their TParams. A parameter that was never given a value
// makes the query fail to open, naming it; Clear() gives it the value null.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "data/date_time.h"
#include "data/field_type.h"

namespace zorv {

// One named parameter and its value. Each setter binds it and sets DataType to its own type.
class ZORV_API TParam {
 public:
  // An unbound parameter of that name (as written after ':', ASCII).
  explicit TParam(std::string name) : name_(std::move(name)) {}

  // The name without the ':'.
  const std::string& Name() const { return name_; }
  // The type the last setter gave (SetAsInteger ftInteger, SetAsMemo ftMemo, ...); ftUnknown
  // until one is called. Clear keeps it.
  TFieldType DataType() const { return type_; }
  // Whether the parameter was given a value (null by Clear counts); a query with an unbound
  // parameter fails to open.
  bool Bound() const { return bound_; }
  // True for null: never set, or cleared.
  bool IsNull() const { return value_.IsNull(); }

  // Text is platform text (GBK); raises EConvertError when it is not valid GBK.
  void SetAsString(std::string_view value);
  void SetAsMemo(std::string_view value);
  void SetAsInteger(int value);
  void SetAsLargeInt(long long value);
  void SetAsFloat(double value);
  void SetAsBoolean(bool value);
  void SetAsDateTime(TDateTime value);
  void SetAsBlob(std::string_view bytes);
  // Binds the value null.
  void Clear();

  // The value as platform text: numbers in decimal, a date-time as ISO text, bytes as they are,
  // null as empty.
  std::string AsString() const;
  // The value as an integer: null gives 0, text is read as StrToInt64 reads it (raising
  // EConvertError when it is not an integer).
  long long AsLargeInt() const;

  // The value in the database's form (UTF-8 text).
  const TDbValue& Value() const { return value_; }
  // Copies other's value, type and binding; the name stays.
  void Assign(const TParam& other);

 private:
  std::string name_;
  TFieldType type_ = TFieldType::ftUnknown;
  bool bound_ = false;
  TDbValue value_;
};

// A query's parameters, in the order of their first use in its text; owned here.
class ZORV_API TParams {
 public:
  // The number of parameters; 0 for a statement without any.
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError naming the index when it is outside 0..Count()-1.
  TParam& Items(int index) const;
  // Names compare without regard to case.
  TParam* FindParam(std::string_view name) const;
  // Raises EDatabaseError naming the parameter when there is none.
  TParam& ParamByName(std::string_view name) const;

  // Replaces the list by these names, keeping the values of names that stay.
  void Rebuild(const std::vector<std::string>& names);

 private:
  std::vector<std::unique_ptr<TParam>> items_;
};

}  // namespace zorv
