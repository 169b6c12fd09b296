// SPDX-License-Identifier: Apache-2.0

#include <glib.h>

#include "output/long_runs_p.h"

namespace zorv::render::detail {

namespace {

bool IsSpace(gunichar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000; }

bool IsRegionalIndicator(gunichar c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Whether an item may end between previous and c without cutting a grapheme apart.
bool MayCutBefore(gunichar previous, gunichar c) {
  if (g_unichar_ismark(c) || previous == 0x200D || c == 0x200D) return false;  // marks, ZWJ
  switch (g_unichar_type(c)) {
    case G_UNICODE_FORMAT:  // variation and tag characters, joiners
    case G_UNICODE_SURROGATE:
      return false;
    default:
      break;
  }
  if (c >= 0x1F3FB && c <= 0x1F3FF) return false;                             // emoji skin tones
  if (IsRegionalIndicator(previous) && IsRegionalIndicator(c)) return false;  // flags
  if (c >= 0x1160 && c <= 0x11FF) return false;  // Hangul vowels and finals of a syllable
  if (c >= 0xD7B0 && c <= 0xD7FF) return false;
  return true;
}

}  // namespace

std::vector<std::size_t> LongRunCuts(std::string_view utf8) {
  std::vector<std::size_t> cuts;
  const char* begin = utf8.data();
  const char* end = begin + utf8.size();
  std::size_t run_start = 0;  // index in cuts where the current run's cuts begin
  std::size_t run_length = 0;
  std::size_t since_cut = 0;
  gunichar previous = 0;
  for (const char* p = begin; p < end; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (IsSpace(c)) {
      if (run_length < kLongRun) cuts.resize(run_start);  // a short run keeps its cuts out
      run_start = cuts.size();
      run_length = since_cut = 0;
      previous = c;
      continue;
    }
    if (since_cut >= kRunPiece && MayCutBefore(previous, c)) {
      cuts.push_back(static_cast<std::size_t>(p - begin));
      since_cut = 0;
    }
    ++run_length;
    ++since_cut;
    previous = c;
  }
  if (run_length < kLongRun) cuts.resize(run_start);
  return cuts;
}

}  // namespace zorv::render::detail
