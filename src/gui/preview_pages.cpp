// SPDX-License-Identifier: Apache-2.0

#include "gui/preview_pages.h"

#include "report/devices/preview_form.h"

namespace zorv::gui {

// Forwards the count and each page to the form's viewer on every call.
int TPreviewPages::Count() const { return form_.Viewer().PageCount(); }

const render::TPage& TPreviewPages::Page(int n) const { return form_.Viewer().Pages(n); }

}  // namespace zorv::gui
