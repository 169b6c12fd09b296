// SPDX-License-Identifier: Apache-2.0
// The designer's calc tab: the report's scripts in a list (every variable's OnCalc, then any
// other program of the code module) beside an editor with syntax colouring. The editor's text
// goes to the report as one step when the user compiles, picks another script, leaves the
// editor or the tab, or stops typing for a moment; Compile then compiles what the report now holds,
// as printing will, and lists every error with its line and column. Revert puts back the text
// of the last compile without errors (at first, the text the report came with). Beside the
// editor, the functions, fields and variables a script can use go in at the cursor.
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "gui/designer/designer_session.h"

namespace zorv::gui {

class TCalcCodeEditor;
class TCalcNameList;
class TCalcScriptHighlighter;

class TCalcWorkspace : public TDesignerWorkspace {
  Q_DECLARE_TR_FUNCTIONS(zorv::gui::TCalcWorkspace)

 public:
  TCalcWorkspace(TDesignerSession& session, QWidget* parent);
  ~TCalcWorkspace() override;

  void Reload() override;
  bool Commit() override { return Apply(); }

  // Puts the editor's text into the report (one step, when it differs). False when the text
  // cannot be stored (a character the platform's text cannot hold): the message shows.
  bool Apply();
  // Applies, then compiles the script; true when it compiles.
  bool Compile();
  // Puts back the text of the last compile without errors, as one step.
  void Revert();

  QListWidget& Scripts() { return *scripts_; }
  TCalcCodeEditor& Editor() { return *editor_; }
  TCalcScriptHighlighter& Highlighter() { return *highlighter_; }
  QPushButton& CompileButton() { return *compile_; }
  QPushButton& RevertButton() { return *revert_; }
  QListWidget& Messages() { return *messages_; }
  TCalcNameList& Names() { return *names_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  struct TEntry {
    std::string Component;
    std::string Event;
    std::string Band;  // where a variable sits, for the list
    bool Variable = false;
    bool ScriptCalculated = true;
  };

  void Select(int row);
  // The script's text in the report.
  std::string ModelText(const TEntry& entry) const;
  void ShowMessage(const QString& text, bool error, int line = 0, int column = 0);
  void AddMessage(const QString& text, bool error, int line, int column);
  static std::string KeyOf(const TEntry& entry) { return entry.Component + '\n' + entry.Event; }

  TDesignerSession& session_;
  std::vector<TEntry> entries_;
  int current_ = -1;
  QListWidget* scripts_;
  QLabel* title_;
  QLabel* note_;
  TCalcCodeEditor* editor_;
  TCalcScriptHighlighter* highlighter_;
  QPushButton* compile_;
  QPushButton* revert_;
  QListWidget* messages_;
  TCalcNameList* names_;
  QTimer idle_;  // a pause in typing applies the text
  // Each script's text when it last compiled without errors, by KeyOf.
  std::map<std::string, std::string> compiled_;
};

}  // namespace zorv::gui
