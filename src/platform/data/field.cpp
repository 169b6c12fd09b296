// SPDX-License-Identifier: Apache-2.0

#include "data/field.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/object.h"
#include "data/data_set.h"
#include "data/database_error.h"

namespace zorv {

namespace {

// Tries 15 significant digits first, so 0.1 shows as "0.1". If that text parses back to a
// different double, it uses 17 digits, which always round-trips. 0.1+0.2 thus gives
// "0.30000000000000004".
std::string FloatText(double v) {
  std::string s = Format("%.15g", v);
  if (std::strtod(s.c_str(), nullptr) != v) s = Format("%.17g", v);
  return s;
}

// The same bytes in UTF-8 and GBK: most text read is plain ASCII, checked eight bytes at a time.
bool IsAsciiText(const std::string& s) {
  const char* p = s.data();
  size_t n = s.size();
  size_t i = 0;
  // memcpy avoids an unaligned read; any byte with its top bit set fails the whole word.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) return false;
  }
  // The last 0..7 bytes are checked one at a time.
  for (; i < n; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0x80) != 0) return false;
  }
  return true;
}

bool ParseFloat(const std::string& text, double& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  // Blanks are trimmed and a leading '+' is skipped, since from_chars rejects it. Empty or
  // all-blank text fails through the b < e test.
  if (b < e && *b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return b < e && r.ec == std::errc() && r.ptr == e;
}

}  // namespace

TField::TField(TDataSet& data_set, int index, std::string name, TFieldType type, int size,
               bool read_only)
    : data_set_(&data_set),
      index_(index),
      name_(std::move(name)),
      type_(type),
      size_(size),
      read_only_(read_only) {}

// Both read through the data set's current row. Writable goes through ValueToWrite, where the mode
// and read-only checks the header describes take place.
const TDbValue& TField::Value() const { return data_set_->CurrentValue(index_); }
TDbValue& TField::Writable() { return data_set_->ValueToWrite(*this); }

void TField::ConvertFailed(const char* what) const {
  std::string shown = AsString();
  // The shown value is cut to 64 bytes plus "..." so a long text or BLOB keeps the message short.
  if (shown.size() > 64) shown = shown.substr(0, 64) + "...";
  throw EConvertError(Format(N_("Field '%s' of %s: '%s' is not a valid %s"), name_.c_str(),
                             data_set_->Describe().c_str(), shown.c_str(), what));
}

bool TField::IsNull() const { return Value().IsNull(); }

std::string TField::AsString() const {
  const TDbValue& v = Value();
  switch (v.Kind) {
    case TValueKind::vkNull:
      return {};
    case TValueKind::vkInteger:
      // Booleans are held as integers 0 or 1.
      if (type_ == TFieldType::ftBoolean) return v.Int != 0 ? "True" : "False";
      return std::to_string(v.Int);
    case TValueKind::vkFloat:
      return FloatText(v.Float);
    case TValueKind::vkDateTime: {
      std::string iso = DateTimeToIso(v.Float);
      // ISO text is "YYYY-MM-DD HH:MM:SS[.mmm]": the first 10 characters are the date and from
      // index 11 on is the time.
      if (type_ == TFieldType::ftDate) return iso.substr(0, 10);
      if (type_ == TFieldType::ftTime) return iso.substr(11);
      return iso;
    }
    case TValueKind::vkText:
      // A BLOB column holding text gives its bytes as they are, without conversion.
      if (type_ == TFieldType::ftBlob) return v.Bytes;
      if (type_ == TFieldType::ftDate || type_ == TFieldType::ftTime ||
          type_ == TFieldType::ftDateTime) {
        // Dates kept as text show in one form whatever the engine or the writer made of them.
        try {
          // Example: "2024-05-01T08:30" shows as "2024-05-01 08:30:00".
          std::string iso = DateTimeToIso(IsoToDateTime(v.Bytes));
          if (type_ == TFieldType::ftDate) return iso.substr(0, 10);
          if (type_ == TFieldType::ftTime) return iso.substr(11);
          return iso;
        } catch (const EConvertError&) {
          // not a date after all: shown as it is
        }
      }
      // ASCII bytes mean the same in UTF-8 and GBK, so the conversion is skipped.
      if (IsAsciiText(v.Bytes)) return v.Bytes;
      try {
        return Utf8ToGbk(v.Bytes);
      } catch (const EConvertError& e) {
        // The converter's error is raised again with the field and data set named.
        throw EConvertError(Format(N_("Field '%s' of %s: %s"), name_.c_str(),
                                   data_set_->Describe().c_str(), e.Message().c_str()));
      }
    case TValueKind::vkBlob:
      return v.Bytes;
  }
  return {};
}

