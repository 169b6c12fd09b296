// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/component_palette.h"

#include <QActionGroup>

#include "gui/designer/component_kinds.h"
#include "gui/designer/design_icons.h"

namespace zorv::gui {

// The pointer comes first and starts checked. The exclusive group means that checking any button
// unchecks the one checked before.
TComponentPalette::TComponentPalette(const std::vector<TppPaletteEntry>& entries, QWidget* parent)
    : QToolBar(tr("Components"), parent) {
  setObjectName(QStringLiteral("Palette"));
  setIconSize(QSize(24, 24));
  group_ = new QActionGroup(this);
  group_->setExclusive(true);
  pointer_ = addAction(PointerIcon(), tr("Pointer"));
  pointer_->setObjectName(QStringLiteral("Pointer"));
  pointer_->setCheckable(true);
  pointer_->setChecked(true);
  pointer_->setToolTip(tr("Select, move and resize"));
  group_->addAction(pointer_);
  // Choosing the pointer sends nullopt, meaning no kind is armed.
  connect(pointer_, &QAction::triggered, this, [this] {
    if (on_chosen_) on_chosen_(std::nullopt);
  });
  addSeparator();
  for (const TppPaletteEntry& e : entries) {
    const QString caption = KindCaption(e.Kind);
    QAction* a = addAction(ReportKindIcon(e.Kind), caption);
    a->setObjectName(QString::fromStdString(e.Name));
    a->setCheckable(true);
    // A button is enabled only when the entry is drawable and its kind has a class. Disabled
    // buttons still appear, with a tooltip saying why.
    const bool placeable = e.Drawable && ComponentClassOf(e.Kind) != nullptr;
    a->setEnabled(placeable);
    a->setToolTip(placeable ? tr("%1: click in a band, or drag its rectangle").arg(caption)
                            : tr("%1: the report engine cannot draw this kind yet").arg(caption));
    group_->addAction(a);
    // The kind is copied into the lambda, so each button reports its own kind.
    const TppShowComponent kind = e.Kind;
    connect(a, &QAction::triggered, this, [this, kind] {
      if (on_chosen_) on_chosen_(kind);
    });
  }
}

// setChecked emits toggled, not triggered, so on_chosen_ is not called.
void TComponentPalette::Reset() { pointer_->setChecked(true); }

// Looks the action up by the object name set from the entry's Name, or "Pointer" for the pointer.
// It returns null when no action has that name.
QAction* TComponentPalette::Button(const char* kind_name) const {
  return findChild<QAction*>(QString::fromLatin1(kind_name));
}

}  // namespace zorv::gui
