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

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset GB2312_CHARSET = 134;

class ZORV_API TFont : public TPersistent {
  ZORV_DECLARE_CLASS()
 public:
  TFont() = default;

  TColor Color() const { return color_; }
  void SetColor(TColor v);
  const std::string& Name() const { return name_; }  // platform text (GBK)
  void SetName(std::string v);
  int Size() const { return size_; }  // points
  void SetSize(int v);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset v);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch v);

  void Assign(const TPersistent& source) override;
  TNotifyEvent OnChange;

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