long long TField::AsLargeInt() const {
  const TDbValue& v = Value();
  switch (v.Kind) {
    case TValueKind::vkNull:
      return 0;
    case TValueKind::vkInteger:
      return v.Int;
    case TValueKind::vkFloat:
    case TValueKind::vkDateTime:
      // 9.2e18 is below the largest long long (about 9.22e18), so llround cannot overflow. NaN and
      // infinities are rejected. llround rounds half away from zero: 2.5 gives 3.
      if (!std::isfinite(v.Float) || std::fabs(v.Float) > 9.2e18) ConvertFailed("integer value");
      return std::llround(v.Float);
    case TValueKind::vkText: {
      long long out = 0;
      const char* b = v.Bytes.data();
      const char* e = b + v.Bytes.size();
      while (b < e && *b == ' ') ++b;
      while (e > b && e[-1] == ' ') --e;
      if (b < e && *b == '+') ++b;
      auto r = std::from_chars(b, e, out);
      // " +42 " reads as 42; "4.2" fails because parsing stops at the dot; empty text fails,
      // though null gives 0.
      if (b == e || r.ec != std::errc() || r.ptr != e) ConvertFailed("integer value");
      return out;
    }
    case TValueKind::vkBlob:
      ConvertFailed("integer value");
  }
  return 0;
}

int TField::AsInteger() const {
  long long v = AsLargeInt();
  // Read as 64 bits first, so "3000000000" raises here rather than wrapping.
  if (v < INT_MIN || v > INT_MAX) ConvertFailed("32-bit integer value");
  return static_cast<int>(v);
}

double TField::AsFloat() const {
  const TDbValue& v = Value();
  switch (v.Kind) {
    case TValueKind::vkNull:
      return 0;
    case TValueKind::vkInteger:
      return static_cast<double>(v.Int);
    case TValueKind::vkFloat:
    case TValueKind::vkDateTime:
      return v.Float;
    case TValueKind::vkText: {
      double out = 0;
      if (!ParseFloat(v.Bytes, out)) ConvertFailed("floating point value");
      return out;
    }
    case TValueKind::vkBlob:
      ConvertFailed("floating point value");
  }
  return 0;
}

bool TField::AsBoolean() const {
  const TDbValue& v = Value();
  switch (v.Kind) {
    case TValueKind::vkNull:
      return false;
    case TValueKind::vkInteger:
      return v.Int != 0;
    case TValueKind::vkFloat:
    case TValueKind::vkDateTime:
      return v.Float != 0;
    case TValueKind::vkText: {
      std::string u = UpperCase(v.Bytes);
      // UpperCase makes the match case-insensitive. Empty text is false, and other text such as
      // "2" raises.
      if (u == "T" || u == "TRUE" || u == "Y" || u == "YES" || u == "1") return true;
      if (u == "F" || u == "FALSE" || u == "N" || u == "NO" || u == "0" || u.empty()) {
        return false;
      }
      ConvertFailed("boolean value");
    }
    case TValueKind::vkBlob:
      ConvertFailed("boolean value");
  }
  return false;
}

