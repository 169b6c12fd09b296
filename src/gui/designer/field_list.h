// SPDX-License-Identifier: Apache-2.0
// TFieldList: the design page's list of the report's pipelines and their fields, as the data
// views define them, to drag onto the canvas. A field dropped on a band becomes a data-bound
// text; with Ctrl held, also a heading label in the page header; a number dropped in a group
// footer or the summary offers its sum or count (a calculated total) or its value.
#pragma once

#include <QCoreApplication>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>

#include "report/design/field_edits.h"

class QMimeData;

namespace zorv {
class TppBand;
class TppReport;
}  // namespace zorv

namespace zorv::gui {

class TDesignCanvas;
class TDesignerSession;

inline constexpr const char* kFieldMimeType = "application/x-zorvmgr-field";

class TFieldList : public QTreeWidget {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TFieldList)

 public:
  TFieldList(TDesignerSession& session, QWidget* parent);

  // The report's data views changed: the list is read again (now when shown, else when it
  // shows).
  void MarkStale();
  // Called with a hint for the status bar when a field is chosen.
  void SetOnHint(std::function<void(const QString&)> f) { on_hint_ = std::move(f); }

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  void showEvent(QShowEvent* event) override;

 private:
  void Reload();

  TDesignerSession& session_;
  bool stale_ = true;
  std::optional<std::string> shown_;  // the pipelines and fields shown, to see a change
  std::function<void(const QString&)> on_hint_;
};

// The field a drag from the list carries, found among report's pipelines, or none.
std::optional<TFieldRef> DraggedField(const QMimeData& mime, const TppReport& report);

// A field dropped at left, top on band of canvas's report, as one step of session; heading
// (Ctrl held) adds its heading in the page header. In a group footer or the summary a number
// asks at global position at for Sum, Count or Value. Selects what it made.
void DropField(TDesignerSession& session, TDesignCanvas& canvas, const TFieldRef& field,
               TppBand& band, TMicrons left, TMicrons top, bool heading, QPoint at);

}  // namespace zorv::gui
