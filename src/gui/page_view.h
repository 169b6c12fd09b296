// SPDX-License-Identifier: Apache-2.0
// TPageView: the one page a preview shows, drawn at a scale, inside a scroll area. Only the
// page on screen is drawn, when it is painted, and kept until the page or the scale changes.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "gui/preview_pages.h"
#include "render/page.h"

namespace zorv::gui {

class TPageView : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TPageView)

 public:
  // The paper's margin around the page, in pixels.
  static constexpr int kMargin = 12;

  TPageView(const TPreviewPages& pages, QWidget* parent);

  // Which page (from 1; 0 for none) at which scale; the widget takes the page's size.
  void ShowPage(int page_no, double scale);
  int PageNo() const { return page_no_; }
  double Scale() const { return scale_; }
  // Where the page stands in the widget.
  QRect PageRect() const;
  // Marks where a found text stands on the page shown (micrometres); current is the index
  // of the hit the search stands on, -1 for none. Empty: no marks.
  void SetHighlights(std::vector<render::TBox> boxes, int current);
  // Called after a page has been painted on screen, with its number.
  void SetOnPainted(std::function<void(int)> on_painted) { on_painted_ = std::move(on_painted); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize PagePixels() const;

  const TPreviewPages& pages_;
  int page_no_ = 0;
  double scale_ = 1;
  QImage image_;  // the page drawn, for image_page_ at image_scale_
  int image_page_ = 0;
  double image_scale_ = 0;
  QString failure_;
  std::vector<render::TBox> highlights_;
  int current_highlight_ = -1;
  std::function<void(int)> on_painted_;
};

}  // namespace zorv::gui
