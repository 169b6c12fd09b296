// SPDX-License-Identifier: Apache-2.0
//
// Outline: where catalogs are found and read; message ids with conversions as patterns that
// give back their values; the line-by-line translation; the locale settings.

#include "core/message_catalog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/mo_file.h"
#include "core/shared_library.h"

#ifndef ZORV_LOCALE_DIR_FROM_LIB
#define ZORV_LOCALE_DIR_FROM_LIB "../share/locale"
#endif

namespace zorv {

namespace {

constexpr const char* kDomain = "zorvmgr.mo";
// A value is translated as a message too, to this depth ("Cannot open data set 'x' ...").
constexpr int kValueDepth = 2;
// A message id with conversions is used as a pattern only when its fixed text has this many
// letters: "%s: %s" would otherwise claim every line with a colon.
constexpr int kPatternLetters = 5;

// A message id that takes values: fixed text around its conversions, and the translation.
struct TPattern {
  std::vector<std::string> Fixed;  // one more than the conversions
  std::string Translation;
  size_t FixedLength = 0;
};

// Length of the printf conversion at text[at] ('%' included), 0 when there is none.
size_t ConversionLength(std::string_view text, size_t at) {
  size_t i = at + 1;
  while (i < text.size() && std::string_view("-+ #0").find(text[i]) != std::string_view::npos) ++i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '$'))
    ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '*'))
      ++i;
  }
  while (i < text.size() && std::string_view("hlzjt").find(text[i]) != std::string_view::npos) ++i;
  if (i < text.size() && std::string_view("sdiuxXcfg").find(text[i]) != std::string_view::npos)
    return i + 1 - at;
  return 0;
}

std::optional<TPattern> PatternOf(std::string_view id, std::string translation) {
  TPattern p;
  p.Translation = std::move(translation);
  std::string fixed;
  bool any = false;
  for (size_t i = 0; i < id.size(); ++i) {
    if (id[i] == '%' && i + 1 < id.size() && id[i + 1] == '%') {
      fixed += '%';
      ++i;
    } else if (size_t n = id[i] == '%' ? ConversionLength(id, i) : 0) {
      p.Fixed.push_back(std::move(fixed));
      fixed.clear();
      any = true;
      i += n - 1;
    } else {
      fixed += id[i];
    }
  }
  p.Fixed.push_back(std::move(fixed));
  if (!any) return std::nullopt;
  int letters = 0;
  for (const std::string& f : p.Fixed) {
    p.FixedLength += f.size();
    for (char c : f) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
  }
  if (letters < kPatternLetters) return std::nullopt;
  return p;
}

// Every way line splits into the pattern's values (at most kMaxSplits), shortest values first.
// A pattern with two conversions side by side ("%s %s of ...") splits a line several ways.
constexpr size_t kMaxSplits = 32;

void Splits(const TPattern& p, std::string_view line, size_t part, size_t at,
            std::vector<std::string>& values, std::vector<std::vector<std::string>>& out) {
  if (out.size() >= kMaxSplits) return;
  const std::string& fixed = p.Fixed[part];
  if (line.compare(at, fixed.size(), fixed) != 0) return;
  const size_t start = at + fixed.size();
  const std::string& next = p.Fixed[part + 1];
  if (part + 2 == p.Fixed.size()) {
    // The last value runs up to the fixed text that closes the line.
    if (line.size() < start + next.size() || line.substr(line.size() - next.size()) != next) return;
    values.emplace_back(line.substr(start, line.size() - next.size() - start));
    out.push_back(values);
    values.pop_back();
    return;
  }
  for (size_t end = line.find(next, start); end != std::string_view::npos;
       end = line.find(next, end + 1)) {
    values.emplace_back(line.substr(start, end - start));
    Splits(p, line, part + 1, end, values, out);
    values.pop_back();
  }
}

