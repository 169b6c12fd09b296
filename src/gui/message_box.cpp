// SPDX-License-Identifier: Apache-2.0

#include "gui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <string_view>
#include <utility>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "gui/qt_text.h"
#include "gui/window_language.h"

namespace zorv::gui {

namespace {

// Each row ties a platform button to its Qt button and the modal result returned for it. The table
// order is both the order the buttons are added and the lookup back from the pressed button.
struct TButtonMap {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Qt;
  TModalResult Result;
};

constexpr TButtonMap kButtons[] = {
    {TMsgDlgBtn::mbYes, QMessageBox::Yes, mrYes},
    {TMsgDlgBtn::mbNo, QMessageBox::No, mrNo},
    {TMsgDlgBtn::mbOK, QMessageBox::Ok, mrOk},
    {TMsgDlgBtn::mbCancel, QMessageBox::Cancel, mrCancel},
    {TMsgDlgBtn::mbAbort, QMessageBox::Abort, mrAbort},
    {TMsgDlgBtn::mbRetry, QMessageBox::Retry, mrRetry},
    {TMsgDlgBtn::mbIgnore, QMessageBox::Ignore, mrIgnore},
};

// The caption is returned untranslated and translated where the box is made, in the same context.
// mtCustom, or any value not listed, gets no icon and "Message".
std::pair<QMessageBox::Icon, const char*> Look(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return {QMessageBox::Warning, QT_TRANSLATE_NOOP("zorv::gui::MessageBox", "Warning")};
    case TMsgDlgType::mtError:
      return {QMessageBox::Critical, QT_TRANSLATE_NOOP("zorv::gui::MessageBox", "Error")};
    case TMsgDlgType::mtInformation:
      return {QMessageBox::Information, QT_TRANSLATE_NOOP("zorv::gui::MessageBox", "Information")};
    case TMsgDlgType::mtConfirmation:
      return {QMessageBox::Question, QT_TRANSLATE_NOOP("zorv::gui::MessageBox", "Confirm")};
    case TMsgDlgType::mtCustom:
      break;
  }
  return {QMessageBox::NoIcon, QT_TRANSLATE_NOOP("zorv::gui::MessageBox", "Message")};
}

// The SQL a message quotes ("Statement: ..." lines, as the data layer words them): the box's
// details, not its main text, where a long statement would drown what went wrong.
constexpr std::string_view kStatement = "Statement: ";

struct TSplitMessage {
  std::string Main;
  std::string Sql;
};

// The text is cut at each '\n'. A line starting with "Statement: " goes to Sql without that
// prefix, and any other line goes to Main; each part rejoins its lines with '\n'. For example,
// "Insert failed\nStatement: SELECT 1" gives Main "Insert failed" and Sql "SELECT 1". An empty
// line that comes first in its part adds nothing, so leading blank lines are dropped.
TSplitMessage SplitStatements(const std::string& text) {
  TSplitMessage out;
  size_t start = 0;
  // The test uses <= so the piece after a final newline, or an empty text, is still read as a
  // line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    std::string& to = line.starts_with(kStatement) ? out.Sql : out.Main;
    if (!to.empty()) to += '\n';
    to += line.starts_with(kStatement) ? line.substr(kStatement.size()) : line;
    start = end + 1;
  }
  return out;
}

}  // namespace

TModalResult ShowMessageBox(QWidget* parent, const TShownMessage& message) {
  // The box speaks the language of the window or command that shows it, its buttons too.
  const std::string locale = MessageLocale();
  const TWindowLanguage language(locale);
  const auto [icon, caption] = Look(message.Type);
  const TSplitMessage split = SplitStatements(message.Text);
  // Only the main text is translated; the statements go to the details as they are.
  QString text = FromPlatform(TranslatePlatformText(locale, split.Main));
  if (!split.Sql.empty()) {
    text += QStringLiteral("\n\n") +
            QCoreApplication::translate("zorv::gui::MessageBox",
                                        "The statement is under Show Details.");
  }
  QMessageBox box(icon, QCoreApplication::translate("zorv::gui::MessageBox", caption), text,
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("MessageDlg"));
  if (!split.Sql.empty()) box.setDetailedText(FromPlatform(split.Sql));
  bool any = false;
  // Buttons are added in table order; when none of them was asked for, an OK button stands in.
  for (const TButtonMap& b : kButtons) {
    if (message.Buttons.Contains(b.Button)) {
      box.addButton(b.Qt);
      any = true;
    }
  }
  if (!any) box.addButton(QMessageBox::Ok);
  // exec returns the pressed StandardButton. Closing the box without one of the mapped buttons,
  // such as with Esc where no Cancel exists, falls through to mrCancel.
  const int pressed = box.exec();
  for (const TButtonMap& b : kButtons) {
    if (pressed == b.Qt) return b.Result;
  }
  return mrCancel;
}

// The failure is rethrown only to learn its kind. An EAbort shows nothing at all.
void ShowFailure(QWidget* parent, const std::exception_ptr& failure) {
  std::string text;
  try {
    std::rethrow_exception(failure);
  } catch (const EAbort&) {
    return;  // a silent abort shows nothing
  } catch (const Exception& e) {
    // find gives npos when there is no NUL, and substr then keeps the whole message.
    text = e.Message().substr(0, e.Message().find('\0'));  // translated as the box shows it
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = N_("The action failed");
  }
  // Guarded is noexcept, so a failure while showing the box is swallowed here rather than ending
  // the program.
  try {
    ShowMessageBox(parent, {text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}});
  } catch (...) {  // nothing more can be shown
  }
}

}  // namespace zorv::gui
