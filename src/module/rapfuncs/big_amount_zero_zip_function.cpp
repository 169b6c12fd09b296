// SPDX-License-Identifier: Apache-2.0

#include <cmath>
#include <cstring>

#include "rapfuncs/amount_digits.h"
#include "rapfuncs/rap_functions.h"

namespace zorv::rapfuncs {

ZORV_IMPLEMENT_CLASS(TmyBigAmountFunctionZeroZip, TraStringFunction,
                     &CreateObjectOf<TmyBigAmountFunctionZeroZip>, &NoProperties)

namespace {

// A text of two-byte characters built by putting pieces in front of it. Room for the longest
// integer part within the limits: 12 digits with at most three characters each.
class TFrontText {
 public:
  void Prepend(std::string_view piece) {
    begin_ -= piece.size();
    std::memcpy(buffer_ + begin_, piece.data(), piece.size());
  }
  bool StartsWith(std::string_view ch) const {
    return Size() >= 2 && std::memcmp(buffer_ + begin_, ch.data(), 2) == 0;
  }
  void DropFirst() { begin_ += 2; }
  std::size_t Size() const { return sizeof buffer_ - begin_; }
  const char* Data() const { return buffer_ + begin_; }

 private:
  char buffer_[96];
  std::size_t begin_ = sizeof buffer_;
};

bool SameChar(const char* at, std::string_view ch) { return std::memcmp(at, ch.data(), 2) == 0; }

}  // namespace

void TmyBigAmountFunctionZeroZip::Execute(TraParamList& params) {
  long double amount;
  params.GetParamValue(0, amount);

  const TNumberText text(std::fabs(amount));
  const TDigitParts parts =
      SplitDigits(text.Text(), "BigAmountZeroZip cannot write the amount", kAmountLimit);
  CheckAmountLimits("BigAmountZeroZip", text.Text(), parts);

  // Integer part from the units digit upwards. A skipped zero sets pending; the next piece
  // that is not already preceded by 零 (or a 元/万/亿 unit) writes the one 零 for the run.
  TFrontText r;
  bool pending = false;
  const std::size_t n = parts.Integer.size();
  for (std::size_t p = 0; p < n; ++p) {
    const int d = DigitOf(parts.Integer[n - 1 - p]);
    const std::string_view unit = kIntegerUnits[p];
    const bool group_unit = p == 0 || p == 4 || p == 8;  // 元, 万, 亿
    if (d == 0 && !group_unit) {
      pending = true;
      continue;
    }
    // A whole zero 万 group disappears in front of 亿.
    if (p == 8 && r.StartsWith(kWan)) r.DropFirst();
    if (d == 0) {
      if (pending && !r.StartsWith(kZero)) {
        r.Prepend(kZero);
        r.Prepend(unit);
        pending = false;
      } else {
        r.Prepend(unit);
      }
    } else {
      if (pending) {
        if (!r.StartsWith(kYuan) && !r.StartsWith(kWan) && !r.StartsWith(kYi) &&
            !r.StartsWith(kZero)) {
          r.Prepend(kZero);
        }
        pending = false;
      }
      r.Prepend(unit);
      r.Prepend(kCapitalDigits[d]);
    }
  }

  char out[128];
  std::size_t len = 0;
  auto put = [&out, &len](const char* bytes, std::size_t count) {
    std::memcpy(out + len, bytes, count);
    len += count;
  };
  // Zero after 万: 拾万, 佰万 or 仟万 gets a 零 when a 仟 follows it somewhere. 万 occurs at
  // most once (only the 10^4 position writes it), so one insertion at most.
  const char* s = r.Data();
  const std::size_t size = r.Size();
  std::size_t insert_at = size;  // none
  for (std::size_t i = 2; i < size; i += 2) {
    if (!SameChar(s + i, kWan)) continue;
    const char* before = s + i - 2;
    if (SameChar(before, kTen) || SameChar(before, kHundred) || SameChar(before, kThousand)) {
      for (std::size_t j = i + 2; j < size; j += 2) {
        if (SameChar(s + j, kThousand)) {
          insert_at = i + 2;
          break;
        }
      }
    }
    break;
  }
  if (insert_at < size) {
    put(s, insert_at);
    put(kZero.data(), 2);
    put(s + insert_at, size - insert_at);
  } else {
    put(s, size);
  }

  // Decimal part as BigAmount writes it.
  for (std::size_t q = 0; q < parts.Decimal.size(); ++q) {
    put(kCapitalDigits[DigitOf(parts.Decimal[q])].data(), 2);
    put(kDecimalUnits[q].data(), 2);
  }
  if (parts.Decimal.size() < 2) put(kZheng.data(), 2);
  params.SetParamValue(1, std::string_view(out, len));
}

}  // namespace zorv::rapfuncs
