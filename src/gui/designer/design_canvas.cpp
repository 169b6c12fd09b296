// SPDX-License-Identifier: Apache-2.0
// Outline: the strips (which bands, in which order, where); drawing (band images, the grid,
// the selection, what a gesture carries); the selection; the gestures of the mouse and the
// keys, each ending in one change of the layout through the session.
#include "gui/designer/design_canvas.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "core/exception.h"
#include "gui/designer/component_kinds.h"
#include "gui/designer/design_drawing.h"
#include "gui/designer/designer_session.h"
#include "gui/designer/field_list.h"
#include "gui/designer/text_in_place.h"
#include "gui/message_box.h"
#include "gui/qt_text.h"
#include "report/band.h"
#include "report/band_kinds.h"
#include "report/group.h"
#include "report/group_band.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

constexpr int kHandle = 6;      // a resize handle's side, in pixels
constexpr int kEdgeGrip = 3;    // how near a band's bottom edge grips it, in pixels
constexpr int kMinDrag = 3;     // a press moved less than this is a click
constexpr int kGuideReach = 4;  // how near a neighbour's edge or centre snaps to it, in pixels
const QColor kSelection(0, 102, 204);
const QColor kBarColor(214, 222, 235);
const QColor kBarSelected(160, 190, 230);
const QColor kGridColor(190, 200, 215);
const QColor kGround(128, 134, 142);

// A group band is recognised by its type before its rank is looked at. Its rank picks header or
// footer, and its group's break name is added in brackets, as in "Group header [Customer]". Other
// bands map their rank to a word, or use their class name for other ranks. A named band gets " · "
// and its name added.
QString BandTitle(const TppBand& band) {
  QString kind;
  if (const auto* g = dynamic_cast<const TppGroupBand*>(&band)) {
    const QString on = g->Group() != nullptr ? FromPlatform(g->Group()->BreakName()) : QString();
    kind = (band.Rank() == kGroupHeaderBandRank ? TDesignCanvas::tr("Group header")
                                                : TDesignCanvas::tr("Group footer")) +
           (on.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(on));
  } else {
    switch (band.Rank()) {
      case kTitleBandRank:
        kind = TDesignCanvas::tr("Title");
        break;
      case kHeaderBandRank:
        kind = TDesignCanvas::tr("Header");
        break;
      case kDetailBandRank:
        kind = TDesignCanvas::tr("Detail");
        break;
      case kFooterBandRank:
        kind = TDesignCanvas::tr("Footer");
        break;
      case kSummaryBandRank:
        kind = TDesignCanvas::tr("Summary");
        break;
      case kPageStyleRank:
        kind = TDesignCanvas::tr("Page style");
        break;
      default:
        kind = FromPlatform(band.ClassName());
        break;
    }
  }
  if (band.Name().empty()) return kind;
  return kind + QStringLiteral(" \u00b7 ") + FromPlatform(band.Name());
}

// The bands as they print: listed bands by rank, the groups' bands around the detail band.
std::vector<TppBand*> BandsAsPrinted(const TppReport& report) {
  std::vector<TppBand*> out;
  // listed adds every band of one rank in the report's own order, so several bands of the same
  // rank keep that order.
  auto listed = [&](int rank) {
    for (int i = 0; i < report.BandCount(); ++i) {
      if (report.Bands(i)->Rank() == rank) out.push_back(report.Bands(i));
    }
  };
  listed(kTitleBandRank);
  listed(kHeaderBandRank);
  // Group headers go from the outer group to the inner one (group 0 first), and footers go the
  // other way, so each group closes after the groups inside it. With groups A and B the order is:
  // A header, B header, detail, B footer, A footer.
  for (int g = 0; g < report.GroupCount(); ++g) out.push_back(&report.Groups(g)->HeaderBand());
  listed(kDetailBandRank);
  for (int g = report.GroupCount() - 1; g >= 0; --g) {
    out.push_back(&report.Groups(g)->FooterBand());
  }
  listed(kFooterBandRank);
  listed(kSummaryBandRank);
  listed(kPageStyleRank);
  return out;
}

}  // namespace

TDesignCanvas::TDesignCanvas(TDesignerSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("DesignCanvas"));
  // paintEvent fills the whole exposed rect with the ground colour first, so Qt need not clear the
  // background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking sends mouseMoveEvent even with no button down, which the cursor feedback in
  // mouseMoveEvent needs.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
}

// --- Strips -----------------------------------------------------------------------------------

void TDesignCanvas::SetReport(TppReport* report, TMicrons printable_width) {
  report_ = report;
  width_ = printable_width;
  // The grid step follows the report's units. With a null report the last step stays.
  if (report_ != nullptr) grid_.Step = TDesignGrid::StepFor(report_->Units());
  Rebuild();
}

void TDesignCanvas::Rebuild() {
  // Any gesture and its carried images are dropped, because they point into strips that are about
  // to be replaced.
  gesture_ = TGesture::None;
  carried_.clear();
  LayOutStrips();
  for (TStrip& s : strips_) DrawStrip(s);
  // What is no longer in the layout drops out of the selection.
  std::vector<TSelected> now;
  // Selection looks the entries up in the new strips. Names no longer found, and unnamed
  // components no longer in any band, drop out. SelectionChanged runs only when the list differs.
  for (TppComponent* c : Selection()) now.push_back(EntryOf(*c));
  if (now != selected_) {
    selected_ = std::move(now);
    SelectionChanged();
  }
  update();
}

