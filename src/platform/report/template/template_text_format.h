// SPDX-License-Identifier: Apache-2.0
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
// Values: integers, decimal numbers, strings in single quotes ('' for a quote; `#n` outside the
// quotes for the byte n, used for control bytes and bytes that are not GBK text; pieces may
// be joined with +), identifiers (enumeration values, True/False, component names, nil),
// sets in brackets, lists of strings in parentheses and binary data (a picture) as
// hexadecimal digits in braces, 64 to a line. Strings are platform text (GBK). An
// object without a name is written "object TClass".
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"
#include "report/template/template_sink.h"

namespace zorv {

// Appends the text form of the events it takes to a string: one template, from its root's
// BeginObject to its EndObject.
class ZORV_API TTemplateTextWriter final : public TTemplateSink {
 public:
  // out: appended to, and must outlive the writer.
  explicit TTemplateTextWriter(std::string& out) : out_(out) {}

  void BeginObject(std::string_view class_name, std::string_view name,
                   const TTemplatePos& pos) override;
  void Property(std::string_view path, const TTemplateValue& value,
                const TTemplatePos& pos) override;
  void EndObject() override;

 private:
  std::string& out_;
  std::string indent_;  // of the lines inside the object begun last
};

// The text form of the tree under root.
ZORV_API std::string WriteTemplateText(const TTemplateNode& root);
// Raises EReadError saying what is wrong and on which line. The sink form sends each object
// and property as it is read: events before a fault have been sent when it raises, so a sink
// that must not see half a template is given the text after a parse into TTemplateCheckSink.
ZORV_API TTemplateNode ParseTemplateText(std::string_view text);
ZORV_API void ParseTemplateText(std::string_view text, TTemplateSink& sink);
// How a string is written: quoted pieces and `#n` bytes (n the byte's decimal value).
ZORV_API std::string QuoteTemplateString(std::string_view bytes);

}  // namespace zorv
