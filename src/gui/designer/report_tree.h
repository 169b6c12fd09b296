// SPDX-License-Identifier: Apache-2.0
// TReportTree: the report shown on the design page as a tree, its bands in print order with
// their components under them, to select by name. Selecting here selects on the canvas and
// the other way round.
#pragma once

#include <QCoreApplication>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

namespace zorv {
class TppBand;
class TppComponent;
}  // namespace zorv

namespace zorv::gui {

class TReportTree : public QTreeWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TReportTree)

 public:
  explicit TReportTree(QWidget* parent);

  // Shows bands (in the order the canvas stacks them, with their titles) and marks selected.
  void Show(const std::vector<std::pair<TppBand*, QString>>& bands,
            const std::vector<TppComponent*>& selected, const TppBand* selected_band);
  // Called with what the user picked: components by name, or a band.
  void SetOnPicked(std::function<void(const std::vector<std::string>&, int band_index)> f) {
    on_picked_ = std::move(f);
  }
  // Called for a context menu at a global position, after the item under it was picked.
  void SetOnContextMenu(std::function<void(QPoint)> f) { on_context_menu_ = std::move(f); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Picked();

  bool showing_ = false;
  std::function<void(const std::vector<std::string>&, int)> on_picked_;
  std::function<void(QPoint)> on_context_menu_;
};

}  // namespace zorv::gui
