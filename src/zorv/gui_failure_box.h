// SPDX-License-Identifier: Apache-2.0
// A command run with --gui that fails before or after its windows shows its message in a box
// as well: the person who clicked a launcher sees no terminal. The message still goes to
// stderr and the exit code stays the command's.
#pragma once

#include <exception>

#include "window_options.h"

namespace zorv::cli {

// Shows the failure (an ECliError's UTF-8 text, another Exception's platform text) in an error
// box through the windows' driver, when the command asked for windows with --gui. Shows
// nothing when the windows cannot be had; never throws.
void ShowFailureInBox(const TWindowArgs& windows, const std::exception_ptr& failure) noexcept;

}  // namespace zorv::cli
