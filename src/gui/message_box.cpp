// SPDX-License-Identifier: Apache-2.0

#include "gui/message_box.h"

#include <QMessageBox>
#include <utility>

#include "core/exception.h"
#include "gui/qt_text.h"

namespace zorv::gui {

namespace {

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

std::pair<QMessageBox::Icon, const char*> Look(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return {QMessageBox::Warning, "Warning"};
    case TMsgDlgType::mtError:
      return {QMessageBox::Critical, "Error"};
    case TMsgDlgType::mtInformation:
      return {QMessageBox::Information, "Information"};
    case TMsgDlgType::mtConfirmation:
      return {QMessageBox::Question, "Confirm"};
    case TMsgDlgType::mtCustom:
      break;
  }
  return {QMessageBox::NoIcon, "ZorvMgr"};
}

}  // namespace

TModalResult ShowMessageBox(QWidget* parent, const TShownMessage& message) {
  const auto [icon, caption] = Look(message.Type);
  QMessageBox box(icon, QString::fromLatin1(caption), FromPlatform(message.Text),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("MessageDlg"));
  bool any = false;
  for (const TButtonMap& b : kButtons) {
    if (message.Buttons.Contains(b.Button)) {
      box.addButton(b.Qt);
      any = true;
    }
  }
  if (!any) box.addButton(QMessageBox::Ok);
  const int pressed = box.exec();
  for (const TButtonMap& b : kButtons) {
    if (pressed == b.Qt) return b.Result;
  }
  return mrCancel;
}

void ShowFailure(QWidget* parent, const std::exception_ptr& failure) {
  std::string text;
  try {
    std::rethrow_exception(failure);
  } catch (const EAbort&) {
    return;  // a silent abort shows nothing
  } catch (const Exception& e) {
    text = e.Message().substr(0, e.Message().find('\0'));
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "The action failed";
  }
  try {
    ShowMessageBox(parent, {text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}});
  } catch (...) {  // nothing more can be shown
  }
}

}  // namespace zorv::gui
