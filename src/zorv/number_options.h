// SPDX-License-Identifier: Apache-2.0
// Whole-number options read as the user wrote them. The parser alone reads "010" as octal and
// turns 99999999999999999999 into the largest 64-bit number without a word; these checks take
// decimal digits only and refuse what lies outside the range, naming the value.
#pragma once

#include <CLI/CLI.hpp>

namespace zorv::cli {

// Accepts an optional '-' and decimal digits whose value lies from lowest to highest, and hands
// the parser the value's plain digits; what names the value in the message ("a folder key").
// Add it with transform(), which keeps what it hands on.
CLI::Validator WholeNumberIn(long long lowest, long long highest, const char* what);

// --folder: the module's commands take a folder's key as a 32-bit number.
CLI::Validator FolderKey();

}  // namespace zorv::cli
