// The text form of a template: an indented tree, one property per line, human-readable and
// written in a stable order so that two versions of a layout differ only where they changed.
//
//   object rptReport: TppReport
//     Units = utMillimeters
//     PrinterSetup.PaperName = 'A4'
//     object ppTitleBand1: TppTitleBand
//       HeightMicrons = 12700
//       object lblTitle: TppLabel
//         Caption = 'Sales'#10'by month'
//         Font.Style = [fsBold]
//       end
//     end
//   end
//
// Values: integers, decimal numbers, strings in single quotes ('' for a quote; #n outside the
// quotes for the byte n, used for control bytes and bytes that are not GBK text; pieces may
// be joined with +), identifiers (enumeration values, True/False, component names, nil),
// sets in brackets, lists of strings in parentheses and binary data (a picture) as
// hexadecimal digits in braces, 64 to a line. Strings are platform text (GBK). An
// object without a name is written "object TClass".
#pragma once

#include <string>
#include <string_view>

#include "report/template/template_tree.h"

namespace zorv {

std::string WriteTemplateText(const TTemplateNode& root);
// Raises EReadError saying what is wrong and on which line.
TTemplateNode ParseTemplateText(std::string_view text);
// How a string is written: quoted pieces and #n bytes.
std::string QuoteTemplateString(std::string_view bytes);

}  // namespace zorv
