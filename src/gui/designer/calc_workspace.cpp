// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/calc_workspace.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "core/exception.h"
#include "core/object.h"
#include "core/strings.h"
#include "gui/designer/calc_code_editor.h"
#include "gui/designer/calc_name_list.h"
#include "gui/designer/calc_script_highlighter.h"
#include "gui/qt_text.h"
#include "report/band.h"
#include "report/code_module.h"
#include "report/design/designer.h"
#include "report/report.h"
#include "report/variable.h"
#include "script/script_error.h"
#include "script/script_program.h"

namespace zorv::gui {

namespace {
// Item data roles on message rows that store an error's line and column; activating a row reads
// them back to mark that place in the editor.
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kColumnRole = Qt::UserRole + 2;

// Text as the code module keeps it: lines, each ended by a line feed.
std::string NormalLines(std::string_view text) {
  // The editor's text is passed through TStringList so that Apply can compare it with ModelText in
  // the same form.
  TStringList lines;
  lines.SetText(text);
  return lines.Text();
}

// Text made only of spaces, tabs and line breaks counts as blank, and Apply then deletes the
// program instead of storing it.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

QString CalcTypeText(TppCalcType type) {
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("zorv::gui::TCalcWorkspace", "script"),
                                       QT_TRANSLATE_NOOP("zorv::gui::TCalcWorkspace", "sum"),
                                       QT_TRANSLATE_NOOP("zorv::gui::TCalcWorkspace", "count"),
                                       QT_TRANSLATE_NOOP("zorv::gui::TCalcWorkspace", "minimum"),
                                       QT_TRANSLATE_NOOP("zorv::gui::TCalcWorkspace", "maximum"),
                                       QT_TRANSLATE_NOOP("zorv::gui::TCalcWorkspace", "average")};
  // The table is indexed by the enum's integer value, so its order must follow TppCalcType;
  // QT_TRANSLATE_NOOP only marks the words, and tr translates them here.
  return TCalcWorkspace::tr(kNames[static_cast<int>(type)]);
}
}  // namespace

TCalcWorkspace::TCalcWorkspace(TDesignerSession& session, QWidget* parent)
    : TDesignerWorkspace(parent), session_(session) {
  setObjectName(QStringLiteral("CalcWorkspace"));
  auto* left = new QWidget(this);
  auto* heading = new QLabel(tr("Scripts"), left);
  heading->setStyleSheet(QStringLiteral("font-weight: bold"));
  scripts_ = new QListWidget(left);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(6, 6, 0, 6);
  left_layout->addWidget(heading);
  left_layout->addWidget(scripts_, 1);

  auto* right = new QWidget(this);
  title_ = new QLabel(right);
  title_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt"));
  note_ = new QLabel(right);
  note_->setWordWrap(true);
  note_->setStyleSheet(
      QStringLiteral("background: #fff4ce; border: 1px solid #e0c060; padding: 4px"));
  note_->hide();
  compile_ =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("Compile"), right);
  compile_->setToolTip(tr("Keep the script in the report and compile it (Ctrl+F9)"));
  revert_ = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), tr("Revert"), right);
  revert_->setToolTip(tr("Put back the text of the last compile without errors"));
  editor_ = new TCalcCodeEditor(right);
  highlighter_ = new TCalcScriptHighlighter(editor_->document());
  // Losing focus applies the text, except while the window is hidden, such as when it is closing.
  editor_->OnFocusOut = [this] {
    if (window()->isVisible()) Apply();
  };
  // The single-shot timer restarts on every keystroke, so Apply runs 800 ms after the last key.
  idle_.setSingleShot(true);
  idle_.setInterval(800);
  connect(&idle_, &QTimer::timeout, this, [this] { Apply(); });
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    // Only typing restarts the timer; setPlainText from Select or Revert runs while the editor
    // lacks focus, so it does not start it.
    if (editor_->hasFocus()) idle_.start();
  });
  messages_ = new QListWidget(right);
  auto* hint = new QLabel(tr("Give the variable its value with Value := ...; read a field of a "
                             "pipeline as plName['Field']. Ctrl+F9 compiles."),
                          right);
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color: #555"));

  auto* bar = new QHBoxLayout;
  bar->addWidget(title_, 1);
  bar->addWidget(revert_);
  bar->addWidget(compile_);
  auto* code = new QSplitter(Qt::Vertical, right);
  code->addWidget(editor_);
  code->addWidget(messages_);
  code->setStretchFactor(0, 1);
  code->setSizes({420, 80});
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 6, 6, 6);
  right_layout->addLayout(bar);
  right_layout->addWidget(hint);
  right_layout->addWidget(note_);
  right_layout->addWidget(code, 1);

  names_ = new TCalcNameList(this);
  // An item from the name list goes in at the editor's cursor, and focus returns to the editor.
  names_->OnInsert = [this](const QString& text) {
    editor_->insertPlainText(text);
    editor_->setFocus();
  };

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->addWidget(names_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 800, 260});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  connect(scripts_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Apply must come before Select, because current_ still points at the script being left;
    // reversing them would store the old text under the newly picked script.
    Apply();
    Select(row);
  });
  connect(compile_, &QPushButton::clicked, this, [this] { Compile(); });
  // The shortcut belongs to the workspace, so Ctrl+F9 compiles from anywhere inside it, not just
  // from the editor.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9), this);
  connect(shortcut, &QShortcut::activated, this, [this] { Compile(); });
  connect(revert_, &QPushButton::clicked, this, [this] { Revert(); });
  connect(messages_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    editor_->MarkError(item->data(kLineRole).toInt(), item->data(kColumnRole).toInt());
    editor_->setFocus();
  });
  Reload();
}

