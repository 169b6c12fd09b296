// SPDX-License-Identifier: Apache-2.0

#include "gui/qt_text.h"

#include "core/gbk.h"
#include "core/message_catalog.h"

namespace zorv::gui {

QString FromPlatform(const std::string& text) {
  // Pure ASCII reads the same in Latin-1 as in GBK, so the GBK decoding is skipped.
  if (IsAscii(text)) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  std::string utf8;
  try {
    utf8 = GbkToUtf8(text);
  } catch (...) {
    // One failed decode replaces every byte from 0x80 up, including bytes that were valid GBK
    // elsewhere in the text, while the ASCII bytes stay.
    utf8 = text;
    for (char& c : utf8) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
  }
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ShownMessage(const std::string& message) {
  return FromPlatform(
      TranslatePlatformText(MessageLocale(), message.substr(0, message.find('\0'))));
}

// toStdString yields UTF-8, the form Utf8ToGbk takes.
std::string ToPlatform(const QString& text) { return Utf8ToGbk(text.toStdString()); }

}  // namespace zorv::gui
