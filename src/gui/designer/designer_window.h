// SPDX-License-Identifier: Apache-2.0
// TDesignerWindow: the designer's window model (TppDesignerForm) as a window. Its page control
// holds the data, calc, design and preview pages in that order, with the model's captions and
// visibility; above it the report tab set (the report and its subreports) shows when the
// model says so. The design page: palette, canvas with rulers, field list, report tree and
// object inspector; the toolbars save, undo and redo, cut, copy, paste and delete, align and
// size, order, zoom and grid; the menu bar and context menus (designer_commands) hold them all.
//
// Every change of the layout, from any page, is one step on the undo stack: the layout's text
// before and after it. The title marks unsaved changes; Save (Ctrl+S) saves through the model
// (its save-start event first) to where the template came from, committed at once; a report
// that another user saved since it was opened asks Overwrite / Save as new / Cancel first.
// Closing (Ctrl+W, the close button) with unsaved changes asks Save / Discard / Cancel.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <string>

#include "gui/designer/designer_session.h"

class QAction;
class QComboBox;
class QEventLoop;
class QTabBar;
class QTabWidget;
class QToolBar;

namespace zorv {
class ETemplateChangedError;
class TppDesignerForm;
class TppReport;
}  // namespace zorv

namespace zorv::gui {

class TComponentPalette;
class TDesignCanvas;
class TDesignerCommands;
class TFieldList;
class TDesignPage;
class TDesignPreview;
class TObjectInspector;
class TReportTree;

class TDesignerWindow : public QMainWindow, public TDesignerSession {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TDesignerWindow)

 public:
  explicit TDesignerWindow(TppDesignerForm& form);
  ~TDesignerWindow() override;

  // Shows the window, calls ready (if any) once it is painted, and returns when it has been
  // closed.
  void Run(const std::function<void(TDesignerWindow&)>& ready);

  TppDesigner& Designer() override;
  void Change(const QString& label, const std::function<void()>& change) override;

  TppDesignerForm& Form() const { return form_; }
  TppReport& Report() const;
  QTabWidget& Pages() const { return *pages_; }
  QTabBar& ReportTabs() const { return *report_tabs_; }
  TDesignCanvas& Canvas() const;
  TComponentPalette& Palette() const { return *palette_; }
  TObjectInspector& Inspector() const { return *inspector_; }
  TReportTree& Tree() const { return *tree_; }
  TDesignPreview& Preview() const { return *preview_; }
  TDesignerWorkspace* DataWorkspace() const { return data_; }
  TDesignerWorkspace* CalcWorkspace() const { return calc_; }
  QUndoStack& UndoStack() { return undo_; }
  bool Modified() const { return !undo_.isClean(); }

  // What the toolbar's Save does; a failure passes out. False when what a workspace holds
  // cannot be stored; nothing is written then.
  bool Save();
  // Cut, copy, paste and delete of the selected components.
  void Copy();
  void Cut();
  void Paste();
  void Delete();
  // The zoom box's next (steps > 0) or earlier choice.
  void ZoomBy(int steps);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPages();
  // Another user saved the report after it was opened: asks whether to overwrite their save,
  // save under a new name, or not save. True when saved.
  bool SaveOverOtherSave(const ETemplateChangedError& changed);
  // Stores what the data and calc workspaces hold but have not put into the report yet.
  bool CommitWorkspaces();
  void BuildToolBars();
  void ShowTabs();
  void ShowReportTabs();
  TppReport* ShownReport() const;
  // The layout changed (a change, an undo): every page shows it anew.
  void LayoutChanged();
  void Restore(const std::string& text);
  void ShowSelection();
  // ShowSelection once the event loop turns again.
  void QueueShowSelection();
  void UpdateTitle();
  void PageChosen(int index);
  // The selected components as one change, skipped without a selection.
  void EditSelection(const QString& label, const std::function<void()>& edit);
  // The chart or crosstab selected alone, in its editor; what the editor gives is one step.
  void EditChartOrCrossTab();
  QAction* AddAction(QToolBar* bar, const char* name, const QString& text, const QKeySequence& key,
                     const std::function<void()>& run);

  TppDesignerForm& form_;
  QUndoStack undo_;
  QTabBar* report_tabs_ = nullptr;
  QTabWidget* pages_ = nullptr;
  TDesignerWorkspace* data_ = nullptr;
  TDesignerWorkspace* calc_ = nullptr;
  TDesignPage* design_ = nullptr;
  TDesignPreview* preview_ = nullptr;
  TComponentPalette* palette_ = nullptr;
  QToolBar* arrange_ = nullptr;
  TObjectInspector* inspector_ = nullptr;
  TReportTree* tree_ = nullptr;
  TFieldList* field_list_ = nullptr;
  QComboBox* zoom_box_ = nullptr;
  std::unique_ptr<TDesignerCommands> commands_;
  QString shown_subreport_;  // the subreport whose child report shows; empty: the report
  QEventLoop* loop_ = nullptr;
  bool closed_ = false;
  bool selection_queued_ = false;
  bool showing_tabs_ = false;
};

}  // namespace zorv::gui
