// SPDX-License-Identifier: Apache-2.0

#include "gui/window_language.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <map>
#include <memory>
#include <vector>

#include "core/shared_library.h"
#include "report/design/language_table.h"

#ifndef ZORV_GUI_TRANSLATIONS_FROM_LIB
#define ZORV_GUI_TRANSLATIONS_FROM_LIB "../share/zorvmgr/translations"
#endif

namespace zorv::gui {

namespace {

// The folders this library's catalogs may lie in: translations/ beside it (the build tree),
// then the installed data folder.
QStringList CatalogFolders() {
  const QString folder = QString::fromStdString(
      TSharedLibrary::FolderOf(reinterpret_cast<const void*>(&CatalogFolders)));
  if (folder.isEmpty()) return {};
  return {folder + QStringLiteral("translations"),
          folder + QStringLiteral(ZORV_GUI_TRANSLATIONS_FROM_LIB)};
}

// The translators of one locale, loaded once and kept for the process.
struct TTranslators {
  std::vector<std::unique_ptr<QTranslator>> List;
  bool Own = false;  // this GUI's catalog was found
};

TTranslators& TranslatorsOf(const std::string& locale) {
  static std::map<std::string, TTranslators> loaded;
  auto it = loaded.find(locale);
  if (it != loaded.end()) return it->second;
  TTranslators& t = loaded[locale];
  // zh_CN.UTF-8 is looked for as zh_CN; QTranslator then tries zh as well.
  const QString name = QString::fromStdString(locale.substr(0, locale.find_first_of(".@")));
  for (const QString& folder : CatalogFolders()) {
    auto own = std::make_unique<QTranslator>();
    if (own->load(QStringLiteral("zorvgui_") + name, folder)) {
      t.List.push_back(std::move(own));
      t.Own = true;
      break;
    }
  }
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QStringLiteral("qtbase_") + name,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    t.List.push_back(std::move(qt));
  }
  return t;
}

std::string& CurrentLocale() {
  static std::string current;
  return current;
}

void Switch(const std::string& locale) {
  std::string& current = CurrentLocale();
  if (locale == current) return;
  if (!current.empty()) {
    for (auto& t : TranslatorsOf(current).List) QCoreApplication::removeTranslator(t.get());
  }
  if (!locale.empty()) {
    for (auto& t : TranslatorsOf(locale).List) QCoreApplication::installTranslator(t.get());
  }
  current = locale;
}

}  // namespace

TWindowLanguage::TWindowLanguage(const std::string& locale)
    : previous_(CurrentLocale()), messages_(locale) {
  Switch(locale);
}

TWindowLanguage::TWindowLanguage(TppLanguage language)
    : TWindowLanguage(LanguageLocale(language)) {}

TWindowLanguage::~TWindowLanguage() { Switch(previous_); }

const std::string& TWindowLanguage::Current() { return CurrentLocale(); }

bool TWindowLanguage::HasCatalog(const std::string& locale) {
  return !locale.empty() && TranslatorsOf(locale).Own;
}

}  // namespace zorv::gui
