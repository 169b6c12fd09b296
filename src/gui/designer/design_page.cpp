// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/design_page.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>

#include "gui/designer/design_canvas.h"
#include "gui/designer/design_ruler.h"
#include "report/report.h"

namespace zorv::gui {

// The page is a two-by-two grid: a blank square as thick as the rulers in the corner, the
// horizontal ruler beside it, the vertical ruler below it, and the scroll area with the canvas in
// the last cell, so each ruler starts where the canvas starts.
TDesignPage::TDesignPage(TDesignerSession& session, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DesignPage"));
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("DesignScroll"));
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll_->setFrameShape(QFrame::NoFrame);
  canvas_ = new TDesignCanvas(session, scroll_);
  scroll_->setWidget(canvas_);
  top_ = new TDesignRuler(Qt::Horizontal, *canvas_, this);
  left_ = new TDesignRuler(Qt::Vertical, *canvas_, this);
  auto* corner = new QWidget(this);
  corner->setFixedSize(TDesignRuler::kThickness, TDesignRuler::kThickness);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(corner, 0, 0);
  grid->addWidget(top_, 0, 1);
  grid->addWidget(left_, 1, 0);
  grid->addWidget(scroll_, 1, 1);
  // Scrolling by v pixels moves the canvas's origin v pixels before the ruler's start, so the
  // offset is negated: a scroll of 120 draws the ruler's zero at -120.
  connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, top_,
          [this](int v) { top_->SetOffset(-v); });
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, left_,
          [this](int v) { left_->SetOffset(-v); });
}

// Units change only while the canvas shows a report; the repaints run either way, so zoom and
// strip changes still redraw.
void TDesignPage::UpdateRulers() {
  if (canvas_->Report() != nullptr) {
    top_->SetUnits(canvas_->Report()->Units());
    left_->SetUnits(canvas_->Report()->Units());
  }
  top_->update();
  left_->update();
}

}  // namespace zorv::gui
