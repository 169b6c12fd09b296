// SPDX-License-Identifier: Apache-2.0
// The runtime's messages in the reader's language, from GNU gettext catalogs.
//
// A message is written in English in the code, and that English text is its message id: mark
// it with N_ where it is formed, so xgettext finds it (the translator's guide, docs/translating.md,
// says how a catalog is made). Messages are kept in English while they travel (an exception's
// Message(), a log); what shows them to a person translates them: a window into its report's
// language, the command line into the user's locale.
//
// Catalogs are zorvmgr.mo files in the gettext folder layout, LOCALE/LC_MESSAGES/zorvmgr.mo,
// looked for in the folder locale/ beside the runtime library (the build tree) and then in the
// installed share/locale. The language is chosen here, not through setlocale: the runtime
// shows several languages in one process (one per window), and a locale the C library has not
// generated still picks its catalog.
#pragma once

#include <string>
#include <string_view>

#include "core/export.h"

// Marks an English message for extraction into the catalogs; the text is used as it is.
#define N_(text) text

namespace zorv {

// The locale of the catalog that report texts in the custom language come from: the host's
// choice (SetCustomLanguageLocale), else the environment's ZORV_CUSTOM_LOCALE, else zh_CN
// (Simplified Chinese).
ZORV_API std::string CustomLanguageLocale();
ZORV_API void SetCustomLanguageLocale(std::string locale);

// The locale the user asked for messages in, as gettext reads the environment: the first entry
// of LANGUAGE, then LC_ALL, LC_MESSAGES, LANG. Empty for C, POSIX or nothing set, which means
// English.
ZORV_API std::string UserMessageLocale();

// text translated line by line into locale's catalog: a line that is a message id, or that a
// message id with conversions (%s, %d) produces, becomes its translation with the same values
// in place (a value that is itself a message is translated too). What no catalog holds, and
// everything for an empty or unknown locale, stays as it is. The Platform variant reads and
// gives platform text (GBK), the Utf8 variant UTF-8.
ZORV_API std::string TranslatePlatformText(std::string_view locale, std::string_view text);
ZORV_API std::string TranslateUtf8Text(std::string_view locale, std::string_view text);

// Whether a catalog for locale was found (tests, and a host that wants to warn).
ZORV_API bool HasMessageCatalog(std::string_view locale);

// The locale that message boxes shown now are translated into, on this thread: the innermost
// TMessageLocaleScope's (a window, or a command of the module on its report), empty (English)
// outside every scope.
ZORV_API const std::string& MessageLocale();

// Sets this thread's MessageLocale for the scope's life; scopes nest, each restoring the
// locale it found when it goes. Declare it on the stack only.
class ZORV_API TMessageLocaleScope {
 public:
  // locale as the catalogs' folders name it (zh_CN, say); empty for English.
  explicit TMessageLocaleScope(std::string locale);
  // Restores the locale the scope found.
  ~TMessageLocaleScope();
  TMessageLocaleScope(const TMessageLocaleScope&) = delete;
  TMessageLocaleScope& operator=(const TMessageLocaleScope&) = delete;

 private:
  std::string previous_;
};

}  // namespace zorv