TCalcWorkspace::~TCalcWorkspace() {
  // The editor outlives this part of the workspace and loses its focus as it goes.
  editor_->OnFocusOut = nullptr;
  // Stopping the timer keeps a pending timeout from calling Apply during teardown.
  idle_.stop();
}

void TCalcWorkspace::Reload() {
  // The selected component's name is remembered so the same script can be picked again after the
  // list is rebuilt.
  const std::string selected = current_ >= 0 && current_ < static_cast<int>(entries_.size())
                                   ? entries_[static_cast<size_t>(current_)].Component
                                   : std::string();
  entries_.clear();
  TppReport* report = session_.Designer().Report();
  if (report != nullptr) {
    for (TppBand* band : report->AllBands()) {
      for (int i = 0; i < band->ObjectCount(); ++i) {
        auto* v = ObjectAs<TppVariable>(band->Objects(i));
        if (v == nullptr) continue;
        // Every variable on every band gets an entry for its calc event, marked as not
        // script-calculated when its CalcType is not ctScript; the list shows those entries in
        // grey.
        entries_.push_back({v->Name(), kCalcEventName, band->Name(), true,
                            v->CalcType() == TppCalcType::ctScript});
      }
    }
    // Programs of other components and events are shown too, so none is out of reach.
    TraCodeModule& module = report->CodeModule();
    for (int i = 0; i < module.ProgramCount(); ++i) {
      const TraProgram& p = module.Programs(i);
      bool listed = false;
      for (const TEntry& e : entries_) {
        // A program that already appears under a variable is not listed a second time.
        listed = listed ||
                 (SameText(e.Component, p.ComponentName()) && SameText(e.Event, p.EventName()));
      }
      // Any other program is added with no band and with Variable false, so the list shows its
      // event name.
      if (!listed) entries_.push_back({p.ComponentName(), p.EventName(), {}, false, true});
    }
  }
  // The blocker lasts until the end of Reload, so clear and setCurrentRow do not trigger Apply and
  // Select with a stale current_; Select is called explicitly below.
  const QSignalBlocker quiet(scripts_);
  scripts_->clear();
  // The first row is the default; matching is by component only, so when several entries share the
  // remembered component, the last one wins.
  int row = entries_.empty() ? -1 : 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const TEntry& e = entries_[i];
    // A program with no component name is shown as "(declarations)".
    const QString name = e.Component.empty() ? tr("(declarations)") : FromPlatform(e.Component);
    const QString where = e.Variable ? FromPlatform(e.Band) : FromPlatform(e.Event);
    auto* item = new QListWidgetItem(
        style()->standardIcon(e.Variable ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileIcon),
        name + QStringLiteral("\n") + where, scripts_);
    if (!e.ScriptCalculated) item->setForeground(Qt::gray);
    if (SameText(e.Component, selected)) row = static_cast<int>(i);
  }
  // The text a script came with counts as compiled until it compiles anew.
  for (const TEntry& e : entries_) compiled_.try_emplace(KeyOf(e), ModelText(e));
  scripts_->setCurrentRow(row);
  Select(row);
  names_->Show(report);
}

