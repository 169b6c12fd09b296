// SPDX-License-Identifier: Apache-2.0
// TDesignCanvas: the design page's drawing area. It shows one report's bands stacked as they
// print (title, header, group headers outermost first, detail, group footers innermost first,
// footer, summary, page style), each under a bar with its name and with a bottom edge that
// drags its height; the components drawn by the page painter, a grid, the selection.
//
// The mouse and keys edit the layout through the session (one undoable step per gesture):
// click, Shift/Ctrl+click and a rubber band select; a drag moves the selection (into another
// band when dropped there); eight handles resize a single selection; the arrow keys move by a
// grid step, with Ctrl by a pixel, and with Shift resize; with a palette kind chosen, a click
// or a dragged rectangle places a new component. Positions snap to the grid; Ctrl+wheel zooms.
// A dragged selection snaps to the edges and centres of the band's other components, with the
// guide lines shown, and tells its position and size as it goes.
// A double-click or Enter edits a label's or memo's text in place; a field from the field list
// dropped on a band and a context menu go to the window, which owns those commands.
//
// The selection is kept by component name, so that it outlives an undo (which makes every component
// anew); a component without a name (a host's) is kept by itself until then. Each band is drawn
// once into an image and kept until the layout or the zoom changes; a drag draws only the
// components it carries.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

class QMimeData;
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/designer/design_scale.h"
#include "gui/designer/drag_guides.h"
#include "report/design/designer.h"

namespace zorv {
class TppBand;
class TppComponent;
class TppReport;
}  // namespace zorv

