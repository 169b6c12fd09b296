// SPDX-License-Identifier: Apache-2.0
// TScriptedUiDriver: a UI driver that plays the user from a script, for tests (and for hosts
// that automate the windows). Each kind of window has its own queue of actions; showing a
// window of that kind takes the next action and runs it with the form, which the action may
// inspect and change (save a layout, pick a printer, set the zoom) and close with a result.
// An action that raises passes its exception out of ShowModal. A window left open by its
// action is closed with mrCancel, as if the user had closed it; a window with no action
// queued runs unattended, as under the headless driver.
//
// Message boxes are recorded and answered as the headless driver answers them, unless a
// message answer is queued.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/export.h"
#include "ui/ui_driver.h"

namespace zorv {

// The scripted driver; see the file's head. Install it with Application().SetUiDriver.
class ZORV_API TScriptedUiDriver : public TUiDriver {
 public:
  // What the user does with a window: inspect or change the form, and close it with a result
  // (SetModalResult), or raise.
  using TFormAction = std::function<void(TForm& form)>;

  // Queues an action for the next window of that kind (kPreviewWindow ...).
  void OnShow(const std::string& kind, TFormAction action);
  // Queues the button the next message box answers with.
  void AnswerMessage(TModalResult result) { answers_.push_back(result); }
  // Actions still waiting for their window.
  int PendingActions(const std::string& kind) const;

  TModalResult MessageDlg(const TShownMessage& message) override;
  TModalResult ShowModal(TForm& form) override;

  // What was shown, in order: each message box's text and each window's kind.
  const std::vector<TShownMessage>& Messages() const { return messages_; }
  const std::vector<std::string>& ShownWindows() const { return shown_; }

 private:
  std::map<std::string, std::deque<TFormAction>> actions_;
  std::deque<TModalResult> answers_;
  std::vector<TShownMessage> messages_;
  std::vector<std::string> shown_;
};

}  // namespace zorv
