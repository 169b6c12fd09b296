// SPDX-License-Identifier: Apache-2.0
// The output back end's font map: report font names to the families fontconfig has installed.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <unordered_map>

#include "output/output_parts.h"
#include "render/render_error.h"

namespace zorv::render {

namespace {

// --- The mapping table ---------------------------------------------------------------------------

// Family lists by kind of face. The second family covers what the first lacks (Chinese in a
// Latin face, rare Latin symbols in a CJK face).
constexpr const char* kSans = "DejaVu Sans,Noto Sans CJK SC";
constexpr const char* kSerif = "DejaVu Serif,Noto Serif CJK SC";
constexpr const char* kMono = "DejaVu Sans Mono,Noto Sans Mono CJK SC";
constexpr const char* kCjkSans = "Noto Sans CJK SC,DejaVu Sans";
constexpr const char* kCjkSerif = "Noto Serif CJK SC,DejaVu Serif";
constexpr const char* kCjkFallback = "Noto Sans CJK SC";

struct TMapping {
  const char* Name;  // lower case
  const char* Families;
};

// No Kai, Fang Song or Li faces are installed: the Song-style serif is the closest stand-in.
constexpr TMapping kMappings[] = {
    {"arial", kSans},
    {"arial narrow", kSans},
    {"arial unicode ms", kSans},
    {"helvetica", kSans},
    {"tahoma", kSans},
    {"verdana", kSans},
    {"ms sans serif", kSans},
    {"microsoft sans serif", kSans},
    {"ms shell dlg", kSans},
    {"ms shell dlg 2", kSans},
    {"system", kSans},
    {"small fonts", kSans},
    {"segoe ui", kSans},
    {"calibri", kSans},
    {"trebuchet ms", kSans},
    {"century gothic", kSans},
    {"lucida sans unicode", kSans},
    {"times new roman", kSerif},
    {"times", kSerif},
    {"ms serif", kSerif},
    {"georgia", kSerif},
    {"garamond", kSerif},
    {"cambria", kSerif},
    {"book antiqua", kSerif},
    {"palatino linotype", kSerif},
    {"courier new", kMono},
    {"courier", kMono},
    {"consolas", kMono},
    {"lucida console", kMono},
    {"fixedsys", kMono},
    {"terminal", kMono},
    {"宋体", kCjkSerif},
    {"simsun", kCjkSerif},
    {"新宋体", kCjkSerif},
    {"nsimsun", kCjkSerif},
    {"宋体-extb", kCjkSerif},
    {"simsun-extb", kCjkSerif},
    {"宋体-18030", kCjkSerif},
    {"simsun-18030", kCjkSerif},
    {"楷体", kCjkSerif},
    {"kaiti", kCjkSerif},
    {"楷体_gb2312", kCjkSerif},
    {"kaiti_gb2312", kCjkSerif},
    {"仿宋", kCjkSerif},
    {"fangsong", kCjkSerif},
    {"仿宋_gb2312", kCjkSerif},
    {"fangsong_gb2312", kCjkSerif},
    {"隶书", kCjkSerif},
    {"lisu", kCjkSerif},
    {"华文宋体", kCjkSerif},
    {"stsong", kCjkSerif},
    {"华文中宋", kCjkSerif},
    {"stzhongsong", kCjkSerif},
    {"华文楷体", kCjkSerif},
    {"stkaiti", kCjkSerif},
    {"华文仿宋", kCjkSerif},
    {"stfangsong", kCjkSerif},
    {"黑体", kCjkSans},
    {"simhei", kCjkSans},
    {"微软雅黑", kCjkSans},
    {"microsoft yahei", kCjkSans},
    {"microsoft yahei ui", kCjkSans},
    {"等线", kCjkSans},
    {"dengxian", kCjkSans},
    {"幼圆", kCjkSans},
    {"youyuan", kCjkSans},
    {"华文黑体", kCjkSans},
    {"stheiti", kCjkSans},
    {"华文细黑", kCjkSans},
    {"stxihei", kCjkSans},
};

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Installed family names, lower case, each with its own spelling (every name fontconfig knows a
// family by, localised ones included).
class TInstalledFamilies {
 public:
  TInstalledFamilies() {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    if (fonts != nullptr) {
      for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
             ++n) {
          std::string name(reinterpret_cast<const char*>(family));
          names_.emplace(LowerAscii(name), name);
        }
      }
      FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  // The family's own spelling, or empty when nothing by that name is installed.
  std::string Find(std::string_view lower_name) const {
    auto it = names_.find(std::string(lower_name));
    return it == names_.end() ? std::string() : it->second;
  }

 private:
  std::unordered_map<std::string, std::string> names_;
};

// The families of a comma-separated list that are installed; empty when its first is not.
std::string InstalledPart(const TInstalledFamilies& installed, std::string_view list,
                          std::string* primary) {
  std::string out;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view family = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    std::string found = installed.Find(LowerAscii(family));
    if (found.empty()) {
      if (out.empty()) return {};
      continue;
    }
    if (out.empty()) {
      *primary = found;
    } else {
      out += ',';
    }
    out += found;
  }
  return out;
}

TFontFamily Resolve(const TInstalledFamilies& installed, std::string_view name) {
  const std::string key = LowerAscii(Trim(name.substr(name.starts_with('@') ? 1 : 0)));
  TFontFamily result;
  for (const TMapping& m : kMappings) {
    if (key == m.Name) {
      result.Families = InstalledPart(installed, m.Families, &result.Primary);
      break;
    }
  }
  if (result.Families.empty() && !key.empty()) {
    std::string own = installed.Find(key);
    if (!own.empty()) {
      result.Primary = own;
      result.Families = own + "," + kCjkFallback;
    }
  }
  if (result.Families.empty()) {
    result.FellBack = true;
    result.Families = InstalledPart(installed, kSans, &result.Primary);
    if (result.Families.empty()) {  // not even the default: leave the choice to fontconfig
      result.Families = kSans;
      result.Primary = kDefaultFontFamily;
    }
  }
  return result;
}

}  // namespace

TFontFamily detail::ResolveFontconfigFamily(std::string_view name) {
  static std::mutex mutex;
  static std::unordered_map<std::string, TFontFamily> cache;
  static const TInstalledFamilies* installed = nullptr;
  TFontFamily result;
  {
    std::lock_guard lock(mutex);
    auto it = cache.find(std::string(name));
    if (it != cache.end()) return it->second;
    if (installed == nullptr) installed = new TInstalledFamilies();  // lives to the end
    result = Resolve(*installed, name);
    // Names come from report files: keep the cache bounded however many a report invents.
    if (cache.size() >= 4096) cache.clear();
    cache.emplace(std::string(name), result);
  }
  if (result.FellBack) {
    RenderWarning("font \"" + std::string(name) + "\" is not installed; drawing it in \"" +
                  result.Primary + "\"");
  }
  return result;
}

}  // namespace zorv::render
