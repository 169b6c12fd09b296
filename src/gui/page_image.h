// SPDX-License-Identifier: Apache-2.0
// A page as a window shows it: drawn by the page painter that writes the PDF, so the screen
// shows what paper will.
#pragma once

#include <QImage>

#include "render/page.h"

namespace zorv::gui {

// The screen's resolution at 100 %.
inline constexpr double kScreenDpi = 96;

// The page on white paper (or, paper false, on a transparent ground) at scale (1: its real
// size at kScreenDpi), in a cairo image surface the QImage wraps (Format_ARGB32_Premultiplied,
// no copy). ERenderError for a page too large.
QImage PageImage(const render::TPage& page, double scale, bool paper = true);

}  // namespace zorv::gui
