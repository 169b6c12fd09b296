// SPDX-License-Identifier: Apache-2.0

#include "report/design/language_table.h"

#include <array>
#include <map>
#include <mutex>

#include "core/exception.h"
#include "core/message_catalog.h"

namespace zorv {

namespace {

// The table size comes from the ltCount sentinel. kEnglish entries must follow TppLanguageText
// order exactly, one for each text.
constexpr int kTextCount = static_cast<int>(TppLanguageText::ltCount);

// One English message id per text, in the order of TppLanguageText; the custom language's
// come from the message catalog.
constexpr std::array<const char*, kTextCount> kEnglish{{
    N_("Report Designer"),
    N_("Data"),
    N_("Calc"),
    N_("Design"),
    N_("Preview"),
    N_("Code"),
    N_("Report Explorer"),
    N_("New Folder"),
    N_("New Report"),
    N_("A folder needs a name"),
    N_("A report needs a name"),
    N_("A folder named '%s' already exists here"),
    N_("A report named '%s' already exists in this folder"),
    N_("There is no folder with the key %s"),
    N_("There is no report with the key %s"),
    N_("The folder '%s' cannot be moved into itself"),
    N_("All Folders"),
    N_("&File"),
    N_("&Report"),
    N_("Rename"),
    N_("Delete"),
    N_("Design"),
    N_("Preview"),
    N_("Print"),
    N_("Close"),
    N_("Name"),
    N_("Size"),
    N_("Modified"),
    N_("Delete the folder '%s' and everything in it?"),
    N_("Delete the report '%s'?"),
    N_("First page"),
    N_("Previous page"),
    N_("Next page"),
    N_("Last page"),
    N_("of %s"),
    N_("Whole page"),
    N_("Page width"),
    N_("Save as"),
    N_("Cancel"),
    N_("OK"),
    N_("Printer"),
    N_("Copies"),
    N_("All pages"),
    N_("Pages"),
    N_("Collate"),
    N_("Refresh"),
    N_("Saved"),
    N_("This report was saved by another user at %s, after you opened it. Overwrite their "
       "changes, save yours as a new report, or cancel?"),
    N_("Overwrite"),
    N_("Save as new..."),
    N_("Name of the new report:"),
}};

// The texts of one locale, translated once.
const std::array<std::string, kTextCount>& TextsIn(const std::string& locale) {
  // The mutex guards a cache filled on first use per locale. References into a std::map stay valid
  // after later inserts, so the returned reference outlives the lock.
  static std::mutex mutex;
  static std::map<std::string, std::array<std::string, kTextCount>> tables;
  std::lock_guard lock(mutex);
  auto it = tables.find(locale);
  if (it == tables.end()) {
    std::array<std::string, kTextCount> t;
    // Each English message id is translated through the platform catalog for this locale. The
    // result is stored, so each locale is translated only once.
    for (size_t i = 0; i < t.size(); ++i) t[i] = TranslatePlatformText(locale, kEnglish[i]);
    it = tables.emplace(locale, std::move(t)).first;
  }
  return it->second;
}

}  // namespace

const std::string& LanguageText(TppLanguage language, TppLanguageText id) {
  int i = static_cast<int>(id);
  // Rejects any id outside the enum's range, including ltCount itself.
  if (i < 0 || i >= kTextCount) throw EConvertError(Format(N_("%d is not a language text"), i));
  return TextsIn(LanguageLocale(language))[static_cast<size_t>(i)];
}

std::string LanguageLocale(TppLanguage language) {
  // Only lgCustom reads the configured custom locale; every other language maps to an empty locale
  // string.
  return language == TppLanguage::lgCustom ? CustomLanguageLocale() : std::string();
}

std::string LanguageMessage(TppLanguage language, TppLanguageText id, std::string_view value) {
  std::string text = LanguageText(language, id);
  // Only the first %s is replaced, and value is inserted literally, so a % inside it is not read
  // as a format. A text without %s comes back unchanged.
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace zorv
