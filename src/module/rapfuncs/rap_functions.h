// SPDX-License-Identifier: Apache-2.0
// The six report-language functions the module adds: capital amounts in three forms, Chinese
// number words, trimming and rounding. Each class is stateless; its declaration text is what
// Signature returns, character for character. Texts are GBK.
#pragma once

#include <string_view>

#include "script/system_function.h"

namespace zorv::rapfuncs {

// Capital amount with a unit after every digit: 100 -> 壹佰零拾零元整. Sign dropped.
class TmyBigAmountFunction : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() {
    return "function BigAmount(const fAmount: extended): string;";
  }
  void Execute(TraParamList& params) override;
};

// Capital amount with zeros compressed: 100 -> 壹佰元整, 1001 -> 壹仟零壹元整. Sign dropped.
class TmyBigAmountFunctionZeroZip : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() {
    return "function BigAmountZeroZip(const fAmount: extended): string;";
  }
  void Execute(TraParamList& params) override;
};

// Capital digits without units at fixed positions, for the digit boxes of printed forms.
class TmyBigAmountFunctionNoWord : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() {
    return "function BigAmountNoWord(const fAmount: extended; iNum, iDec, iSpace: Integer): "
           "string;";
  }
  void Execute(TraParamList& params) override;
};

// Removes bytes 0..32 from both ends of a text.
class TmyTrimFunction : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() { return "function Trim(const S: string): string;"; }
  void Execute(TraParamList& params) override;
};

// Rounds to iDec decimals, halves towards positive infinity.
class TrfRoundFunction : public TraMathFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() {
    return "function rfRound(const f:extended; const iDec:integer): extended;";
  }
  void Execute(TraParamList& params) override;
};

// Chinese number words of a signed number: -3.05 -> 负叁点零伍.
class TmyBigNumToChinese : public TraStringFunction {
  ZORV_DECLARE_CLASS()
 public:
  static std::string_view Signature() {
    return "function BigNumber(const fNumber: Extended): string;";
  }
  void Execute(TraParamList& params) override;
};

}  // namespace zorv::rapfuncs
