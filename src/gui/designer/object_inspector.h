// SPDX-License-Identifier: Apache-2.0
// TObjectInspector: every published property of the selection, read from the classes'
// property tables, each with the editor its kind needs: a check box (bool), a list (enum, and
// the existing names for references such as DataPipeline), a check box per element (set), a
// number box (integer; a float in the report's units), a text box (string; a list of the
// pipeline's fields for DataField, of fonts for a font's name), a colour button (colours), and
// the sub-objects' properties under them (Font: name, size, style, colour). An edit is one
// change of the layout through the session, made on every selected object that has the
// property; the first selected shows the values.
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
  // Sets the property at path on every shown object that has it, as one change.
  void Apply(const std::string& path, const TValue& value);
  std::vector<std::string> PipelineFields() const;

  TDesignerSession& session_;
  std::vector<TPersistent*> objects_;
  TppReport* report_ = nullptr;
  bool building_ = false;
  std::function<void(const std::string&, const std::string&)> on_renamed_;
};

}  // namespace zorv::gui
