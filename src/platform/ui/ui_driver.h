// The UI driver: every modal window of the platform (message boxes now; preview, designer,
// explorer and print dialogs as they come) goes through one driver held by the application.
//
// The headless driver is the default: it records each message box, writes its text to
// stderr and answers OK. Tests and hosts may install another driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/set.h"

namespace zorv {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// What a message box displayed: its text up to the first NUL character, in platform text.
struct TShownMessage {
  std::string Text;
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
};

class TUiDriver {
 public:
  virtual ~TUiDriver() = default;
  // Shows a modal message box with the displayed part of text; returns the button pressed.
  virtual TModalResult MessageDlg(const TShownMessage& message) = 0;
};

// Records messages, writes them to stderr in UTF-8 and answers OK (or the first button).
class THeadlessUiDriver : public TUiDriver {
 public:
  explicit THeadlessUiDriver(bool echo_to_stderr = true) : echo_(echo_to_stderr) {}
  TModalResult MessageDlg(const TShownMessage& message) override;
  const std::vector<TShownMessage>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

 private:
  bool echo_;
  std::vector<TShownMessage> messages_;
};

// The application object: holds the UI driver for the process.
class TApplication {
 public:
  TUiDriver& UiDriver() { return *driver_; }
  // Installs a driver and returns the previous one; null restores the headless default.
  std::unique_ptr<TUiDriver> SetUiDriver(std::unique_ptr<TUiDriver> driver);

 private:
  std::unique_ptr<TUiDriver> driver_ = std::make_unique<THeadlessUiDriver>();
};

TApplication& Application();

// The message-box service: shows the part of text before any NUL character.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowMessage(const std::string& text);

}  // namespace zorv
