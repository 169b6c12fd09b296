// SPDX-License-Identifier: Apache-2.0
// The preview form's pages as the window reads them: the one place that knows how the form
// keeps them (today every page in its viewer).
#pragma once

#include "render/page.h"

namespace zorv {
class TppPreviewForm;
}

namespace zorv::gui {

// A value over the form, which must outlive it.
class TPreviewPages {
 public:
  explicit TPreviewPages(TppPreviewForm& form) : form_(form) {}
  // The pages made so far (the count grows while the report is laid out).
  int Count() const;
  // Page n, from 1; EListError out of range. Valid until the next page is made.
  const render::TPage& Page(int n) const;

 private:
  TppPreviewForm& form_;
};

}  // namespace zorv::gui