// translation with each conversion replaced by its value: %s in order, %N$s by number.
std::string Fill(std::string_view translation, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < translation.size(); ++i) {
    if (translation[i] != '%') {
      out += translation[i];
      continue;
    }
    if (i + 1 < translation.size() && translation[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const size_t n = ConversionLength(translation, i);
    if (n == 0) {
      out += '%';
      continue;
    }
    size_t index = next++;
    const std::string_view spec = translation.substr(i + 1, n - 1);
    if (size_t dollar = spec.find('$'); dollar != std::string_view::npos) {
      index = static_cast<size_t>(std::atoi(std::string(spec.substr(0, dollar)).c_str())) - 1;
    }
    if (index < values.size()) out += values[index];
    i += n - 1;
  }
  return out;
}

// One language's catalog, in one encoding.
struct TTexts {
  std::map<std::string, std::string, std::less<>> Exact;
  std::vector<TPattern> Patterns;
};

struct TCatalog {
  TTexts Utf8;
  TTexts Platform;  // the translations as GBK; those GBK cannot hold are left out
};

TTexts TextsOf(const catalog::TMessageMap& map, bool as_gbk) {
  TTexts t;
  for (const auto& [key, value] : map) {
    std::string id = key;
    std::string text = value;
    // Lines are translated one by one, so a message's closing newline is not part of its id.
    if (id.size() > 1 && id.back() == '\n' && !text.empty() && text.back() == '\n') {
      id.pop_back();
      text.pop_back();
    }
    std::string translation;
    try {
      translation = as_gbk ? Utf8ToGbk(text) : text;
    } catch (const Exception&) {
      continue;
    }
    if (auto p = PatternOf(id, translation)) t.Patterns.push_back(std::move(*p));
    t.Exact.emplace(id, std::move(translation));
  }
  return t;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The folders a catalog may lie in, in order.
std::vector<std::string> CatalogFolders() {
  std::vector<std::string> folders;
  const std::string runtime =
      TSharedLibrary::FolderOf(reinterpret_cast<const void*>(&TranslateUtf8Text));
  if (!runtime.empty()) {
    folders.push_back(runtime + "locale/");
    folders.push_back(runtime + ZORV_LOCALE_DIR_FROM_LIB "/");
  }
  return folders;
}

// zh_CN.UTF-8@x is looked for as zh_CN.UTF-8@x, zh_CN, then zh, as gettext does.
std::vector<std::string> LocaleNames(std::string_view locale) {
  std::vector<std::string> names{std::string(locale)};
  const std::string bare(locale.substr(0, locale.find_first_of(".@")));
  if (bare != locale) names.push_back(bare);
  const std::string language = bare.substr(0, bare.find('_'));
  if (language != bare) names.push_back(language);
  return names;
}

std::shared_ptr<const TCatalog> LoadCatalog(std::string_view locale) {
  for (const std::string& name : LocaleNames(locale)) {
    for (const std::string& folder : CatalogFolders()) {
      const std::string path = folder + name + "/LC_MESSAGES/" + kDomain;
      std::optional<std::string> bytes = ReadFile(path);
      if (!bytes) continue;
      // A damaged catalog is passed over: the messages then stay English rather than fail.
      try {
        const catalog::TMessageMap map = catalog::ReadMoFile(*bytes, path);
        auto c = std::make_shared<TCatalog>();
        c->Utf8 = TextsOf(map, false);
        c->Platform = TextsOf(map, true);
        return c;
      } catch (const Exception&) {
      }
    }
  }
  return nullptr;
}

std::shared_ptr<const TCatalog> CatalogFor(std::string_view locale) {
  if (locale.empty()) return nullptr;
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const TCatalog>, std::less<>> loaded;
  std::lock_guard lock(mutex);
  auto it = loaded.find(locale);
  if (it == loaded.end()) it = loaded.emplace(std::string(locale), LoadCatalog(locale)).first;
  return it->second;
}

// Whether text is a message of the catalog, whole or by a pattern.
bool IsMessage(const TTexts& texts, std::string_view text) {
  if (texts.Exact.count(text) != 0) return true;
  std::vector<std::string> values;
  std::vector<std::vector<std::string>> splits;
  for (const TPattern& p : texts.Patterns) {
    Splits(p, text, 0, 0, values, splits);
    if (!splits.empty()) return true;
  }
  return false;
}

std::string TranslateLine(const TTexts& texts, std::string_view line, int depth) {
  if (auto it = texts.Exact.find(line); it != texts.Exact.end()) return it->second;
  // The pattern with the most fixed text wins; of its splits, the one whose values are most
  // often messages themselves ("Cannot open" + "query 'q'", not "Cannot" + "open query 'q'").
  const TPattern* best = nullptr;
  std::vector<std::string> best_values;
  for (const TPattern& p : texts.Patterns) {
    if (best != nullptr && p.FixedLength <= best->FixedLength) continue;
    std::vector<std::string> values;
    std::vector<std::vector<std::string>> splits;
    Splits(p, line, 0, 0, values, splits);
    if (splits.empty()) continue;
    best = &p;
    best_values = splits.front();
    if (splits.size() == 1 || depth == 0) continue;
    const auto score = [&](const std::vector<std::string>& split) {
      return std::count_if(split.begin(), split.end(),
                           [&](const std::string& v) { return IsMessage(texts, v); });
    };
    auto best_score = score(splits.front());
    for (size_t i = 1; i < splits.size(); ++i) {
      const auto n = score(splits[i]);
      if (n > best_score) {
        best_score = n;
        best_values = splits[i];
      }
    }
  }
  if (best == nullptr) return std::string(line);
  if (depth > 0) {
    for (std::string& v : best_values) v = TranslateLine(texts, v, depth - 1);
  }
  return Fill(best->Translation, best_values);
}

std::string Translate(const TTexts& texts, std::string_view text) {
  std::string out;
  size_t from = 0;
  while (true) {
    const size_t end = text.find('\n', from);
    out += TranslateLine(texts, text.substr(from, end - from), kValueDepth);
    if (end == std::string_view::npos) break;
    out += '\n';
    from = end + 1;
  }
  return out;
}

std::string& CustomLocaleSetting() {
  static std::string setting;
  return setting;
}

thread_local std::string message_locale;

}  // namespace

std::string CustomLanguageLocale() {
  if (!CustomLocaleSetting().empty()) return CustomLocaleSetting();
  const char* env = std::getenv("ZORV_CUSTOM_LOCALE");
  return env != nullptr && *env != '\0' ? env : "zh_CN";
}

void SetCustomLanguageLocale(std::string locale) { CustomLocaleSetting() = std::move(locale); }

std::string UserMessageLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string locale = value;
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
    // LANGUAGE, a list, goes before the rest where the locale is not C (as gettext reads it).
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
      const std::string_view entries = list;
      const std::string first(entries.substr(0, entries.find(':')));
      if (!first.empty()) return first == "C" || first == "POSIX" ? std::string() : first;
    }
    return locale;
  }
  return {};
}

std::string TranslatePlatformText(std::string_view locale, std::string_view text) {
  auto c = CatalogFor(locale);
  return c != nullptr ? Translate(c->Platform, text) : std::string(text);
}

std::string TranslateUtf8Text(std::string_view locale, std::string_view text) {
  auto c = CatalogFor(locale);
  return c != nullptr ? Translate(c->Utf8, text) : std::string(text);
}

bool HasMessageCatalog(std::string_view locale) { return CatalogFor(locale) != nullptr; }

const std::string& MessageLocale() { return message_locale; }

TMessageLocaleScope::TMessageLocaleScope(std::string locale)
    : previous_(std::move(message_locale)) {
  message_locale = std::move(locale);
}

TMessageLocaleScope::~TMessageLocaleScope() { message_locale = std::move(previous_); }

}  // namespace zorv