void TDesignCanvas::LayOutStrips() {
  strips_.clear();
  if (report_ == nullptr) {
    resize(sizeHint());
    return;
  }
  // Each strip is a title bar kBarHeight pixels high over the band's area, and the next bar starts
  // one pixel below the area. For an area of 100 px, the bar is at 0, the area at kBarHeight, and
  // the next bar at kBarHeight + 101.
  int y = 0;
  for (TppBand* band : BandsAsPrinted(*report_)) {
    TStrip s{band, BandTitle(*band), 0, 0, 0, QImage()};
    s.BarTop = y;
    s.AreaTop = y + kBarHeight;
    s.AreaHeight = scale_.ToPixels(band->HeightMicrons());
    y = s.AreaTop + s.AreaHeight + 1;
    strips_.push_back(std::move(s));
  }
  resize(sizeHint());
}

QSize TDesignCanvas::sizeHint() const {
  // The height leaves 40 px spare under the last band, or is 100 px when there are no bands. The
  // width is the printable width plus one pixel.
  const int h = strips_.empty() ? 100 : strips_.back().AreaTop + strips_.back().AreaHeight + 40;
  return {scale_.ToPixels(width_) + 1, h};
}

void TDesignCanvas::DrawStrip(TStrip& strip) {
  std::vector<render::TDrawOp> ops;
  // During a move or a resize, DrawCarried draws the selected components in images of their own.
  // They are left out of the band images so they don't show twice.
  const std::vector<TppComponent*> carried =
      gesture_ == TGesture::Move || gesture_ == TGesture::Resize ? Selection()
                                                                 : std::vector<TppComponent*>();
  for (int i = 0; i < strip.Band->ObjectCount(); ++i) {
    TppComponent* c = strip.Band->Objects(i);
    if (std::find(carried.begin(), carried.end(), c) != carried.end()) continue;
    AppendDesignOps(*c, {c->LeftMicrons(), c->TopMicrons(), c->WidthMicrons(), c->HeightMicrons()},
                    ops);
  }
  // The image is cleared first, so a band of zero height, or a failed draw, leaves a null image
  // and not an old one. paintEvent fills a null image's area white.
  strip.Image = QImage();
  if (strip.AreaHeight <= 0) return;
  try {
    strip.Image = DrawOps(std::move(ops), width_, strip.Band->HeightMicrons(), scale_.Zoom, true);
  } catch (const Exception&) {
    // A band too large for an image at this zoom shows blank; a smaller zoom shows it.
  }
}

// Each selected component is drawn alone, from its own origin, at least one pixel wide and high so
// that a zero-sized one still gets an image. It is stored with its rect at the time, and the
// strips are then redrawn without the carried components.
void TDesignCanvas::DrawCarried() {
  carried_.clear();
  for (TppComponent* c : Selection()) {
    std::vector<render::TDrawOp> ops;
    AppendDesignOps(*c, {0, 0, c->WidthMicrons(), c->HeightMicrons()}, ops);
    const TMicrons w = std::max(c->WidthMicrons(), scale_.OnePixel());
    const TMicrons h = std::max(c->HeightMicrons(), scale_.OnePixel());
    carried_.push_back({ComponentRect(*c), DrawOps(std::move(ops), w, h, scale_.Zoom, false)});
  }
  for (TStrip& s : strips_) DrawStrip(s);
  // From here on, paintEvent and mouseReleaseEvent treat the gesture as a real drag, not a click.
  carried_drawn_ = true;
}

void TDesignCanvas::SetZoom(double zoom) {
  // Zoom is held between a quarter and four times. Every pixel position depends on it, so all
  // strips are laid out and drawn again.
  scale_.Zoom = std::clamp(zoom, 0.25, 4.0);
  Rebuild();
}

void TDesignCanvas::SetGrid(const TDesignGrid& grid) {
  grid_ = grid;
  // The grid only changes painting, so a repaint is enough and no rebuild is needed.
  update();
}

