// SPDX-License-Identifier: Apache-2.0

#include "data/params.h"

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "data/database_error.h"
#include "data/driver.h"
#include "data/sql_scan.h"

namespace zorv {

void TParam::SetAsString(std::string_view value) {
  try {
    // The conversion runs before any member changes, so on bad text the parameter keeps its
    // earlier value, type and bound state.
    value_.Bytes = GbkToUtf8(value);
  } catch (const EConvertError& e) {
    throw EConvertError(Format("Parameter '%s': %s", name_.c_str(), e.Message().c_str()));
  }
  value_.Kind = TValueKind::vkText;
  type_ = TFieldType::ftString;
  bound_ = true;
}

void TParam::SetAsMemo(std::string_view value) {
  SetAsString(value);
  // Set after SetAsString, which marks the type ftString.
  type_ = TFieldType::ftMemo;
}

void TParam::SetAsInteger(int value) {
  SetAsLargeInt(value);
  // Overrides the ftLargeint that SetAsLargeInt set.
  type_ = TFieldType::ftInteger;
}

void TParam::SetAsLargeInt(long long value) {
  // SetNull empties Bytes so a previous text value does not linger.
  value_.SetNull();
  value_.Kind = TValueKind::vkInteger;
  value_.Int = value;
  type_ = TFieldType::ftLargeint;
  bound_ = true;
}

void TParam::SetAsFloat(double value) {
  value_.SetNull();
  value_.Kind = TValueKind::vkFloat;
  value_.Float = value;
  type_ = TFieldType::ftFloat;
  bound_ = true;
}

void TParam::SetAsBoolean(bool value) {
  SetAsLargeInt(value ? 1 : 0);
  type_ = TFieldType::ftBoolean;
}

void TParam::SetAsDateTime(TDateTime value) {
  value_.SetNull();
  value_.Kind = TValueKind::vkDateTime;
  value_.Float = value;
  type_ = TFieldType::ftDateTime;
  bound_ = true;
}

// The bytes are copied unconverted; Int and Float are left as they were, and Kind decides.
void TParam::SetAsBlob(std::string_view bytes) {
  value_.Kind = TValueKind::vkBlob;
  value_.Bytes = std::string(bytes);
  type_ = TFieldType::ftBlob;
  bound_ = true;
}

void TParam::Clear() {
  value_.SetNull();
  // A cleared parameter counts as bound, so PrepareSql sends a null instead of raising "no value";
  // the type is kept.
  bound_ = true;
}

std::string TParam::AsString() const {
  switch (value_.Kind) {
    case TValueKind::vkNull:
      return {};
    case TValueKind::vkInteger:
      return std::to_string(value_.Int);
    case TValueKind::vkFloat:
      // Only 15 digits, unlike a field's round-trip form: 0.1+0.2 shows as "0.3".
      return Format("%.15g", value_.Float);
    case TValueKind::vkDateTime:
      return DateTimeToIso(value_.Float);
    case TValueKind::vkText:
      return Utf8ToGbk(value_.Bytes);
    case TValueKind::vkBlob:
      return value_.Bytes;
  }
  return {};
}

long long TParam::AsLargeInt() const {
  switch (value_.Kind) {
    case TValueKind::vkInteger:
      return value_.Int;
    case TValueKind::vkNull:
      return 0;
    default:
      // Other kinds are parsed from AsString's text by StrToInt64, so its rules for bad text
      // apply.
      return StrToInt64(AsString());
  }
}

void TParam::Assign(const TParam& other) {
  // The name is not copied, so a parameter keeps its own spelling.
  type_ = other.type_;
  bound_ = other.bound_;
  value_ = other.value_;
}

TParam& TParams::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError(Format(N_("Parameter index out of bounds (%d)"), index));
  }
  return *items_[static_cast<size_t>(index)];
}

TParam* TParams::FindParam(std::string_view name) const {
  for (const auto& p : items_) {
    // Names compare without regard to case; the first match wins.
    if (SameText(p->Name(), name)) return p.get();
  }
  return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) const {
  TParam* p = FindParam(name);
  if (p == nullptr) {
    throw EDatabaseError(
        Format(N_("Parameter '%.*s' not found"), static_cast<int>(name.size()), name.data()));
  }
  return *p;
}

void TParams::Rebuild(const std::vector<std::string>& names) {
  // The new list is built aside and swapped in at the end, so FindParam still searches the old
  // list while values carry over. A name listed twice gets the old value in both places.
  std::vector<std::unique_ptr<TParam>> items;
  for (const std::string& n : names) {
    auto p = std::make_unique<TParam>(n);
    if (TParam* old = FindParam(n)) p->Assign(*old);
    items.push_back(std::move(p));
  }
  items_ = std::move(items);
}

std::string PrepareSql(std::string_view sql, const TParams* params, const TDriverConnection& driver,
                       std::vector<TDbValue>& values, const std::string& who) {
  // The SQL is converted to UTF-8 before scanning. Placeholders are numbered by the driver and the
  // names are collected in the same order, so values[i] matches the i-th placeholder.
  std::string utf8 = GbkToUtf8(sql);
  std::vector<TSqlParamRef> refs = FindSqlParams(utf8);
  std::vector<std::string> names;
  std::string out = ReplaceSqlParams(
      utf8, refs, [&](int n) { return driver.Placeholder(n); }, names);
  // A reused vector holds only this statement's values.
  values.clear();
  for (const std::string& name : names) {
    // Names came from UTF-8 text but hold only ASCII letters, digits and '_'.
    TParam* p = params != nullptr ? params->FindParam(name) : nullptr;
    if (p == nullptr) {
      throw EDatabaseError(Format(N_("%s: parameter '%s' not found"), who.c_str(), name.c_str()));
    }
    // A parameter that was never set raises; Clear counts as set.
    if (!p->Bound()) {
      throw EDatabaseError(
          Format(N_("%s: no value for parameter '%s'"), who.c_str(), name.c_str()));
    }
    // The value is copied, so later changes to the parameter do not reach the values already
    // prepared.
    values.push_back(p->Value());
  }
  return out;
}

}  // namespace zorv
