// SPDX-License-Identifier: Apache-2.0
// Not part of the API: where a text's long runs without a break point are cut into items.
//
// Pango wraps a line by scanning the rest of the item it is in for a word break before it falls
// back to breaking between characters; an item is a run of text in one font and script, so in a
// long run with no break point (a base64 blob, a long URL) each line scans all that follows it,
// and the text lays out in quadratic time. Items end where attributes do: a run given an
// attribute boundary every kRunPiece characters lays out in linear time, its lines breaking
// where they did (only kerning across a boundary is lost).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zorv::render::detail {

// Runs shorter than this are left whole: words, and most of what is not a word, are.
inline constexpr std::size_t kLongRun = 256;  // characters
inline constexpr std::size_t kRunPiece = 64;  // characters

// Byte offsets in utf8 (valid UTF-8) where an item should end: inside each run of kLongRun
// characters or more without white space, about every kRunPiece characters, each before a
// character that starts a grapheme (never before a combining mark or inside a joined emoji).
// Ascending; empty for most texts.
std::vector<std::size_t> LongRunCuts(std::string_view utf8);

}  // namespace zorv::render::detail
