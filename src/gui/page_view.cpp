// SPDX-License-Identifier: Apache-2.0

#include "gui/page_view.h"

#include <QPainter>

#include "core/exception.h"
#include "gui/page_image.h"
#include "gui/qt_text.h"
#include "render/units.h"

namespace zorv::gui {

// Paints one preview page in a widget on the palette's dark colour, centred with a margin and a
// shadow, with translucent marks over found text. ShowPage sets the page and scale and resizes the
// widget to the page plus margins. paintEvent redraws the page image only when the page or scale
// differs from the cached one. If drawing fails, it shows the error text on a white page instead.
// The widget is marked opaque because paintEvent fills its whole rect first.
TPageView::TPageView(const TPreviewPages& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
  setObjectName(QStringLiteral("PageView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TPageView::PagePixels() const {
  // No page yet, or a number past the pages made, gives an empty size.
  if (page_no_ < 1 || page_no_ > pages_.Count()) return {0, 0};
  const render::TPage& page = pages_.Page(page_no_);
  const double dpi = kScreenDpi * scale_;
  return {render::MicronsToPixels(page.Width, dpi), render::MicronsToPixels(page.Height, dpi)};
}

void TPageView::ShowPage(int page_no, double scale) {
  if (page_no == page_no_ && scale == scale_) return;
  page_no_ = page_no;
  scale_ = scale;
  const QSize page = PagePixels();
  resize(page.width() + 2 * kMargin, page.height() + 2 * kMargin);
  update();
}

void TPageView::SetHighlights(std::vector<render::TBox> boxes, int current) {
  highlights_ = std::move(boxes);
  current_highlight_ = current;
  update();
}

QRect TPageView::PageRect() const {
  const QSize page = PagePixels();
  // Centres the page when the widget is wider than the page plus margins, otherwise starts at
  // kMargin; e.g. width 900 and page 600 give left 150.
  const int left = std::max(kMargin, (width() - page.width()) / 2);
  return {left, kMargin, page.width(), page.height()};
}

void TPageView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  if (page_no_ < 1 || page_no_ > pages_.Count()) return;
  // The failure text is cached with the image, so a page that failed is not drawn again on each
  // paint.
  if (image_page_ != page_no_ || image_scale_ != scale_) {
    image_ = QImage();
    failure_.clear();
    try {
      image_ = PageImage(pages_.Page(page_no_), scale_);
    } catch (const Exception& e) {
      failure_ = ShownMessage(e.Message());
    }
    image_page_ = page_no_;
    image_scale_ = scale_;
  }
  const QRect page = PageRect();
  if (image_.isNull()) {
    painter.fillRect(page, Qt::white);
    painter.drawText(page, Qt::AlignCenter | Qt::TextWordWrap, failure_);
    return;
  }
  // The shadow lies 3 pixels right and below, under the page drawn next.
  painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
  painter.drawImage(page.topLeft(), image_);
  const double dpi = kScreenDpi * scale_;
  for (size_t i = 0; i < highlights_.size(); ++i) {
    const render::TBox& b = highlights_[i];
    const QRect mark(page.left() + render::MicronsToPixels(b.Left, dpi),
                     page.top() + render::MicronsToPixels(b.Top, dpi),
                     std::max(render::MicronsToPixels(b.Width, dpi), 2),
                     std::max(render::MicronsToPixels(b.Height, dpi), 2));
    const bool current = static_cast<int>(i) == current_highlight_;
    painter.fillRect(mark, current ? QColor(255, 140, 0, 110) : QColor(255, 220, 0, 90));
    if (current) {
      painter.setPen(QPen(QColor(230, 100, 0), 2));
      painter.drawRect(mark.adjusted(-1, -1, 1, 1));
    }
  }
  // Runs only after a page image was painted, not with no page or on the error path.
  if (on_painted_) on_painted_(page_no_);
}

}  // namespace zorv::gui