std::string TCalcWorkspace::ModelText(const TEntry& entry) const {
  TppReport* report = session_.Designer().Report();
  if (report == nullptr) return {};
  // A script that has no program in the report yields empty text.
  const TraProgram* p = report->CodeModule().FindProgram(entry.Component, entry.Event);
  return p != nullptr ? p->Source().Text() : std::string();
}

void TCalcWorkspace::Select(int row) {
  current_ = row;
  messages_->clear();
  // A row of -1, which is what an empty list gives, disables editing, Compile and Revert.
  const bool has = row >= 0 && row < static_cast<int>(entries_.size());
  editor_->setEnabled(has);
  compile_->setEnabled(has);
  revert_->setEnabled(has);
  note_->hide();
  if (!has) {
    // The hint appears only when there are no scripts at all; otherwise the title is just left
    // empty.
    title_->setText(entries_.empty() ? tr("No scripts: place a variable on the "
                                          "design tab to calculate a value.")
                                     : QString());
    editor_->clear();
    return;
  }
  const TEntry& e = entries_[static_cast<size_t>(row)];
  title_->setText(QStringLiteral("%1 · %2").arg(FromPlatform(e.Component), FromPlatform(e.Event)));
  // The variable is found by name across all bands so the note can say which calculation it uses
  // instead of the script.
  if (e.Variable && !e.ScriptCalculated) {
    TppReport* report = session_.Designer().Report();
    TppVariable* v = nullptr;
    for (TppBand* band : report->AllBands()) {
      for (int i = 0; i < band->ObjectCount() && v == nullptr; ++i) {
        auto* found = ObjectAs<TppVariable>(band->Objects(i));
        if (found != nullptr && SameText(found->Name(), e.Component)) v = found;
      }
    }
    if (v != nullptr) {
      note_->setText(tr("%1 calculates the %2 of its field, so this script is "
                        "not run. Set its CalcType to script to use it.")
                         .arg(FromPlatform(v->Name()), CalcTypeText(v->CalcType())));
      note_->show();
    }
  }
  QString text = FromPlatform(ModelText(e));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  editor_->setPlainText(text);
  // The freshly loaded text starts out unmodified.
  editor_->document()->setModified(false);
}

bool TCalcWorkspace::Apply() {
  // Stopping the timer keeps a pending timeout from applying the same text a second time.
  idle_.stop();
  // When nothing is selected there is nothing to store, and that counts as success, so Commit does
  // not block.
  if (current_ < 0 || current_ >= static_cast<int>(entries_.size())) return true;
  // The entry is copied because the lambda below keeps it by value and must not depend on
  // entries_.
  const TEntry entry = entries_[static_cast<size_t>(current_)];
  std::string text;
  try {
    // ToPlatform can throw for a character the platform's text cannot hold; the message is shown
    // and nothing is stored.
    text = ToPlatform(editor_->toPlainText());
  } catch (const Exception& e) {
    ShowMessage(ShownMessage(e.Message()), true);
    return false;
  }
  // Blank text becomes an empty string, which deletes the program instead of storing whitespace.
  const std::string lines = IsBlank(text) ? std::string() : NormalLines(text);
  // Unchanged text makes no step, so focus changes and idle pauses add nothing to the session.
  if (lines == ModelText(entry)) return true;
  TppDesigner& designer = session_.Designer();
  try {
    // The lambda looks up the report through the designer when it runs and holds only copies, so
    // it uses no state of this widget.
    session_.Change(tr("Edit script of %1").arg(FromPlatform(entry.Component)),
                    [&designer, entry, lines] {
                      TppReport* report = designer.Report();
                      if (report == nullptr) return;
                      if (lines.empty()) {
                        report->CodeModule().DeleteProgram(entry.Component, entry.Event);
                      } else {
                        report->CodeModule().SetProgram(entry.Component, entry.Event, lines);
                      }
                    });
  } catch (const Exception& e) {
    ShowMessage(ShownMessage(e.Message()), true);
    return false;
  }
  editor_->document()->setModified(false);
  return true;
}

