// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/component_palette.h"

#include <QActionGroup>
#include <QPainter>
#include <QPixmap>

#include "gui/designer/component_kinds.h"

namespace zorv::gui {

namespace {

// A small picture of the kind: what it looks like on the page.
QIcon KindIcon(TppShowComponent kind, bool drawable) {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = drawable ? QColor(40, 60, 100) : QColor(150, 150, 150);
  p.setPen(QPen(ink, 1.4));
  QFont f;
  f.setPixelSize(9);
  f.setBold(true);
  p.setFont(f);
  const QString name = QString::fromStdString(ShowComponentNames()[static_cast<size_t>(kind)]);
  const bool bound = name.startsWith(QStringLiteral("scDB"));
  switch (kind) {
    case TppShowComponent::scLine:
      p.drawLine(3, 10, 17, 10);
      break;
    case TppShowComponent::scShape:
      p.drawRoundedRect(3, 5, 14, 10, 3, 3);
      break;
    case TppShowComponent::scImage:
    case TppShowComponent::scDBImage:
      p.drawRect(3, 4, 14, 12);
      p.drawLine(4, 15, 9, 9);
      p.drawLine(9, 9, 16, 15);
      break;
    case TppShowComponent::scBarCode:
    case TppShowComponent::scDBBarCode:
      for (int x = 4; x < 17; x += 2) p.drawLine(x, 4, x, 16);
      break;
    case TppShowComponent::scRegion:
    case TppShowComponent::scSubReport:
      p.setPen(QPen(ink, 1, Qt::DashLine));
      p.drawRect(2, 3, 16, 14);
      break;
    case TppShowComponent::scMemo:
    case TppShowComponent::scDBMemo:
      for (int y = 5; y < 17; y += 4) p.drawLine(3, y, 17, y);
      break;
    default:
      p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter,
                 kind == TppShowComponent::scVariable         ? QStringLiteral("x=")
                 : kind == TppShowComponent::scSystemVariable ? QStringLiteral("#")
                                                              : QStringLiteral("A"));
      break;
  }
  if (bound) {
    p.setBrush(QColor(0, 140, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(13, 13, 6, 6);
  }
  return QIcon(pm);
}

QIcon PointerIcon() {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(40, 60, 100));
  p.setPen(Qt::NoPen);
  const QPointF arrow[] = {{6, 3}, {6, 16}, {9, 13}, {12, 18}, {14, 17}, {11, 12}, {15, 12}};
  p.drawPolygon(arrow, 7);
  return QIcon(pm);
}

}  // namespace

TComponentPalette::TComponentPalette(const std::vector<TppPaletteEntry>& entries, QWidget* parent)
    : QToolBar(tr("Components"), parent) {
  setObjectName(QStringLiteral("Palette"));
  setIconSize(QSize(20, 20));
  group_ = new QActionGroup(this);
  group_->setExclusive(true);
  pointer_ = addAction(PointerIcon(), tr("Pointer"));
  pointer_->setObjectName(QStringLiteral("Pointer"));
  pointer_->setCheckable(true);
  pointer_->setChecked(true);
  pointer_->setToolTip(tr("Select, move and resize"));
  group_->addAction(pointer_);
  connect(pointer_, &QAction::triggered, this, [this] {
    if (on_chosen_) on_chosen_(std::nullopt);
  });
  addSeparator();
  for (const TppPaletteEntry& e : entries) {
    const QString caption = KindCaption(e.Kind);
    QAction* a = addAction(KindIcon(e.Kind, e.Drawable), caption);
    a->setObjectName(QString::fromStdString(e.Name));
    a->setCheckable(true);
    const bool placeable = e.Drawable && ComponentClassOf(e.Kind) != nullptr;
    a->setEnabled(placeable);
    a->setToolTip(placeable ? tr("%1: click in a band, or drag its rectangle").arg(caption)
                            : tr("%1: the report engine cannot draw this kind yet").arg(caption));
    group_->addAction(a);
    const TppShowComponent kind = e.Kind;
    connect(a, &QAction::triggered, this, [this, kind] {
      if (on_chosen_) on_chosen_(kind);
    });
  }
}

void TComponentPalette::Reset() { pointer_->setChecked(true); }

QAction* TComponentPalette::Button(const char* kind_name) const {
  return findChild<QAction*>(QString::fromLatin1(kind_name));
}

}  // namespace zorv::gui
