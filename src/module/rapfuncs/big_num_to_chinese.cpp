// SPDX-License-Identifier: Apache-2.0

#include <cstdint>
#include <cstring>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "rapfuncs/amount_digits.h"
#include "rapfuncs/rap_functions.h"

namespace zorv::rapfuncs {

ZORV_IMPLEMENT_CLASS(TmyBigNumToChinese, TraStringFunction, &CreateObjectOf<TmyBigNumToChinese>,
                     &NoProperties)

namespace {

// The unit table reaches 10^12: at most 13 integer digits (magnitudes below 10^13).
constexpr std::size_t kMaxNumberIntegerDigits = 13;

// The words are built as a list of characters, each a two-byte GBK code in one integer, so
// that inserting and deleting characters stays simple.
using TChar = std::uint16_t;
constexpr TChar Code(std::string_view ch) {
  return static_cast<TChar>((static_cast<unsigned char>(ch[0]) << 8) |
                            static_cast<unsigned char>(ch[1]));
}

class TCharList {
 public:
  void Prepend(TChar c) { chars_[--begin_] = c; }
  void InsertAt(std::size_t index, TChar c) {
    // Shift the first index characters one place to the front.
    --begin_;
    for (std::size_t i = 0; i < index; ++i) chars_[begin_ + i] = chars_[begin_ + i + 1];
    chars_[begin_ + index] = c;
  }
  void EraseAt(std::size_t index) {
    for (std::size_t i = index; i > 0; --i) chars_[begin_ + i] = chars_[begin_ + i - 1];
    ++begin_;
  }
  bool Contains(TChar c) const {
    for (std::size_t i = begin_; i < kRoom; ++i) {
      if (chars_[i] == c) return true;
    }
    return false;
  }
  // Index of the first place where a is followed by b, or Size().
  std::size_t FindPair(TChar a, TChar b) const {
    for (std::size_t i = 0; i + 1 < Size(); ++i) {
      if (At(i) == a && At(i + 1) == b) return i;
    }
    return Size();
  }
  TChar At(std::size_t i) const { return chars_[begin_ + i]; }
  std::size_t Size() const { return kRoom - begin_; }

 private:
  // 13 digits with a unit and a 万 each, and 亿.
  static constexpr std::size_t kRoom = 48;
  TChar chars_[kRoom];
  std::size_t begin_ = kRoom;
};

}  // namespace

void TmyBigNumToChinese::Execute(TraParamList& params) {
  long double number;
  params.GetParamValue(0, number);

  const TNumberText number_text(number);
  std::string_view s = number_text.Text();
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  const TDigitParts parts =
      SplitDigits(s, "BigNumber cannot write",
                  "the number must be below 10000000000000 (at most 13 integer digits), and 0 or "
                  "at least 0.0001 in size");
  if (parts.Integer.size() > kMaxNumberIntegerDigits) {
    throw Exception(Format(N_("BigNumber cannot write %s: the number must be below 10000000000000 "
                              "(at most 13 integer digits)"),
                           std::string(number_text.Text()).c_str()));
  }

  constexpr TChar kZeroC = Code(kZero);
  constexpr TChar kWanC = Code(kWan);
  constexpr TChar kYiC = Code(kYi);
  // Unit after a non-zero digit at position i (from 1 at the units digit); 0 for none.
  constexpr TChar kUnits[14] = {0,
                                0,
                                Code(kTen),
                                Code(kHundred),
                                Code(kThousand),
                                kWanC,
                                Code(kTen),
                                Code(kHundred),
                                Code(kThousand),
                                0,
                                Code(kTen),
                                Code(kHundred),
                                Code(kThousand),
                                kWanC};

  TCharList r;
  const std::size_t n = parts.Integer.size();
  for (std::size_t i = 1; i <= n; ++i) {
    const int d = DigitOf(parts.Integer[n - i]);
    if (d > 0) {
      // 10^5 to 10^7 add 万 while the words so far have none.
      if (i >= 6 && i <= 8 && !r.Contains(kWanC)) r.Prepend(kWanC);
      if (kUnits[i] != 0) r.Prepend(kUnits[i]);
    }
    r.Prepend(Code(kCapitalDigits[d]));
    if (i == 9) r.InsertAt(1, kYiC);
  }
  // A run of 零 reads as one.
  for (std::size_t i = r.FindPair(kZeroC, kZeroC); i < r.Size(); i = r.FindPair(kZeroC, kZeroC)) {
    r.EraseAt(i);
  }
  // No 零 at the end, unless it is the whole number.
  if (r.Size() > 1 && r.At(r.Size() - 1) == kZeroC) {
    // Erasing the last character: shift everything before it one place to the back.
    r.EraseAt(r.Size() - 1);
  }
  if (std::size_t i = r.FindPair(kZeroC, kYiC); i < r.Size()) r.EraseAt(i);

  char out[160];
  std::size_t len = 0;
  auto put = [&out, &len](TChar c) {
    out[len++] = static_cast<char>(c >> 8);
    out[len++] = static_cast<char>(c & 0xFF);
  };
  if (negative) put(Code(kMinus));
  for (std::size_t i = 0; i < r.Size(); ++i) put(r.At(i));
  if (!parts.Decimal.empty()) {
    put(Code(kPoint));
    for (char c : parts.Decimal) put(Code(kCapitalDigits[DigitOf(c)]));
  }
  params.SetParamValue(1, std::string_view(out, len));
}

}  // namespace zorv::rapfuncs