TDateTime TField::AsDateTime() const {
  const TDbValue& v = Value();
  switch (v.Kind) {
    case TValueKind::vkNull:
      return 0;
    case TValueKind::vkInteger:
      // An integer is taken as a day count.
      return static_cast<double>(v.Int);
    case TValueKind::vkFloat:
    case TValueKind::vkDateTime:
      return v.Float;
    case TValueKind::vkText:
      try {
        return IsoToDateTime(v.Bytes);
      } catch (const EConvertError&) {
        // The parser's message is replaced by one naming the field and data set.
        ConvertFailed("date and time");
      }
    case TValueKind::vkBlob:
      ConvertFailed("date and time");
  }
  return 0;
}

std::string TField::AsBlob() const {
  const TDbValue& v = Value();
  if (v.Kind == TValueKind::vkBlob) return v.Bytes;
  return AsString();
}

void TField::SetAsString(std::string_view value) {
  // BLOB fields take the bytes unchanged, without GBK conversion.
  if (type_ == TFieldType::ftBlob) {
    SetAsBlob(value);
    return;
  }
  std::string utf8;  // converted before touching the row: bad text changes nothing
  try {
    utf8 = GbkToUtf8(value);
  } catch (const EConvertError& e) {
    throw EConvertError(Format(N_("Field '%s' of %s: %s"), name_.c_str(),
                               data_set_->Describe().c_str(), e.Message().c_str()));
  }
  TDbValue& v = Writable();
  v.Kind = TValueKind::vkText;
  // Int and Float are left as they were; Kind alone says which member holds the value.
  v.Bytes = std::move(utf8);
}

void TField::SetAsLargeInt(long long value) {
  TDbValue& v = Writable();
  // SetNull empties Bytes, keeping its capacity, so text from an earlier value does not linger
  // behind a number.
  v.SetNull();
  v.Kind = TValueKind::vkInteger;
  v.Int = value;
}

void TField::SetAsFloat(double value) {
  TDbValue& v = Writable();
  v.SetNull();
  v.Kind = TValueKind::vkFloat;
  v.Float = value;
}

// Held as 1 or 0; AsString shows "True" or "False" for an ftBoolean field.
void TField::SetAsBoolean(bool value) { SetAsLargeInt(value ? 1 : 0); }

void TField::SetAsDateTime(TDateTime value) {
  TDbValue& v = Writable();
  v.SetNull();
  v.Kind = TValueKind::vkDateTime;
  v.Float = value;
}

void TField::SetAsBlob(std::string_view bytes) {
  if (type_ != TFieldType::ftBlob && type_ != TFieldType::ftUnknown) {
    // SetAsString sends only ftBlob back to SetAsBlob, so the two never loop.
    SetAsString(bytes);  // memo and text fields hold platform text
    return;
  }
  TDbValue& v = Writable();
  v.Kind = TValueKind::vkBlob;
  v.Bytes = std::string(bytes);
}

void TField::Clear() { Writable().SetNull(); }

TField& TFields::Fields(int index) const {
  // Count() is 0 while closed, so any index raises then.
  if (index < 0 || index >= Count()) {
    throw EListError(
        Format(N_("%s: field index out of bounds (%d)"), data_set_->Describe().c_str(), index));
  }
  return *fields_[static_cast<size_t>(index)];
}

TField* TFields::FindField(std::string_view name) const {
  // An exact match wins before the case-insensitive pass. With columns "id" and "ID", "ID" finds
  // the second column even though the first also matches without regard to case.
  for (const auto& f : fields_) {
    if (f->FieldName() == name) return f.get();
  }
  for (const auto& f : fields_) {
    if (SameText(f->FieldName(), name)) return f.get();
  }
  return nullptr;
}

TField& TFields::FieldByName(std::string_view name) const {
  TField* f = FindField(name);
  if (f == nullptr) {
    throw EDatabaseError(Format(N_("%s: field '%.*s' not found"), data_set_->Describe().c_str(),
                                static_cast<int>(name.size()), name.data()));
  }
  return *f;
}

}  // namespace zorv
