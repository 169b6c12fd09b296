// SPDX-License-Identifier: Apache-2.0
// TObjectInspector: every published property of the selection, read from the classes'
// property tables, each with the editor its kind needs: a check box (bool), a list (enum, and
// the existing names for references such as DataPipeline), a check box per element (set), a
// number box (integer; a float in the report's units), a text box (string; a list of the
// pipeline's fields for DataField, of fonts for a font's name), a colour button (colours), and
// the sub-objects' properties under them (Font: name, size, style, colour, and a button that
// opens the font dialog). An edit is one change of the layout through the session, made on
// every selected object that has the property; a value the selected objects do not share shows
// blank. Enumerations show readable captions with the stored name as tooltip; the property
// names stay the template's, described in a tooltip. Colours show as a swatch, their name
// where they have one and their #RRGGBB, which can be typed.
//
// Showing the same objects again (after an edit, which rebuilds the rows) keeps the scroll
// position, the current row and the focus on its editor.
//
// Lengths stored in micrometres show once, as the lengths in the report's units beside them;
// the units, the band, the report's template (where it is stored) and method pointers are not
// shown.
#pragma once

#include <QCoreApplication>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/properties.h"

namespace zorv {
class TComponent;
class TPersistent;
class TppReport;
}  // namespace zorv

namespace zorv::gui {

class TDesignerSession;

class TObjectInspector : public QTreeWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TObjectInspector)

 public:
  TObjectInspector(TDesignerSession& session, QWidget* parent);

  // Shows the properties of objects (in the report, whose pipelines the lists name). The
  // objects must stay until the next Show or Forget. Not from inside an editor's signal.
  void Show(const std::vector<TPersistent*>& objects, TppReport* report);
  // Forgets the objects (they are about to be freed): edits do nothing until the next Show.
  // The editors stay until then, since one of them may be the one whose edit runs now.
  void Forget();

  // Called after the Name row renamed a component (old and new name, platform text).
  void SetOnRenamed(std::function<void(const std::string&, const std::string&)> f) {
    on_renamed_ = std::move(f);
  }

  // The editor of a property by its path ("Font.Size"), or null: for tests and the keys.
  QWidget* Editor(const QString& path) const;

 private:
  // The component's name, which no property table holds, first.
  void AddName(TComponent& component);
  void AddProperties(QTreeWidgetItem* parent, const TObject& object, const std::string& prefix,
                     int depth);
  void AddEditor(QTreeWidgetItem* item, const TPropInfo& prop, const TObject& object,
                 const std::string& path);
  QWidget* ColourEditor(const std::string& path, long long colour, bool shared);
  QWidget* FontButton(const std::string& path, const TObject& font, bool shared);
  // Whether every shown object that has the property at path holds the same value there.
  bool Shared(const std::string& path) const;
  // Sets the property at path on every shown object that has it, as one change.
  void Apply(const std::string& path, const TValue& value);
  // The same, with each object's new value made from its current one (a set's element).
  void Apply(const std::string& path, const std::function<TValue(const TValue&)>& make);
  // Several properties at once, as one change.
  void Apply(const std::vector<std::pair<std::string, TValue>>& values);
  std::vector<std::string> PipelineFields() const;
  // The path of the row whose editor has the focus, else of the current row.
  QString FocusedPath() const;
  QTreeWidgetItem* ItemOf(const QString& path) const;

  TDesignerSession& session_;
  std::vector<TPersistent*> objects_;
  TppReport* report_ = nullptr;
  bool building_ = false;
  QString subject_;  // which objects the rows show, to keep the place when they show again
  std::function<void(const std::string&, const std::string&)> on_renamed_;
};

}  // namespace zorv::gui
