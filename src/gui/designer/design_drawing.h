// SPDX-License-Identifier: Apache-2.0
// The design page's drawing: each component as the draw operations it prints with, placed in
// its band, so that the page painter that draws the preview and the PDF draws the layout too.
// Where the design has no record to show, a data-bound text shows its field's name, a variable
// its name, a data-bound picture or barcode a frame with its field's name; regions and
// subreports show as framed areas.
#pragma once

#include <QImage>
#include <vector>

#include "render/page.h"

namespace zorv {
class TppComponent;
}

namespace zorv::gui {

// Appends the component's operations for its box (micrometres; the origin is that of the
// surface drawn on). Never raises: a component that cannot draw (a barcode whose data its
// symbology cannot encode) shows a frame with the reason.
void AppendDesignOps(const TppComponent& component, const render::TBox& box,
                     std::vector<render::TDrawOp>& ops);

// Operations drawn on a surface of width x height micrometres at scale (1: 96 dpi), on white
// paper or (paper false) on a transparent ground.
QImage DrawOps(std::vector<render::TDrawOp> ops, render::TMicrons width, render::TMicrons height,
               double scale, bool paper);

}  // namespace zorv::gui
