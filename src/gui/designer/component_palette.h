// SPDX-License-Identifier: Apache-2.0
// TComponentPalette: the design tab's palette, from the designer window model's Palette(): the
// pointer, then a button per kind the designer's ShowComponents offers. A kind the report
// engine cannot draw yet is shown disabled, its tooltip saying so. Choosing a kind arms the
// canvas to place one; placing it (or Esc) brings the pointer back.
#pragma once

#include <QCoreApplication>
#include <QToolBar>
#include <functional>
#include <optional>
#include <vector>

#include "report/design/designer_form.h"

class QActionGroup;

namespace zorv::gui {

class TComponentPalette : public QToolBar {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TComponentPalette)

 public:
  TComponentPalette(const std::vector<TppPaletteEntry>& entries, QWidget* parent);

  void SetOnChosen(std::function<void(std::optional<TppShowComponent>)> f) {
    on_chosen_ = std::move(f);
  }
  // Back to the pointer, telling no one.
  void Reset();
  // The button of a kind ("scLabel"), or null when the palette does not offer it.
  QAction* Button(const char* kind_name) const;

 private:
  QActionGroup* group_;
  QAction* pointer_;
  std::function<void(std::optional<TppShowComponent>)> on_chosen_;
};

}  // namespace zorv::gui
