// SPDX-License-Identifier: Apache-2.0
// TPreviewSearch: finding a text in the preview's pages, by the page model's text operations:
// a hit is a text op whose text holds the one sought (case ignored), placed by that op's box.
// Pages are read as the search reaches them and their hits kept, so a long report is searched
// only as far as the next hit.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "render/page.h"

namespace zorv::gui {

class TPreviewPages;

struct TSearchHit {
  int Page = 0;   // from 1
  int Index = 0;  // among that page's hits, in the page's drawing order
};

class TPreviewSearch {
 public:
  explicit TPreviewSearch(const TPreviewPages& pages) : pages_(pages) {}

  // A new text to find; forgets the hits and the current one.
  void SetText(const QString& text);
  const QString& Text() const { return text_; }

  // The hit after (forward) or before the current one, from the page `from` when there is
  // none yet, wrapping round the pages made; nullopt when no page holds the text.
  std::optional<TSearchHit> Step(bool forward, int from);
  const std::optional<TSearchHit>& Current() const { return current_; }

  // Where the text stands on page n (micrometres), in drawing order.
  const std::vector<render::TBox>& HitsOn(int page_no);

 private:
  const TPreviewPages& pages_;
  QString text_;
  std::map<int, std::vector<render::TBox>> hits_;  // by page, for the pages read
  std::optional<TSearchHit> current_;
};

}  // namespace zorv::gui
