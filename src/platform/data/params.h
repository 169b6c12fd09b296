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

class ZORV_API TParam {
 public:
  explicit TParam(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  TFieldType DataType() const { return type_; }
  bool Bound() const { return bound_; }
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
  void Clear();

  std::string AsString() const;
  long long AsLargeInt() const;

  // The value in the database's form (UTF-8 text).
  const TDbValue& Value() const { return value_; }
  void Assign(const TParam& other);

 private:
  std::string name_;
  TFieldType type_ = TFieldType::ftUnknown;
  bool bound_ = false;
  TDbValue value_;
};

class ZORV_API TParams {
 public:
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
