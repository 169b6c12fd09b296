// SPDX-License-Identifier: Apache-2.0
// The renderer's error and warning channels.
#pragma once

#include <functional>
#include <string>

#include "core/exception.h"
#include "core/export.h"

namespace zorv::render {

// A page that cannot be drawn or a file that cannot be written; the message names the value or
// the path (as platform text).
ZORV_EXCEPTION_CLASS(ERenderError, Exception);

// Receives the renderer's warnings as UTF-8 text: a font that falls back, characters no installed
// font can draw. Each is said once per font name, not per use. The default writes to stderr.
using TRenderWarningHandler = std::function<void(const std::string& message)>;

// Installs a handler and returns the previous one; an empty handler restores the default.
ZORV_API TRenderWarningHandler SetRenderWarningHandler(TRenderWarningHandler handler);

// Passes a warning to the installed handler.
ZORV_API void RenderWarning(const std::string& message);

}  // namespace zorv::render
