// SPDX-License-Identifier: Apache-2.0
// The enumerations the report classes publish, with the names templates and access by name use.
// Each Names() list is indexed by the enumeration's ordinal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"

namespace zorv {

// The unit a component's Left, Top, Width and Height, a band's Height and the printer setup's
// sizes read and write in. Storage is always micrometres.
enum class TppUnitType { utInches, utMillimeters, utScreenPixels };
// The language of the report's own windows and dialogs.
enum class TppLanguage { lgEnglish, lgCustom };
// The form a template is written in: compact binary or readable text.
enum class TppFormatType { ftBinary, ftASCII };
// Where Save and Load go by default.
enum class TppSaveToType { stDatabase, stFile };
// How the paper lies: in landscape its width and height are swapped.
enum class TppPrinterOrientation { poPortrait, poLandscape };
// The edge of its box a line is drawn along.
enum class TppLinePosition { lpLeft, lpTop, lpRight, lpBottom };
// How a text's lines sit across its box.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
// A pen's dash pattern; psClear draws nothing.
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psClear };
// What a system variable prints.
enum class TppVarType { vtPageNo, vtPageCount, vtPageNoDesc, vtPrintDateTime, vtDate, vtTime };
// The type of a data field or a calculated value.
enum class TppDataType {
  dtNotKnown,
  dtString,
  dtChar,
  dtBoolean,
  dtInteger,
  dtLargeInt,
  dtSingle,
  dtDouble,
  dtCurrency,
  dtDate,
  dtTime,
  dtDateTime,
  dtMemo,
  dtBLOB,
  dtGraphic
};

// The names templates and access by name use for these enumerations' values ("utInches"),
// indexed by ordinal.
ZORV_API const std::vector<std::string>& UnitTypeNames();
ZORV_API const std::vector<std::string>& LanguageNames();
ZORV_API const std::vector<std::string>& FormatTypeNames();
ZORV_API const std::vector<std::string>& SaveToTypeNames();
ZORV_API const std::vector<std::string>& OrientationNames();
ZORV_API const std::vector<std::string>& LinePositionNames();
ZORV_API const std::vector<std::string>& AlignmentNames();
ZORV_API const std::vector<std::string>& PenStyleNames();
ZORV_API const std::vector<std::string>& VarTypeNames();
ZORV_API const std::vector<std::string>& DataTypeNames();

// "dtString" for TppDataType::dtString.
ZORV_API const std::string& DataTypeName(TppDataType type);
// The data type of that name (without regard to case); raises EConvertError naming the text.
ZORV_API TppDataType DataTypeFromName(std::string_view name);
// True for the types that hold text (string, char, memo).
ZORV_API bool IsCharacterType(TppDataType type);

}  // namespace zorv