// A y belongs to a strip from its bar top down to its dashed bottom line at AreaTop + AreaHeight,
// inclusive. The next strip starts on the following pixel, so every y down to the last strip's
// line finds a strip, and only y values below it give -1.
int TDesignCanvas::StripAt(int y) const {
  for (size_t i = 0; i < strips_.size(); ++i) {
    if (y >= strips_[i].BarTop && y <= strips_[i].AreaTop + strips_[i].AreaHeight) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

const TDesignCanvas::TStrip* TDesignCanvas::StripOf(const TppBand* band) const {
  for (const TStrip& s : strips_) {
    if (s.Band == band) return &s;
  }
  return nullptr;
}

QRect TDesignCanvas::ComponentRect(const TppComponent& c) const {
  const TStrip* s = StripOf(c.Band());
  if (s == nullptr) return {};
  // The component's box in microns becomes pixels, offset down by its band's area top. Width and
  // height are at least 1 px, so even a component of zero size can still be hit and outlined. A
  // band without a strip gives an empty rect.
  return {scale_.ToPixels(c.LeftMicrons()), s->AreaTop + scale_.ToPixels(c.TopMicrons()),
          std::max(scale_.ToPixels(c.WidthMicrons()), 1),
          std::max(scale_.ToPixels(c.HeightMicrons()), 1)};
}

QRect TDesignCanvas::BandArea(const TppBand& band) const {
  const TStrip* s = StripOf(&band);
  if (s == nullptr) return {};
  return {0, s->AreaTop, scale_.ToPixels(width_), s->AreaHeight};
}

std::vector<TDesignCanvas::TStripInfo> TDesignCanvas::Strips() const {
  std::vector<TStripInfo> out;
  for (const TStrip& s : strips_) out.push_back({s.AreaTop, s.AreaHeight});
  return out;
}

// --- Drawing ----------------------------------------------------------------------------------

void TDesignCanvas::paintEvent(QPaintEvent* event) {
  QElapsedTimer timer;
  timer.start();
  QPainter p(this);
  p.fillRect(event->rect(), kGround);
  const int page_width = scale_.ToPixels(width_);
  const TppBand* band_selected = SelectedBand();
  // grid_px is one grid step in pixels. At 4 px the dots would crowd, so they go every 20 px
  // (every fifth step). Below 0.6 px even five steps are under 3 px, and no dots are drawn.
  const double grid_px = grid_.Step * scale_.PixelsPerMicron();
  // Dots every grid step, or every fifth when the steps would crowd.
  const double dot_step = grid_px >= 6 ? grid_px : grid_px * 5;
  for (const TStrip& s : strips_) {
    const QRect bar(0, s.BarTop, page_width, kBarHeight);
    // Only the bars and areas that meet the exposed rect are painted.
    if (bar.intersects(event->rect())) {
      p.fillRect(bar, s.Band == band_selected ? kBarSelected : kBarColor);
      p.setPen(QColor(40, 50, 70));
      p.drawText(bar.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, s.Title);
    }
    const QRect area(0, s.AreaTop, page_width, s.AreaHeight);
    if (!area.intersects(event->rect())) continue;
    if (!s.Image.isNull()) {
      p.drawImage(area.topLeft(), s.Image);
    } else {
      p.fillRect(area, Qt::white);
    }
    if (grid_.Shown && dot_step >= 3) {
      p.setPen(kGridColor);
      for (double y = s.AreaTop + dot_step; y < s.AreaTop + s.AreaHeight; y += dot_step) {
        for (double x = dot_step; x < page_width; x += dot_step) {
          p.drawPoint(QPointF(x, y));
        }
      }
    }
    p.setPen(QPen(QColor(120, 130, 150), 1, Qt::DashLine));
    // The dashed line lies on the row just under the band's area. A press within kEdgeGrip of this
    // row drags the band's height.
    p.drawLine(0, s.AreaTop + s.AreaHeight, page_width, s.AreaTop + s.AreaHeight);
  }
  // What a gesture carries, where it would land.
  if (gesture_ == TGesture::Move && carried_drawn_) {
    // Once MoveTo has given a snapped target, the preview uses its offset, which also covers a
    // move into another band. Before that, the preview follows the mouse.
    const QPoint d = move_.Valid ? move_.Pixels : now_ - press_;
    for (const TCarried& c : carried_) {
      p.drawImage(c.Rect.topLeft() + d, c.Image);
      p.setPen(QPen(kSelection, 1, Qt::DashLine));
      p.drawRect(c.Rect.translated(d).adjusted(0, 0, -1, -1));
    }
    if (move_.Valid) {
      // The guides are painted across the area of the band the components would land in.
      guides_.Paint(p, scale_, QRect(0, move_.To->AreaTop, page_width, move_.To->AreaHeight));
    }
  } else if (gesture_ == TGesture::Resize && carried_drawn_ && !carried_.empty()) {
    const QRect r = ResizedRect();
    // A resize stretches the first carried image into the rect the handle has reached so far.
    p.drawImage(r, carried_.front().Image);
    p.setPen(QPen(kSelection, 1, Qt::DashLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    const std::vector<TppComponent*> selection = Selection();
    for (TppComponent* c : selection) {
      const QRect r = ComponentRect(*c);
      p.setPen(QPen(kSelection, 1, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(-1, -1, 0, 0));
      // A single selected component gets eight handles. With several, only the first one, whose
      // box MoveTo snaps, gets a small marker at its top-left corner.
      if (selection.size() == 1) {
        p.setPen(Qt::black);
        for (int h = 0; h < 8; ++h) p.fillRect(HandleRect(r, h), kSelection);
      } else if (c == selection.front()) {
        p.fillRect(QRect(r.topLeft() - QPoint(3, 3), QSize(5, 5)), kSelection);
      }
    }
  }
  if (gesture_ == TGesture::RubberBand || gesture_ == TGesture::Place) {
    p.setPen(QPen(kSelection, 1, Qt::DotLine));
    p.setBrush(QColor(0, 102, 204, 30));
    p.drawRect(QRect(press_, now_).normalized());
  } else if (gesture_ == TGesture::BandHeight && band_strip_ >= 0) {
    p.setPen(QPen(kSelection, 2));
    // The band-height line never goes above the band's area top, which stands for a height of
    // zero.
    const int y = std::max(now_.y(), strips_[static_cast<size_t>(band_strip_)].AreaTop);
    p.drawLine(0, y, page_width, y);
  }
  // The time this paint took, in milliseconds, is kept in last_paint_ms_.
  last_paint_ms_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

QRect TDesignCanvas::HandleRect(const QRect& r, int handle) const {
  const int xs[3] = {r.left(), r.center().x(), r.right()};
  const int ys[3] = {r.top(), r.center().y(), r.bottom()};
  // 0 1 2 across the top, 3 4 the middle's ends, 5 6 7 across the bottom.
  static const int col[8] = {0, 1, 2, 0, 2, 0, 1, 2};
  static const int row[8] = {0, 0, 0, 1, 1, 2, 2, 2};
  // Each handle is a kHandle-square centred on a corner or on the middle of an edge of r.
  return {xs[col[handle]] - kHandle / 2, ys[row[handle]] - kHandle / 2, kHandle, kHandle};
}

// --- Selection --------------------------------------------------------------------------------

TDesignCanvas::TSelected TDesignCanvas::EntryOf(const TppComponent& c) {
  // A named component is kept by its name, and after a rebuild it is found in whatever component
  // of that name the layout holds. An unnamed one is kept by its address and is found only while
  // that same object is in a band.
  return c.Name().empty() ? TSelected{std::string(), &c} : TSelected{c.Name(), nullptr};
}

std::vector<TppComponent*> TDesignCanvas::Selection() const {
  std::vector<TppComponent*> out;
  if (selected_.empty()) return out;
  // For each entry only the first match, in printed order, is taken. So each entry gives at most
  // one component, and the result follows the entries' order.
  for (const TSelected& entry : selected_) {
    for (const TStrip& s : strips_) {
      bool found = false;
      for (int i = 0; i < s.Band->ObjectCount() && !found; ++i) {
        TppComponent* c = s.Band->Objects(i);
        if (entry.Unnamed != nullptr ? c == entry.Unnamed : c->Name() == entry.Name) {
          out.push_back(c);
          found = true;
        }
      }
      if (found) break;
    }
  }
  return out;
}

void TDesignCanvas::ForgetUnnamed() {
  std::erase_if(selected_, [](const TSelected& e) { return e.Unnamed != nullptr; });
}

TppBand* TDesignCanvas::SelectedBand() const {
  // A band counts as selected only when no component is. It is stored by its strip title and
  // looked up again among the current strips.
  if (!selected_.empty() || selected_band_.empty()) return nullptr;
  for (const TStrip& s : strips_) {
    if (s.Title == QString::fromStdString(selected_band_)) return s.Band;
  }
  return nullptr;
}

void TDesignCanvas::Select(const std::vector<TppComponent*>& components) {
  std::vector<TSelected> entries;
  for (TppComponent* c : components) entries.push_back(EntryOf(*c));
  // Nothing is announced when the same components are chosen again and no band was selected.
  if (entries == selected_ && selected_band_.empty()) return;
  selected_ = std::move(entries);
  selected_band_.clear();
  SelectionChanged();
}

void TDesignCanvas::SelectBand(TppBand* band) {
  const TStrip* s = StripOf(band);
  selected_.clear();
  // Selecting a band always clears the components and announces the change. A band without a strip
  // stores an empty title, which selects nothing.
  selected_band_ = s != nullptr ? s->Title.toStdString() : std::string();
  SelectionChanged();
}

void TDesignCanvas::SelectByNames(const std::vector<std::string>& names) {
  std::vector<TSelected> entries;
  for (const std::string& name : names) entries.push_back({name, nullptr});
  if (entries == selected_ && selected_band_.empty()) return;
  selected_ = std::move(entries);
  selected_band_.clear();
  SelectionChanged();
}

std::vector<std::pair<TppBand*, QString>> TDesignCanvas::Bands() const {
  std::vector<std::pair<TppBand*, QString>> out;
  for (const TStrip& s : strips_) out.emplace_back(s.Band, s.Title);
  return out;
}

void TDesignCanvas::SelectionChanged() {
  update();
  if (on_selection_) on_selection_();
}

void TDesignCanvas::SetPlacing(std::optional<TppShowComponent> kind) {
  placing_ = kind;
  setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
}

TppComponent* TDesignCanvas::ComponentAt(QPoint p) const {
  const int i = StripAt(p.y());
  if (i < 0) return nullptr;
  const TStrip& s = strips_[static_cast<size_t>(i)];
  // The strip's objects are searched from last to first, so the one drawn on top wins. The hit
  // area is 2 px larger on each side, so thin lines can be hit.
  for (int k = s.Band->ObjectCount() - 1; k >= 0; --k) {
    TppComponent* c = s.Band->Objects(k);
    if (ComponentRect(*c).adjusted(-2, -2, 2, 2).contains(p)) return c;
  }
  return nullptr;
}

int TDesignCanvas::HandleAt(QPoint p) const {
  const std::vector<TppComponent*> selection = Selection();
  // Handles exist only for a single selected component. Each handle's hit square is 2 px larger on
  // each side than the square drawn.
  if (selection.size() != 1) return -1;
  const QRect r = ComponentRect(*selection.front());
  for (int h = 0; h < 8; ++h) {
    if (HandleRect(r, h).adjusted(-2, -2, 2, 2).contains(p)) return h;
  }
  return -1;
}

// --- Gestures ---------------------------------------------------------------------------------

void TDesignCanvas::mousePressEvent(QMouseEvent* event) {
  // The press is checked in this order: placing, then a handle of the single selection, then a
  // band's bottom edge, then a title bar, then a component, and otherwise a rubber band. So a
  // handle or a band edge wins over a component lying under it.
  if (event->button() != Qt::LeftButton || report_ == nullptr) return;
  setFocus();
  press_ = now_ = event->position().toPoint();
  carried_drawn_ = false;
  // Shift or Ctrl toggles a clicked component in or out of the selection, and a rubber band
  // started this way adds to the current selection.
  const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  adding_ = adding;
  const int strip = StripAt(press_.y());
  if (placing_) {
    gesture_ = strip >= 0 ? TGesture::Place : TGesture::None;
    return;
  }
  if ((handle_ = HandleAt(press_)) >= 0) {
    gesture_ = TGesture::Resize;
    return;
  }
  for (size_t i = 0; i < strips_.size(); ++i) {
    const int bottom = strips_[i].AreaTop + strips_[i].AreaHeight;
    if (std::abs(press_.y() - bottom) <= kEdgeGrip) {
      gesture_ = TGesture::BandHeight;
      band_strip_ = static_cast<int>(i);
      return;
    }
  }
  // A press in a strip's title bar, above its area, selects that band and starts no gesture.
  if (strip >= 0 && press_.y() < strips_[static_cast<size_t>(strip)].AreaTop) {
    SelectBand(strips_[static_cast<size_t>(strip)].Band);
    gesture_ = TGesture::None;
    return;
  }
  if (TppComponent* c = ComponentAt(press_)) {
    std::vector<TppComponent*> selection = Selection();
    auto at = std::find(selection.begin(), selection.end(), c);
    if (adding) {
      if (at != selection.end()) {
        selection.erase(at);
      } else {
        selection.push_back(c);
      }
      Select(selection);
      gesture_ = TGesture::None;
      return;
    }
    // Pressing on a component that is already selected keeps the whole selection, so everything
    // selected moves together. Otherwise the pressed component becomes the only one selected.
    if (at == selection.end()) Select({c});
    gesture_ = TGesture::Move;
    guides_.Begin(Selection());
    // An invalid move_ makes paintEvent follow the mouse until the first MoveTo after the drag
    // starts.
    move_ = {};
    return;
  }
  if (!adding) Select({});
  // A press outside every strip clears the selection, unless Shift or Ctrl is held, and starts
  // nothing.
  gesture_ = strip >= 0 ? TGesture::RubberBand : TGesture::None;
}

void TDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (gesture_ == TGesture::None) {
    // The cursor says what a press here would do.
    Qt::CursorShape shape = placing_ ? Qt::CrossCursor : Qt::ArrowCursor;
    const int h = HandleAt(at);
    // Handles 0 and 7 are the top-left and bottom-right corners, 2 and 5 the other corners, 1 and
    // 6 the middles of the top and bottom edges, and 3 and 4 the middles of the side edges.
    if (h == 0 || h == 7) shape = Qt::SizeFDiagCursor;
    if (h == 2 || h == 5) shape = Qt::SizeBDiagCursor;
    if (h == 1 || h == 6) shape = Qt::SizeVerCursor;
    if (h == 3 || h == 4) shape = Qt::SizeHorCursor;
    for (const TStrip& s : strips_) {
      if (h < 0 && !placing_ && std::abs(at.y() - (s.AreaTop + s.AreaHeight)) <= kEdgeGrip) {
        shape = Qt::SplitVCursor;
      }
    }
    if (cursor().shape() != shape) setCursor(shape);
    return;
  }
  now_ = at;
  // The carried images are made only after the mouse has moved kMinDrag, so a plain click never
  // redraws the strips.
  if ((gesture_ == TGesture::Move || gesture_ == TGesture::Resize) && !carried_drawn_ &&
      (now_ - press_).manhattanLength() >= kMinDrag) {
    Guarded(this, [this] { DrawCarried(); });
  }
  if (gesture_ == TGesture::Move && carried_drawn_) move_ = MoveTo(now_);
  TellDragStatus();
  update();
}

void TDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  now_ = at;
  Guarded(this, [&] { Finish(at); });
  // When the gesture is still set, Finish made no change, because Edit would have cleared
  // gesture_. The strips drawn without the carried components are then redrawn with them.
  if (gesture_ != TGesture::None) {
    gesture_ = TGesture::None;
    if (carried_drawn_) {
      for (TStrip& s : strips_) DrawStrip(s);
    }
  }
  carried_drawn_ = false;
  carried_.clear();
  guides_.End();
  move_ = {};
  update();
}

void TDesignCanvas::Finish(QPoint at) {
  const TGesture gesture = gesture_;
  // A move, resize or band-height gesture shorter than kMinDrag, in Manhattan length, is a click
  // and changes nothing. Place and rubber band always finish.
  const bool dragged = (at - press_).manhattanLength() >= kMinDrag;
  switch (gesture) {
    case TGesture::Move:
      if (dragged) FinishMove(at);
      break;
    case TGesture::Resize:
      if (dragged) FinishResize();
      break;
    case TGesture::BandHeight:
      if (dragged) FinishBandHeight(at);
      break;
    case TGesture::Place:
      FinishPlace(at);
      break;
    case TGesture::RubberBand:
      FinishRubberBand();
      break;
    case TGesture::None:
      break;
  }
}

void TDesignCanvas::Edit(const QString& label, const std::function<void()>& change) {
  gesture_ = TGesture::None;  // the change rebuilds the strips
  session_.Change(label, change);
}

TDesignCanvas::TMoveTo TDesignCanvas::MoveTo(QPoint at) {
  TMoveTo m;
  const std::vector<TppComponent*> selection = Selection();
  if (selection.empty()) return m;
  const TppComponent& first = *selection.front();
  m.From = StripOf(first.Band());
  const int target_index = StripAt(at.y());
  // Outside every strip, the target is the first component's own band.
  m.To = target_index >= 0 ? &strips_[static_cast<size_t>(target_index)] : m.From;
  if (m.From == nullptr || m.To == nullptr) return m;
  // The first component lands on a guide or the grid; the others keep their places beside it.
  const QPoint d = at - press_;
  const TMicrons raw_dx = scale_.ToMicrons(d.x());
  // The distance between the two areas' tops is taken off, so dy is measured within the target
  // band. With the source area at 100, the target area at 300 and the mouse 230 px lower, dy is 30
  // px: the top lands 30 px lower in the new band.
  const TMicrons raw_dy = scale_.ToMicrons(d.y() - (m.To->AreaTop - m.From->AreaTop));
  const render::TBox box{first.LeftMicrons(), first.TopMicrons(), first.WidthMicrons(),
                         first.HeightMicrons()};
  const TGuideSnap snap =
      guides_.Move(*m.To->Band, box, raw_dx, raw_dy, grid_, scale_.ToMicrons(kGuideReach));
  m.Dx = snap.Dx;
  m.Dy = snap.Dy;
  // Both ends are converted to pixels separately, so the preview lines up exactly with the pixel
  // position where the snapped component will be drawn.
  m.Pixels = {scale_.ToPixels(box.Left + m.Dx) - scale_.ToPixels(box.Left),
              m.To->AreaTop + scale_.ToPixels(box.Top + m.Dy) -
                  (m.From->AreaTop + scale_.ToPixels(box.Top))};
  m.Valid = true;
  return m;
}

void TDesignCanvas::TellDragStatus() {
  if (!on_drag_status_ || report_ == nullptr || !carried_drawn_) return;
  const std::vector<TppComponent*> selection = Selection();
  if (selection.empty()) return;
  const TppComponent& first = *selection.front();
  render::TBox box{first.LeftMicrons(), first.TopMicrons(), first.WidthMicrons(),
                   first.HeightMicrons()};
  if (gesture_ == TGesture::Move && move_.Valid) {
    // The shown position is clamped at zero, as FinishMove clamps it.
    box.Left = std::max<TMicrons>(box.Left + move_.Dx, 0);
    box.Top = std::max<TMicrons>(box.Top + move_.Dy, 0);
  } else if (gesture_ == TGesture::Resize) {
    const QRect r = ResizedRect();
    const TStrip* strip = StripOf(first.Band());
    if (strip == nullptr) return;
    // During a resize the shown box is read back from the preview rect, relative to the band's
    // area top.
    box = {scale_.ToMicrons(r.left()), scale_.ToMicrons(r.top() - strip->AreaTop),
           scale_.ToMicrons(r.width()), scale_.ToMicrons(r.height())};
  } else {
    return;
  }
  on_drag_status_(TDragGuides::BoxText(box, report_->Units()));
}

void TDesignCanvas::FinishMove(QPoint at) {
  std::vector<TppComponent*> selection = Selection();
  if (selection.empty()) return;
  const TMoveTo m = MoveTo(at);
  if (!m.Valid) return;
  const TMicrons dx = m.Dx;
  const TMicrons dy = m.Dy;
  TppBand* band = m.To->Band;
  const bool other_band = m.To != m.From;
  // A move that snaps back to the same place in the same band adds no step to the session.
  if (dx == 0 && dy == 0 && !other_band) return;
  Edit(tr("Move"), [&] {
    for (TppComponent* c : selection) {
      // Every selected component moves by the first one's snapped offset, clamped at zero, and all
      // go to the target band if the band changed.
      c->SetLeftMicrons(std::max<TMicrons>(c->LeftMicrons() + dx, 0));
      c->SetTopMicrons(std::max<TMicrons>(c->TopMicrons() + dy, 0));
      if (other_band) c->SetBand(band);
    }
  });
}

QRect TDesignCanvas::ResizedRect() const {
  if (carried_.empty()) return {};
  QRect r = carried_.front().Rect;
  const QPoint d = now_ - press_;
  // The left column of handles (0, 3, 5) moves the left edge, the right column (2, 4, 7) the right
  // edge, the top row (0, 1, 2) the top and the bottom row (5, 6, 7) the bottom. An edge stops at
  // the opposite one, so the preview never turns inside out.
  if (handle_ == 0 || handle_ == 3 || handle_ == 5)
    r.setLeft(std::min(r.left() + d.x(), r.right()));
  if (handle_ == 2 || handle_ == 4 || handle_ == 7)
    r.setRight(std::max(r.right() + d.x(), r.left()));
  if (handle_ == 0 || handle_ == 1 || handle_ == 2) r.setTop(std::min(r.top() + d.y(), r.bottom()));
  if (handle_ == 5 || handle_ == 6 || handle_ == 7)
    r.setBottom(std::max(r.bottom() + d.y(), r.top()));
  return r;
}

void TDesignCanvas::FinishResize() {
  std::vector<TppComponent*> selection = Selection();
  if (selection.size() != 1) return;
  TppComponent& c = *selection.front();
  const QPoint d = now_ - press_;
  TMicrons left = c.LeftMicrons(), top = c.TopMicrons();
  TMicrons right = left + c.WidthMicrons(), bottom = top + c.HeightMicrons();
  const TMicrons dx = scale_.ToMicrons(d.x()), dy = scale_.ToMicrons(d.y());
  // Each moved edge is snapped to the grid in microns. Unlike the preview, an edge dragged past
  // its opposite is swapped with it, and left and top are then clamped at zero.
  if (handle_ == 0 || handle_ == 3 || handle_ == 5) left = grid_.Snapped(left + dx);
  if (handle_ == 2 || handle_ == 4 || handle_ == 7) right = grid_.Snapped(right + dx);
  if (handle_ == 0 || handle_ == 1 || handle_ == 2) top = grid_.Snapped(top + dy);
  if (handle_ == 5 || handle_ == 6 || handle_ == 7) bottom = grid_.Snapped(bottom + dy);
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  left = std::max<TMicrons>(left, 0);
  top = std::max<TMicrons>(top, 0);
  Edit(tr("Resize"), [&] {
    c.SetLeftMicrons(left);
    c.SetTopMicrons(top);
    c.SetWidthMicrons(std::max<TMicrons>(right - left, 0));
    c.SetHeightMicrons(std::max<TMicrons>(bottom - top, 0));
  });
}

void TDesignCanvas::FinishBandHeight(QPoint at) {
  if (band_strip_ < 0) return;
  TStrip& s = strips_[static_cast<size_t>(band_strip_)];
  const TMicrons height =
      grid_.Snapped(std::max<TMicrons>(scale_.ToMicrons(at.y() - s.AreaTop), 0));
  TppBand* band = s.Band;
  // An unchanged height adds no step to the session.
  if (height == band->HeightMicrons()) return;
  Edit(tr("Band height"), [&] { band->SetHeightMicrons(height); });
}

void TDesignCanvas::FinishPlace(QPoint at) {
  const int i = StripAt(press_.y());
  if (i < 0 || !placing_) return;
  const TStrip& s = strips_[static_cast<size_t>(i)];
  const QRect r = QRect(press_, at).normalized();
  render::TBox box;
  // The top-left corner is snapped to the grid. Width and height are set only for a drag of at
  // least kMinDrag each way, as the snapped right or bottom edge minus the snapped left or top.
  box.Left = grid_.Snapped(std::max<TMicrons>(scale_.ToMicrons(r.left()), 0));
  box.Top = grid_.Snapped(std::max<TMicrons>(scale_.ToMicrons(r.top() - s.AreaTop), 0));
  if (r.width() >= kMinDrag && r.height() >= kMinDrag) {
    box.Width = grid_.Snapped(scale_.ToMicrons(r.right())) - box.Left;
    box.Height = grid_.Snapped(scale_.ToMicrons(r.bottom() - s.AreaTop)) - box.Top;
  }
  const TppShowComponent kind = *placing_;
  TppBand* band = s.Band;
  TppComponent* made = nullptr;
  // Placing ends before the change, so each press places a single component.
  placing_.reset();
  setCursor(Qt::ArrowCursor);
  Edit(tr("Place %1").arg(KindCaption(kind)), [&] { made = NewComponent(kind, *band, box); });
  // The new component is selected when the change has produced one, and on_placed_ is told in any
  // case.
  if (made != nullptr) Select({made});
  if (on_placed_) on_placed_();
}

void TDesignCanvas::FinishRubberBand() {
  const QRect r = QRect(press_, now_).normalized();
  // With Shift or Ctrl the rubber band adds to the current selection without doubling any
  // component. A component is picked when its rect meets the band at all, not only when it lies
  // wholly inside it.
  std::vector<TppComponent*> picked = adding_ ? Selection() : std::vector<TppComponent*>();
  for (const TStrip& s : strips_) {
    for (int i = 0; i < s.Band->ObjectCount(); ++i) {
      TppComponent* c = s.Band->Objects(i);
      if (r.intersects(ComponentRect(*c)) &&
          std::find(picked.begin(), picked.end(), c) == picked.end()) {
        picked.push_back(c);
      }
    }
  }
  Select(picked);
}

void TDesignCanvas::Nudge(TMicrons dx, TMicrons dy, bool resize) {
  std::vector<TppComponent*> selection = Selection();
  if (selection.empty()) return;
  Edit(resize ? tr("Resize") : tr("Move"), [&] {
    for (TppComponent* c : selection) {
      if (resize) {
        // Shift resizes by changing width and height and keeps the top-left corner. Both ways,
        // every value is clamped at zero.
        c->SetWidthMicrons(std::max<TMicrons>(c->WidthMicrons() + dx, 0));
        c->SetHeightMicrons(std::max<TMicrons>(c->HeightMicrons() + dy, 0));
      } else {
        c->SetLeftMicrons(std::max<TMicrons>(c->LeftMicrons() + dx, 0));
        c->SetTopMicrons(std::max<TMicrons>(c->TopMicrons() + dy, 0));
      }
    }
  });
}

void TDesignCanvas::keyPressEvent(QKeyEvent* event) {
  int kx = 0, ky = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      kx = -1;
      break;
    case Qt::Key_Right:
      kx = 1;
      break;
    case Qt::Key_Up:
      ky = -1;
      break;
    case Qt::Key_Down:
      ky = 1;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EditTextInPlace();
      return;
    case Qt::Key_Escape:
      if (placing_) {
        SetPlacing(std::nullopt);
        if (on_placed_) on_placed_();
        return;
      }
      QWidget::keyPressEvent(event);
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  const TMicrons step =
      (event->modifiers() & Qt::ControlModifier) ? scale_.OnePixel() : std::max(grid_.Step, 1);
  const bool resize = event->modifiers() & Qt::ShiftModifier;
  Guarded(this, [&] { Nudge(kx * step, ky * step, resize); });
}

void TDesignCanvas::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QWidget::wheelEvent(event);  // the scroll area scrolls
    return;
  }
  // A standard wheel notch is 120 in angleDelta. A smaller delta gives zero notches here and does
  // nothing.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  if (on_zoom_step_) on_zoom_step_(notches);
  event->accept();
}

void TDesignCanvas::contextMenuEvent(QContextMenuEvent* event) {
  if (report_ == nullptr || !on_context_menu_) return;
  const QPoint at = event->pos();
  const int strip = StripAt(at.y());
  TppBand* band = strip >= 0 ? strips_[static_cast<size_t>(strip)].Band : nullptr;
  if (TppComponent* c = ComponentAt(at)) {
    const std::vector<TppComponent*> selection = Selection();
    // A right click on an unselected component selects it alone, and on a selected one keeps the
    // selection. On a band without a component under the pointer it selects the band. The menu
    // gets the band under the pointer, or null outside every strip.
    if (std::find(selection.begin(), selection.end(), c) == selection.end()) Select({c});
  } else if (band != nullptr) {
    SelectBand(band);
  }
  on_context_menu_(event->globalPos(), band);
}

void TDesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || placing_) return;
  TppComponent* c = ComponentAt(event->position().toPoint());
  if (c != nullptr && TTextInPlace::Editable(*c)) TTextInPlace::Open(*this, session_, *c);
}

