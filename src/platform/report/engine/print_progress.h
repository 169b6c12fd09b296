// SPDX-License-Identifier: Apache-2.0
// Progress of a print: what the page engine has done so far, reported to a handler the host
// sets, which may cancel the print. A cancelled print raises EAbort out of Print(), after
// every device has dropped what it had (no file or job is left half written).
#pragma once

#include <functional>

#include "core/export.h"

namespace zorv {

// What a print has done so far, as the progress handler is told.
struct ZORV_API TppPrintProgress {
  int Pages = 0;          // pages laid out so far in this pass
  long long Records = 0;  // detail records printed so far in this pass
  // The first of two passes, taken when the report prints its page count: pages are counted,
  // not yet sent anywhere.
  bool CountingPages = false;
};

// Called after each page and every kProgressRecordStep records; returning false cancels.
using TppPrintProgressHandler = std::function<bool(const TppPrintProgress& progress)>;
// The detail records between two reports within a page.
inline constexpr long long kProgressRecordStep = 1000;

// Installs the handler every print reports to (empty: none) and returns the previous one.
// Set by the host on its user-interface thread; prints run on that thread too.
ZORV_API TppPrintProgressHandler SetPrintProgressHandler(TppPrintProgressHandler handler);
ZORV_API const TppPrintProgressHandler& PrintProgressHandler();

}  // namespace zorv
