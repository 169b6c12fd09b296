// SPDX-License-Identifier: Apache-2.0
// TppMemo: a fixed text of several lines. It wraps at its width (WordWrap is on for a new memo)
// and, with Stretch, grows its band to hold every line; a memo taller than what is left of a
// page continues on the next page, line by line.
#pragma once

#include "core/export.h"
#include "core/strings.h"
#include "report/custom_text.h"

namespace zorv {

// A fixed text of several lines, wrapped at its width; with Stretch it grows its band and
// continues on the next page, line by line.
class ZORV_API TppMemo : public TppCustomText {
  ZORV_DECLARE_CLASS()
 public:
  // As TppCustomText's, with WordWrap on and no lines.
  explicit TppMemo(TComponent* owner) : TppCustomText(owner) { SetWordWrap(true); }

  // Owned; platform text (GBK), one string per line.
  TStrings& Lines() { return lines_; }
  const TStrings& Lines() const { return lines_; }

 private:
  TStringList lines_;
};

}  // namespace zorv
