// SPDX-License-Identifier: Apache-2.0

#include "render/render_error.h"

#include <cstdio>
#include <mutex>

namespace zorv::render {

ZORV_IMPLEMENT_EXCEPTION(ERenderError);

namespace {

// Function-local statics are built on first use, so a warning raised while other files' static
// objects are still being constructed finds a ready mutex and handler.
std::mutex& WarningMutex() {
  static std::mutex m;
  return m;
}
TRenderWarningHandler& InstalledHandler() {
  static TRenderWarningHandler handler;
  return handler;
}

}  // namespace

// The swap happens under the lock, so a concurrent RenderWarning sees either the old handler or
// the new one, never a half-moved one.
TRenderWarningHandler SetRenderWarningHandler(TRenderWarningHandler handler) {
  std::lock_guard lock(WarningMutex());
  TRenderWarningHandler old = std::move(InstalledHandler());
  InstalledHandler() = std::move(handler);
  return old;
}

// The handler is copied under the lock and called after the lock is released, so a handler may
// itself call SetRenderWarningHandler or RenderWarning without deadlocking.
void RenderWarning(const std::string& message) {
  TRenderWarningHandler handler;
  {
    std::lock_guard lock(WarningMutex());
    handler = InstalledHandler();
  }
  if (handler) {
    handler(message);
  } else {
    std::fprintf(stderr, "zorv render: warning: %s\n", message.c_str());
  }
}

}  // namespace zorv::render
