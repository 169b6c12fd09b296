// SPDX-License-Identifier: Apache-2.0
#include "gui/designer/report_default_font.h"

#include <QFontDatabase>
#include <QStringList>

#include "render/font_map.h"

namespace zorv::gui {

// The lambda runs only on the first call and the static keeps its answer, so a family installed
// after that is not seen until the program starts again.
QString DefaultReportFontFamily() {
  static const QString chosen = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* wanted : {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei",
                               "WenQuanYi Zen Hei", "Noto Sans SC"}) {
      if (installed.contains(QString::fromLatin1(wanted))) return QString::fromLatin1(wanted);
    }
    // Only reached when none of the listed families is installed: the first family in the
    // database's order that writes Simplified Chinese and is not private wins.
    for (const QString& family : installed) {
      if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese) &&
          !QFontDatabase::isPrivateFamily(family)) {
        return family;
      }
    }
    return QString::fromLatin1(render::kDefaultFontFamily);
  }();
  return chosen;
}

}  // namespace zorv::gui
