// SPDX-License-Identifier: Apache-2.0
// TDesignerCommands: the designer window's menu bar and context menus. It puts every toolbar
// command in a menu (File, Edit, View, Insert, Format, Report, Help) with its mnemonic, its
// shortcut beside it and a tooltip "Name (Shortcut)", and adds the commands that have no
// button: select all, zoom in and out, insert and remove bands, insert a group, edit a text in
// place, properties. Commands that work on the canvas are enabled on the design page only, so
// that a key means one thing on every page.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPoint>
#include <functional>
#include <vector>

#include "report/design/band_edits.h"

class QAction;
class QMenu;
class QWidget;

namespace zorv {
class TppBand;
}

namespace zorv::gui {

class TDesignerWindow;

class TDesignerCommands {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDesignerCommands)

 public:
  // Builds the menu bar of window, whose toolbars are built.
  explicit TDesignerCommands(TDesignerWindow& window);
  ~TDesignerCommands();
  TDesignerCommands(const TDesignerCommands&) = delete;
  TDesignerCommands& operator=(const TDesignerCommands&) = delete;

  // The canvas's context menu at global position at: for the components under the selection,
  // or for band when no component is selected.
  void ShowCanvasMenu(QPoint at, TppBand* band);
  // The command of that object name, or null.
  QAction* Command(const char* name) const;

  void InsertBand(TBandKind kind);
  // Asks for the break and the options and adds the group with its bands.
  void InsertGroup();
  void RemoveBand(TppBand& band);

 private:
  void BuildMenus();
  QAction* Add(QMenu* menu, const char* name, const QString& text, const QKeySequence& key,
               const char* icon, std::function<void()> run);
  // Takes a toolbar's action into menu with a mnemonic caption, its icon and its tooltip.
  QAction* Take(QMenu* menu, const char* name, const QString& text, const char* icon = nullptr);
  void FillBandMenu(QMenu* menu);
  void PageChanged();

  TDesignerWindow& window_;
  std::vector<QAction*> design_only_;
  // The pages' signal, let go before the window's widgets (which may still emit it) go.
  QMetaObject::Connection page_changed_;
};

// "Name (Shortcut)", the tooltip of a command (text without its mnemonic).
QString CommandToolTip(const QString& text, const QKeySequence& key);

}  // namespace zorv::gui
