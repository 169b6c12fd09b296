// SPDX-License-Identifier: Apache-2.0

#include "report/design/layout_edits.h"

#include <algorithm>

#include "report/band.h"
#include "report/report_component.h"

namespace zorv {

void AlignComponents(const std::vector<TppComponent*>& components, TAlignEdge edge) {
  if (components.size() < 2) return;
  const TppComponent& first = *components.front();
  // The first component's edges are taken before the loop; the first is in the list too and is set
  // to its own position.
  const TMicrons left = first.LeftMicrons(), top = first.TopMicrons();
  const TMicrons right = left + first.WidthMicrons(), bottom = top + first.HeightMicrons();
  for (TppComponent* c : components) {
    switch (edge) {
      case TAlignEdge::Lefts:
        c->SetLeftMicrons(left);
        break;
      case TAlignEdge::HorizontalCentres:
        // Example: first at left 100 with width 50; a component of width 20 moves to 100 + (50 -
        // 20) / 2 = 115.
        c->SetLeftMicrons(left + (first.WidthMicrons() - c->WidthMicrons()) / 2);
        break;
      case TAlignEdge::Rights:
        c->SetLeftMicrons(right - c->WidthMicrons());
        break;
      case TAlignEdge::Tops:
        c->SetTopMicrons(top);
        break;
      case TAlignEdge::VerticalCentres:
        c->SetTopMicrons(top + (first.HeightMicrons() - c->HeightMicrons()) / 2);
        break;
      case TAlignEdge::Bottoms:
        c->SetTopMicrons(bottom - c->HeightMicrons());
        break;
    }
  }
}

void MakeSameSize(const std::vector<TppComponent*>& components, TSameSize what) {
  if (components.size() < 2) return;
  const TppComponent& first = *components.front();
  for (TppComponent* c : components) {
    if (what == TSameSize::Width) {
      c->SetWidthMicrons(first.WidthMicrons());
    } else {
      c->SetHeightMicrons(first.HeightMicrons());
    }
  }
}

void BringToFront(const std::vector<TppComponent*>& components) {
  for (TppComponent* c : components) {
    TppBand* band = c->Band();
    // Components outside any band have no order to change and are skipped.
    if (band == nullptr) continue;
    c->SetBand(nullptr);
    // Detaching from the band and attaching to the same band again is what moves it to the end of
    // that band's order.
    c->SetBand(band);
  }
}

void SendToBack(const std::vector<TppComponent*>& components) {
  // Every other component of the bands concerned goes behind them, in its order.
  std::vector<TppBand*> bands;
  // Each band is collected once, however many selected components it holds.
  for (TppComponent* c : components) {
    if (c->Band() != nullptr && std::find(bands.begin(), bands.end(), c->Band()) == bands.end()) {
      bands.push_back(c->Band());
    }
  }
  for (TppBand* band : bands) {
    // The others are gathered before any move, because BringToFront changes the order this index
    // loop reads.
    std::vector<TppComponent*> others;
    for (int i = 0; i < band->ObjectCount(); ++i) {
      TppComponent* c = band->Objects(i);
      if (std::find(components.begin(), components.end(), c) == components.end()) {
        others.push_back(c);
      }
    }
    // Bringing every unselected component to the front, in its existing order, leaves the selected
    // ones first in the band.
    BringToFront(others);
  }
}

void DeleteComponents(const std::vector<TppComponent*>& components) {
  // Each entry is freed, so the caller's pointers, including those held in this vector, are
  // invalid afterwards.
  for (TppComponent* c : components) delete c;
}

}  // namespace zorv
