// SPDX-License-Identifier: Apache-2.0
// The language a window speaks. Each window the platform opens, and each message box, holds a
// TWindowLanguage for its lifetime: it puts the Qt catalogs of its locale in place (this GUI's
// zorvgui_LOCALE.qm, and Qt's own qtbase_LOCALE.qm for the standard buttons, the file and colour
// dialogs and the other widgets Qt words itself), and makes the runtime's messages shown meanwhile
// speak the same locale (TMessageLocaleScope). At its end the language of the window below it
// comes back, so an English report's preview opened over a Chinese report's designer speaks
// English, and the designer Chinese again once it closes.
//
// Qt's translators are global to the application, and a widget takes its texts when it is made:
// the windows are modal, so the innermost one is the one being built and read. Use on the GUI
// thread only.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

#include "core/message_catalog.h"
#include "report/report_types.h"

namespace zorv::gui {

class TWindowLanguage {
 public:
  // locale: empty for English (the source texts), else a locale name such as zh_CN.
  explicit TWindowLanguage(const std::string& locale);
  // The report's language: lgCustom speaks CustomLanguageLocale(), lgEnglish English.
  explicit TWindowLanguage(TppLanguage language);
  ~TWindowLanguage();
  TWindowLanguage(const TWindowLanguage&) = delete;
  TWindowLanguage& operator=(const TWindowLanguage&) = delete;

  // The locale in place now on the GUI thread (empty: English).
  static const std::string& Current();
  // Whether this GUI's own catalog for locale was found (beside the library, or installed).
  static bool HasCatalog(const std::string& locale);

 private:
  std::string previous_;
  TMessageLocaleScope messages_;
};

}  // namespace zorv::gui