bool TCalcWorkspace::Compile() {
  if (current_ < 0 || current_ >= static_cast<int>(entries_.size())) return false;
  // Applying first means the compile checks what the report holds, which is what printing will
  // run.
  if (!Apply()) return false;
  messages_->clear();
  const TEntry& entry = entries_[static_cast<size_t>(current_)];
  const std::string text = ModelText(entry);
  const QString name =
      FromPlatform(entry.Component) + QStringLiteral(".") + FromPlatform(entry.Event);
  std::vector<TScriptDiagnostic> errors;
  try {
    errors = CheckProgram(text);
  } catch (const Exception& e) {
    ShowMessage(ShownMessage(e.Message()), true);
    return false;
  }
  if (!errors.empty()) {
    for (const TScriptDiagnostic& error : errors) {
      AddMessage(ShownMessage(error.Message), true, error.Line, error.Column);
    }
    // The first error is where the cursor goes.
    const TScriptDiagnostic& first = errors.front();
    // An error with no line lists its message but leaves the editor unmarked.
    if (first.Line > 0) editor_->MarkError(first.Line, first.Column);
    return false;
  }
  // Only an error-free compile records text for Revert.
  compiled_[KeyOf(entry)] = text;
  editor_->MarkError(0, 0);
  // Blank text compiles but is reported as having no script.
  ShowMessage(IsBlank(text) ? tr("%1 has no script.").arg(name)
                            : tr("%1 compiled without errors.").arg(name),
              false);
  return true;
}

void TCalcWorkspace::Revert() {
  if (current_ < 0 || current_ >= static_cast<int>(entries_.size())) return;
  const TEntry& entry = entries_[static_cast<size_t>(current_)];
  const auto found = compiled_.find(KeyOf(entry));
  // Without a recorded compile, Revert falls back to the report's current text.
  QString text = FromPlatform(found != compiled_.end() ? found->second : ModelText(entry));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  editor_->setPlainText(text);
  editor_->MarkError(0, 0);
  messages_->clear();
  // Apply stores the restored text as one step, and only when it differs from the report.
  Apply();
}

void TCalcWorkspace::ShowMessage(const QString& text, bool error, int line, int column) {
  messages_->clear();
  AddMessage(text, error, line, column);
  // Only an error that has a line moves the editor's mark.
  if (error && line > 0) editor_->MarkError(line, column);
}

void TCalcWorkspace::AddMessage(const QString& text, bool error, int line, int column) {
  QString shown = text;
  if (line > 0) shown = QStringLiteral("[%1:%2]  %3").arg(line).arg(column).arg(text);
  auto* item = new QListWidgetItem(
      style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_DialogApplyButton),
      shown, messages_);
  item->setData(kLineRole, line);
  item->setData(kColumnRole, column);
  item->setForeground(error ? QColor(0xb0, 0x00, 0x20) : QColor(0x1a, 0x7f, 0x37));
}

void TCalcWorkspace::hideEvent(QHideEvent* event) {
  // Leaving the tab keeps the text; a window that is closing has asked about its changes.
  if (window()->isVisible()) Apply();
  TDesignerWorkspace::hideEvent(event);
}

TDesignerWorkspace* MakeCalcWorkspace(TDesignerSession& session, QWidget* parent) {
  return new TCalcWorkspace(session, parent);
}

}  // namespace zorv::gui