void TDesignCanvas::EditTextInPlace() {
  const std::vector<TppComponent*> selection = Selection();
  if (selection.size() == 1 && TTextInPlace::Editable(*selection.front())) {
    TTextInPlace::Open(*this, session_, *selection.front());
  }
}

// --- Fields dropped from the field list ---------------------------------------------------------

void TDesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
  // Only a drag carrying the field list's format is accepted, and only while a report is shown.
  if (report_ != nullptr && event->mimeData()->hasFormat(QString::fromLatin1(kFieldMimeType))) {
    event->acceptProposedAction();
  }
}

void TDesignCanvas::dragMoveEvent(QDragMoveEvent* event) {
  const int strip = StripAt(event->position().toPoint().y());
  // While moving, the drag is accepted only over a strip, so the cursor shows where a drop would
  // be refused.
  if (strip >= 0 && event->mimeData()->hasFormat(QString::fromLatin1(kFieldMimeType))) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TDesignCanvas::dropEvent(QDropEvent* event) {
  const QPoint at = event->position().toPoint();
  const int i = StripAt(at.y());
  if (i < 0 || !on_field_dropped_) return;
  const TStrip& s = strips_[static_cast<size_t>(i)];
  // The drop point becomes the snapped top-left corner of the new field in that band. The Ctrl
  // state and the global position go along to on_field_dropped_.
  const TMicrons left = grid_.Snapped(std::max<TMicrons>(scale_.ToMicrons(at.x()), 0));
  const TMicrons top = grid_.Snapped(std::max<TMicrons>(scale_.ToMicrons(at.y() - s.AreaTop), 0));
  event->acceptProposedAction();
  TppBand& band = *s.Band;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const QPoint global = mapToGlobal(at);
  Guarded(this, [&] { on_field_dropped_(*event->mimeData(), band, left, top, ctrl, global); });
}

}  // namespace zorv::gui
