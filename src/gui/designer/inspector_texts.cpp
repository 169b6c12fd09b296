// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/inspector_texts.h"

#include <QCoreApplication>
#include <cctype>

namespace zorv::gui {

namespace {

// Pairs a stored key with English source text. QT_TRANSLATE_NOOP only marks that text for
// extraction under the TObjectInspector context, so the table holds the untranslated English, and
// translation happens at lookup.
struct TText {
  // For enum captions, the stored value name, such as "psDash". For descriptions, a property's
  // last name or its last two joined by a dot, such as "Font.Size".
  const char* Key;
  // The untranslated text, which is passed to Translate before it is shown.
  const char* Text;
};

// The values of the enumerations the report's objects publish. Names are unique across them
// (stRectangle of shapes, stBar of charts), so one table serves all.
constexpr TText kEnumCaptions[] = {
    {"bsSolid", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Solid")},
    {"bsClear", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Clear")},
    {"utInches", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Inches")},
    {"utMillimeters", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Millimetres")},
    {"utScreenPixels", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Screen pixels")},
    {"lgEnglish", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "English")},
    {"lgCustom", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Custom language")},
    {"ftBinary", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Binary")},
    {"ftASCII", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Text")},
    {"stDatabase", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Database")},
    {"stFile", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "File")},
    {"poPortrait", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Portrait")},
    {"poLandscape", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Landscape")},
    {"lpLeft", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Left")},
    {"lpTop", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Top")},
    {"lpRight", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Right")},
    {"lpBottom", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Bottom")},
    {"taLeftJustify", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Left")},
    {"taRightJustify", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Right")},
    {"taCenter", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Centre")},
    {"psSolid", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Solid")},
    {"psDash", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Dash")},
    {"psDot", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Dot")},
    {"psDashDot", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Dash dot")},
    {"psClear", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "None")},
    {"vtPageNo", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Page number")},
    {"vtPageCount", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Page count")},
    {"vtPageNoDesc", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Page N of M")},
    {"vtPrintDateTime", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Print date and time")},
    {"vtDate", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Date")},
    {"vtTime", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Time")},
    {"dtNotKnown", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Unknown")},
    {"dtString", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "String")},
    {"dtChar", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Character")},
    {"dtBoolean", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Boolean")},
    {"dtInteger", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Integer")},
    {"dtLargeInt", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Large integer")},
    {"dtSingle", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Single")},
    {"dtDouble", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Double")},
    {"dtCurrency", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Currency")},
    {"dtDate", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Date")},
    {"dtTime", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Time")},
    {"dtDateTime", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Date and time")},
    {"dtMemo", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Memo")},
    {"dtBLOB", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Binary data")},
    {"dtGraphic", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Picture")},
    {"btDataField", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Data field")},
    {"btCustomField", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Custom field")},
    {"pbChild", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Child")},
    {"pbSection", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Section")},
    {"bcCodabar", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Codabar")},
    {"bcCode128", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Code 128")},
    {"bcCode39", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Code 39")},
    {"bcCode93", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Code 93")},
    {"bcEAN_8", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "EAN-8")},
    {"bcEAN_13", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "EAN-13")},
    {"bcInt2of5", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Interleaved 2 of 5")},
    {"bcUPC_A", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "UPC-A")},
    {"bcUPC_E", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "UPC-E")},
    {"bcQRCode", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "QR code")},
    {"bcPDF417", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "PDF417")},
    {"bcDataMatrix", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Data Matrix")},
    {"orLeftToRight", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Left to right")},
    {"orTopToBottom", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Top to bottom")},
    {"orRightToLeft", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Right to left")},
    {"orBottomToTop", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Bottom to top")},
    {"ctScript", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Script")},
    {"ctSum", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Sum")},
    {"ctCount", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Count")},
    {"ctMin", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Minimum")},
    {"ctMax", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Maximum")},
    {"ctAverage", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Average")},
    {"rtReport", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Report")},
    {"rtPage", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Page")},
    {"rtGroup", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Group")},
    {"stRectangle", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Rectangle")},
    {"stSquare", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Square")},
    {"stRoundRect", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Rounded rectangle")},
    {"stRoundSquare", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Rounded square")},
    {"stEllipse", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Ellipse")},
    {"stCircle", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Circle")},
    {"dgNone", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "None")},
    {"dgYear", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Year")},
    {"dgQuarter", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Quarter")},
    {"dgMonth", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Month")},
    {"dgDay", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Day")},
    {"soAscending", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Ascending")},
    {"soDescending", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Descending")},
    {"soValueAscending", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "By value, ascending")},
    {"soValueDescending", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "By value, descending")},
    {"vcSum", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Sum")},
    {"vcCount", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Count")},
    {"vcAverage", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Average")},
    {"vcMin", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Minimum")},
    {"vcMax", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Maximum")},
    {"vcDistinctCount", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Distinct count")},
    {"stBar", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Bar")},
    {"stHorizBar", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Horizontal bar")},
    {"stLine", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Line")},
    {"stArea", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Area")},
    {"stPoint", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Point")},
    {"stPie", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Pie")},
    {"caSum", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Sum")},
    {"caCount", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Count")},
    {"caAverage", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Average")},
    {"caNone", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "None")},
    {"fsBold", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Bold")},
    {"fsItalic", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Italic")},
    {"fsUnderline", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Underline")},
    {"fsStrikeOut", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Strikeout")},
    {"fpDefault", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Default")},
    {"fpVariable", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Variable")},
    {"fpFixed", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Fixed")},
};

// By the property's last name, or its last two for a sub-object's ("Font.Name").
constexpr TText kDescriptions[] = {
    {"Name",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector",
                       "The component's name, by which scripts and other components refer to it")},
    {"Caption", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The text shown")},
    {"Left",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Distance from the band's left edge")},
    {"Top", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Distance from the band's top edge")},
    {"Width", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Width")},
    {"Height", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Height")},
    {"Visible", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Whether it prints")},
    {"Font", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The font of the text")},
    {"Font.Name", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The font family")},
    {"Font.Size", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The font size in points")},
    {"Font.Style",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Bold, italic, underline and strikeout")},
    {"Color", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The colour")},
    {"Alignment",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "How the text lines up in its box")},
    {"AutoSize",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The box grows or shrinks to fit its text")},
    {"Transparent",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The background shows through")},
    {"WordWrap", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Long text breaks into lines")},
    {"Stretch",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The box grows with its contents")},
    {"DataPipeline",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Where the records come from")},
    {"DataField",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The field whose value is shown")},
    {"DisplayFormat", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector",
                                        "How a value is formatted, e.g. #,##0.00 or yyyy-mm-dd")},
    {"ShiftRelativeTo",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector",
                       "The component this one moves down with when it stretches")},
    {"KeepTogether", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Not split across pages")},
    {"Lines", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The lines of text")},
    {"Pen", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The line's colour, width and style")},
    {"Brush", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The fill")},
    {"Shape", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The outline drawn")},
    {"DataType", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The type of the value")},
    {"Orientation", QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "Portrait or landscape")},
    {"PrintHumanReadable",
     QT_TRANSLATE_NOOP("zorv::gui::TObjectInspector", "The code's text prints under the bars")},
};

// A linear search in table order, where the first entry whose key equals key wins. It returns
// nullptr when no key matches, and callers use that to fall back.
const char* Find(const TText* table, size_t count, const std::string& key) {
  for (size_t i = 0; i < count; ++i) {
    if (key == table[i].Key) return table[i].Text;
  }
  return nullptr;
}

// The context must equal the one given to QT_TRANSLATE_NOOP in the tables, or the translation is
// not found. When no translation is loaded, Qt returns the English text unchanged.
QString Translate(const char* text) {
  return QCoreApplication::translate("zorv::gui::TObjectInspector", text);
}

}  // namespace

// A value in kEnumCaptions gets its translated caption. Any other value gets a caption derived
// from its name, which is not translated.
QString EnumValueCaption(const std::string& stored_name) {
  if (const char* text = Find(kEnumCaptions, std::size(kEnumCaptions), stored_name)) {
    return Translate(text);
  }
  // Skips the lowercase prefix that stored names start with, such as "ft" in "ftUTF_8".
  size_t from = 0;
  while (from < stored_name.size() && std::islower(static_cast<unsigned char>(stored_name[from])))
    ++from;
  // A name with no capital at all has no prefix to strip, so it is shown exactly as stored.
  if (from == stored_name.size()) return QString::fromStdString(stored_name);
  QString out;
  for (size_t i = from; i < stored_name.size(); ++i) {
    const char c = stored_name[i];
    // A space goes before a capital that follows a lowercase letter, never before the first kept
    // character. For example, "tmShortTime" becomes "Short Time". Runs of capitals stay joined, so
    // "pkHTMLPage" becomes "HTMLPage".
    if (i > from && std::isupper(static_cast<unsigned char>(c)) &&
        std::islower(static_cast<unsigned char>(stored_name[i - 1]))) {
      out += QLatin1Char(' ');
    }
    // Underscores become spaces, and every other byte is kept as a Latin-1 character. A capital
    // after an underscore gets no second space, so "ftUTF_8" becomes "UTF 8".
    out += QLatin1Char(c == '_' ? ' ' : c);
  }
  return out;
}

// Returns the translated description, or an empty string for a property the table does not know.
// The last two names are tried before the last one alone, so sub-object entries such as
// "Font.Name" take precedence over the plain "Name".
QString PropertyDescription(const std::string& path) {
  const size_t last_dot = path.rfind('.');
  if (last_dot != std::string::npos) {
    // When the last dot is the first character, nothing lies before it. before is then npos, the
    // whole path is tried, and that path (starting with a dot) matches no key.
    const size_t before = last_dot == 0 ? std::string::npos : path.rfind('.', last_dot - 1);
    // With a single dot, the whole path is the last two names. For example, "Font.Size" is looked
    // up as it stands. "Label1.Font.Name" is cut to "Font.Name".
    const std::string last_two = before == std::string::npos ? path : path.substr(before + 1);
    if (const char* text = Find(kDescriptions, std::size(kDescriptions), last_two)) {
      return Translate(text);
    }
  }
  // The last name alone: "Label1.Caption" finds "Caption" here after "Label1.Caption" failed
  // above. A path without a dot is looked up whole.
  const std::string last = last_dot == std::string::npos ? path : path.substr(last_dot + 1);
  const char* text = Find(kDescriptions, std::size(kDescriptions), last);
  // An unknown property gives an empty string.
  return text != nullptr ? Translate(text) : QString();
}

}  // namespace zorv::gui
