// SPDX-License-Identifier: Apache-2.0
// TFont: the description of a text font, as reports and grids carry it. A value-like
// persistent: owners embed it and copy with Assign.
#pragma once

#include <cstdint>
#include <string>

#include "core/component.h"
#include "core/export.h"
#include "core/method.h"
#include "core/set.h"

namespace zorv {

// Colours are 0x00BBGGRR, the platform's byte order (red in the low byte).
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;

// A style a font can add to its face; templates name them as written here.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// A font's styles; empty for the regular face.
using TFontStyles = TSet<TFontStyle>;
// Whether the face should be of fixed or variable pitch; fpDefault leaves it to the face.
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
// A character set number, as templates store it (0..255).
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;      // Western (Latin-1)
inline constexpr TFontCharset DEFAULT_CHARSET = 1;   // the system's; a new font's
inline constexpr TFontCharset GB2312_CHARSET = 134;  // Simplified Chinese

// A font: face name, size in points, colour and styles. Published properties Charset, Color,
// Name, Pitch, Size and Style. Every setter that changes the value fires OnChange.
class ZORV_API TFont : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TFont() = default;

  // The text colour (0x00BBGGRR); clBlack by default.
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  // The face name, platform text (GBK); "Arial" by default. Drawing maps it to an installed
  // family (see render/font_map.h).
  const std::string& Name() const { return name_; }
  void SetName(std::string v);
  // The size in points; 10 by default. By name the property refuses values outside
  // -32768..32767 (EPropertyError).
  int Size() const { return size_; }
  void SetSize(int v);
  // Bold, italic, underline and strike-out; none by default.
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v);
  // The character set, DEFAULT_CHARSET by default. Kept, streamed and compared; drawing picks
  // the face by Name and does not read it.
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset v);
  // The pitch, fpDefault by default. Kept, streamed and compared; drawing does not read it.
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch v);

  // Copies every attribute from a TFont, firing OnChange once when any differed; other
  // classes as TPersistent::Assign.
  void Assign(const TPersistent& source) override;
  // Fired, sender the font, after any attribute changed (by a setter or Assign). Unset by
  // default.
  TNotifyEvent OnChange;

  // True when every attribute is equal (OnChange is not compared).
  friend bool operator==(const TFont& a, const TFont& b) {
    return a.color_ == b.color_ && a.name_ == b.name_ && a.size_ == b.size_ &&
           a.style_ == b.style_ && a.charset_ == b.charset_ && a.pitch_ == b.pitch_;
  }

 private:
  void Changed() { CallNotify(OnChange, this); }

  TColor color_ = clBlack;
  std::string name_ = "Arial";
  int size_ = 10;
  TFontStyles style_;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = TFontPitch::fpDefault;
};

}  // namespace zorv
