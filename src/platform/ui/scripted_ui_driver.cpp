// SPDX-License-Identifier: Apache-2.0

#include "ui/scripted_ui_driver.h"

#include "ui/form.h"

namespace zorv {

void TScriptedUiDriver::OnShow(const std::string& kind, TFormAction action) {
  // operator[] creates the kind's queue on its first use. Actions for one kind run in the order
  // they were queued.
  actions_[kind].push_back(std::move(action));
}

int TScriptedUiDriver::PendingActions(const std::string& kind) const {
  auto it = actions_.find(kind);
  return it == actions_.end() ? 0 : static_cast<int>(it->second.size());
}

TModalResult TScriptedUiDriver::MessageDlg(const TShownMessage& message) {
  messages_.push_back(message);
  // Queued answers are used first in, first out. Once the queue is empty, a non-echoing headless
  // driver works out the default answer, so nothing is written to stderr; its own record is thrown
  // away because the message was already recorded here.
  if (!answers_.empty()) {
    TModalResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  THeadlessUiDriver quiet(false);
  return quiet.MessageDlg(message);
}

TModalResult TScriptedUiDriver::ShowModal(TForm& form) {
  // The kind is recorded before an action is looked up, so windows that run unattended also appear
  // in ShownWindows.
  shown_.emplace_back(form.Kind());
  auto it = actions_.find(form.Kind());
  if (it == actions_.end() || it->second.empty()) return TUiDriver::ShowModal(form);
  TFormAction action = std::move(it->second.front());
  it->second.pop_front();
  form.SetModalResult(mrNone);
  form.SetShowing(true);
  try {
    action(form);
  } catch (...) {
    form.SetShowing(false);
    throw;
  }
  form.SetShowing(false);
  form.Close();
  return form.ModalResult();
}

}  // namespace zorv
