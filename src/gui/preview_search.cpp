// SPDX-License-Identifier: Apache-2.0

#include "gui/preview_search.h"

#include <algorithm>
#include <variant>

#include "gui/preview_pages.h"

namespace zorv::gui {

// Finds text, case ignored, in the text operations of the preview's pages, caching each page's hit
// boxes when that page is first read. SetText clears the cache and the current hit. Step moves
// forward or back from the current hit, or enters at page from when there is none, and goes round
// the pages once before giving up. HitsOn serves both Step and callers that mark hits.
void TPreviewSearch::SetText(const QString& text) {
  text_ = text;
  hits_.clear();
  current_.reset();
}

const std::vector<render::TBox>& TPreviewSearch::HitsOn(int page_no) {
  static const std::vector<render::TBox> kNone;
  if (text_.isEmpty() || page_no < 1 || page_no > pages_.Count()) return kNone;
  auto found = hits_.find(page_no);
  if (found != hits_.end()) return found->second;
  // The entry is made before reading, so a page with no hits is cached as empty and not read
  // again.
  std::vector<render::TBox>& boxes = hits_[page_no];
  for (const render::TDrawOp& op : pages_.Page(page_no).Ops) {
    const auto* text = std::get_if<render::TTextOp>(&op);
    if (text != nullptr && QString::fromUtf8(text->Text).contains(text_, Qt::CaseInsensitive)) {
      boxes.push_back(text->Box);
    }
  }
  return boxes;
}

std::optional<TSearchHit> TPreviewSearch::Step(bool forward, int from) {
  const int count = pages_.Count();
  if (text_.isEmpty() || count == 0) return std::nullopt;
  int page = std::clamp(current_ ? current_->Page : from, 1, count);
  // The next hit on the current page itself, then page after page round to it again.
  bool entered = !current_;
  int index = current_ ? current_->Index + (forward ? 1 : -1) : 0;
  // count + 1 turns come back to the starting page, so its hits on the far side of the current one
  // are tried last.
  for (int turn = 0; turn <= count; ++turn) {
    const int hits = static_cast<int>(HitsOn(page).size());
    if (entered) index = forward ? 0 : hits - 1;
    if (index >= 0 && index < hits) {
      current_ = TSearchHit{page, index};
      return current_;
    }
    // Wraps both ways: with count 5, forward from 5 goes to 1, and back from 1 gives (1 + 3) % 5 +
    // 1 = 5.
    page = forward ? page % count + 1 : (page + count - 2) % count + 1;
    entered = true;
  }
  current_.reset();
  return std::nullopt;
}

}  // namespace zorv::gui
