// SPDX-License-Identifier: Apache-2.0

#include "report/report_types.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/object.h"

namespace zorv {

// Each list must keep the order of its enumeration's declaration, because names are looked up and
// written by ordinal; reordering either side changes what templates read back.
const std::vector<std::string>& UnitTypeNames() {
  static const std::vector<std::string> n{"utInches", "utMillimeters", "utScreenPixels"};
  return n;
}
const std::vector<std::string>& LanguageNames() {
  static const std::vector<std::string> n{"lgEnglish", "lgCustom"};
  return n;
}
const std::vector<std::string>& FormatTypeNames() {
  static const std::vector<std::string> n{"ftBinary", "ftASCII"};
  return n;
}
const std::vector<std::string>& SaveToTypeNames() {
  static const std::vector<std::string> n{"stDatabase", "stFile"};
  return n;
}
const std::vector<std::string>& OrientationNames() {
  static const std::vector<std::string> n{"poPortrait", "poLandscape"};
  return n;
}
const std::vector<std::string>& LinePositionNames() {
  static const std::vector<std::string> n{"lpLeft", "lpTop", "lpRight", "lpBottom"};
  return n;
}
const std::vector<std::string>& AlignmentNames() {
  static const std::vector<std::string> n{"taLeftJustify", "taRightJustify", "taCenter"};
  return n;
}
const std::vector<std::string>& PenStyleNames() {
  static const std::vector<std::string> n{"psSolid", "psDash", "psDot", "psDashDot", "psClear"};
  return n;
}
const std::vector<std::string>& VarTypeNames() {
  static const std::vector<std::string> n{"vtPageNo",        "vtPageCount", "vtPageNoDesc",
                                          "vtPrintDateTime", "vtDate",      "vtTime"};
  return n;
}
const std::vector<std::string>& DataTypeNames() {
  static const std::vector<std::string> n{"dtNotKnown", "dtString",   "dtChar",   "dtBoolean",
                                          "dtInteger",  "dtLargeInt", "dtSingle", "dtDouble",
                                          "dtCurrency", "dtDate",     "dtTime",   "dtDateTime",
                                          "dtMemo",     "dtBLOB",     "dtGraphic"};
  return n;
}

// Indexes directly by the ordinal, so type must be one of the declared values; there is no range
// check.
const std::string& DataTypeName(TppDataType type) {
  return DataTypeNames()[static_cast<size_t>(type)];
}

// Linear search with SameText, so "DTSTRING" yields dtString. The first match wins, and a name
// matching none raises EConvertError quoting the text.
TppDataType DataTypeFromName(std::string_view name) {
  const auto& names = DataTypeNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameText(names[i], name)) return static_cast<TppDataType>(i);
  }
  throw EConvertError(Format(N_("'%s' is not a data type name"), std::string(name).c_str()));
}

// dtBLOB and dtGraphic are not counted as text, although memo is.
bool IsCharacterType(TppDataType type) {
  return type == TppDataType::dtString || type == TppDataType::dtChar ||
         type == TppDataType::dtMemo;
}

}  // namespace zorv
