// SPDX-License-Identifier: Apache-2.0

#include "report/engine/print_progress.h"

namespace zorv {

namespace {
// The function-local static is built on first use and starts empty. Every caller shares this one
// handler.
TppPrintProgressHandler& Installed() {
  static TppPrintProgressHandler handler;
  return handler;
}
}  // namespace

TppPrintProgressHandler SetPrintProgressHandler(TppPrintProgressHandler handler) {
  // The current handler is moved out before the new one is installed, so the caller gets the
  // previous handler back.
  TppPrintProgressHandler old = std::move(Installed());
  Installed() = std::move(handler);
  return old;
}

const TppPrintProgressHandler& PrintProgressHandler() { return Installed(); }

}  // namespace zorv