namespace zorv::gui {

class TDesignerSession;

class TDesignCanvas : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDesignCanvas)

 public:
  static constexpr int kBarHeight = 18;  // a band's name bar, in pixels

  TDesignCanvas(TDesignerSession& session, QWidget* parent);

  // The report whose bands show (the designed one or a child report), and the width of its
  // printable area. Draws anew.
  void SetReport(TppReport* report, TMicrons printable_width);
  TppReport* Report() const { return report_; }
  // The layout changed (or was made anew by an undo): finds the selection again by name and
  // draws anew.
  void Rebuild();

  const TDesignScale& Scale() const { return scale_; }
  void SetZoom(double zoom);
  // Called with the notches of a Ctrl+wheel (up: positive), to zoom in or out.
  void SetOnZoomStep(std::function<void(int)> f) { on_zoom_step_ = std::move(f); }
  TDesignGrid& Grid() { return grid_; }
  void SetGrid(const TDesignGrid& grid);

  // The selected components in the order they were selected, or the selected band (then no
  // components are selected).
  std::vector<TppComponent*> Selection() const;
  TppBand* SelectedBand() const;
  void Select(const std::vector<TppComponent*>& components);
  void SelectBand(TppBand* band);
  void SelectByNames(const std::vector<std::string>& names);
  // The layout is about to be made anew (an undo): components without a name cannot be found
  // again, so they leave the selection.
  void ForgetUnnamed();
  // The bands as stacked, with the titles their bars show.
  std::vector<std::pair<TppBand*, QString>> Bands() const;
  void SetOnSelectionChanged(std::function<void()> f) { on_selection_ = std::move(f); }

  // The kind the next click places, or none (the pointer).
  void SetPlacing(std::optional<TppShowComponent> kind);
  void SetOnPlaced(std::function<void()> f) { on_placed_ = std::move(f); }
  // Called while a drag moves or resizes with the box's position and size, for a status bar.
  void SetOnDragStatus(std::function<void(const QString&)> f) { on_drag_status_ = std::move(f); }
  // Called for a field from the field list dropped on band at left, top (micrometres in the
  // band, on the grid), with whether Ctrl was held and the global position.
  using TFieldDropped =
      std::function<void(const QMimeData&, TppBand&, TMicrons, TMicrons, bool, QPoint)>;
  void SetOnFieldDropped(TFieldDropped f) { on_field_dropped_ = std::move(f); }
  // Called for a context menu at a global position, with the band under the pointer (or
  // null); what is under the pointer is selected first.
  void SetOnContextMenu(std::function<void(QPoint, TppBand*)> f) {
    on_context_menu_ = std::move(f);
  }

  // Where things stand in the widget, in pixels (for the rulers and for tests).
  QRect ComponentRect(const TppComponent& component) const;
  QRect BandArea(const TppBand& band) const;  // without its name bar
  struct TStripInfo {
    int AreaTop;
    int AreaHeight;
  };
  std::vector<TStripInfo> Strips() const;

  // The single selected label's or memo's text in an editor over it (double-click, Enter).
  void EditTextInPlace();

  // The arrow keys' edit: moves (or, resize, resizes) the selection by dx, dy micrometres.
  void Nudge(TMicrons dx, TMicrons dy, bool resize);

  // The time the last paint took, in milliseconds (for the benchmark).
  double LastPaintMs() const { return last_paint_ms_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct TStrip {
    TppBand* Band;
    QString Title;
    int BarTop = 0;
    int AreaTop = 0;
    int AreaHeight = 0;
    QImage Image;  // the band's components, those carried by a drag left out
  };
  enum class TGesture { None, Move, Resize, BandHeight, RubberBand, Place };

  void LayOutStrips();
  void DrawStrip(TStrip& strip);
  void DrawCarried();
  int StripAt(int y) const;  // the strip whose area or bar holds y, or -1
  const TStrip* StripOf(const TppBand* band) const;
  TppComponent* ComponentAt(QPoint p) const;
  int HandleAt(QPoint p) const;  // 0..7 around the single selection, or -1
  QRect HandleRect(const QRect& r, int handle) const;
  QRect ResizedRect() const;
  void SelectionChanged();
  void Finish(QPoint at);
  void FinishMove(QPoint at);
  void FinishResize();
  void FinishBandHeight(QPoint at);
  void FinishPlace(QPoint at);
  void FinishRubberBand();
  // Where a move of the selection to at lands: the strips it leaves and enters, and the first
  // component's move in micrometres, on a neighbour's guide or the grid.
  struct TMoveTo {
    bool Valid = false;
    const TStrip* From = nullptr;
    const TStrip* To = nullptr;
    TMicrons Dx = 0, Dy = 0;
    QPoint Pixels;  // the same move on screen
  };
  TMoveTo MoveTo(QPoint at);
  void TellDragStatus();
  void Edit(const QString& label, const std::function<void()>& change);

  TDesignerSession& session_;
  TppReport* report_ = nullptr;
  TMicrons width_ = 0;  // printable width
  TDesignScale scale_;
  TDesignGrid grid_;
  std::vector<TStrip> strips_;
  // A selected component: by name, or (one a host made without a name) by itself.
  struct TSelected {
    std::string Name;
    const TppComponent* Unnamed = nullptr;
    friend bool operator==(const TSelected&, const TSelected&) = default;
  };
  static TSelected EntryOf(const TppComponent& c);

  std::vector<TSelected> selected_;  // in the order selected
  std::string selected_band_;        // its bar's title
  std::optional<TppShowComponent> placing_;
  std::function<void()> on_selection_;
  std::function<void()> on_placed_;
  std::function<void(int)> on_zoom_step_;
  std::function<void(const QString&)> on_drag_status_;
  TDragGuides guides_;
  TMoveTo move_;  // of the drag under way
  std::function<void(QPoint, TppBand*)> on_context_menu_;
  TFieldDropped on_field_dropped_;

  // The gesture under way.
  TGesture gesture_ = TGesture::None;
  QPoint press_;
  QPoint now_;
  int handle_ = -1;
  int band_strip_ = -1;
  bool carried_drawn_ = false;
  bool adding_ = false;  // Shift or Ctrl held at the press
  struct TCarried {
    QRect Rect;  // where it stood when the drag began
    QImage Image;
  };
  std::vector<TCarried> carried_;
  double last_paint_ms_ = 0;
};

}  // namespace zorv::gui
