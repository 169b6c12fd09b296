// SPDX-License-Identifier: Apache-2.0

#include "ui/ui_driver.h"

#include <cstdio>

#include "core/gbk.h"
#include "core/message_catalog.h"
#include "ui/form.h"

namespace zorv {

namespace {
// N_ only marks each caption for the catalogs; the caption is translated when it is echoed.
// mtCustom falls through to "Message".
const char* TypeCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return N_("Warning");
    case TMsgDlgType::mtError:
      return N_("Error");
    case TMsgDlgType::mtInformation:
      return N_("Information");
    case TMsgDlgType::mtConfirmation:
      return N_("Confirm");
    case TMsgDlgType::mtCustom:
      break;
  }
  return N_("Message");
}
}  // namespace

TModalResult THeadlessUiDriver::MessageDlg(const TShownMessage& message) {
  messages_.push_back(message);
  if (echo_) {
    // The echo is for the person at the terminal: in the language of their locale.
    const std::string locale = UserMessageLocale();
    // If the conversion or the translation throws, the raw platform bytes are echoed instead.
    std::string text;
    try {
      text = GbkToUtf8(TranslatePlatformText(locale, message.Text));
    } catch (...) {
      text = message.Text;  // show the bytes rather than nothing
    }
    std::fprintf(stderr, "[%s] %s\n", TranslateUtf8Text(locale, TypeCaption(message.Type)).c_str(),
                 text.c_str());
  }
  // An empty button set or one containing OK gives mrOk. For example, {mbYes, mbNo} gives mrYes,
  // and {mbNo, mbCancel} gives mrCancel.
  if (message.Buttons.Empty() || message.Buttons.Contains(TMsgDlgBtn::mbOK)) return mrOk;
  if (message.Buttons.Contains(TMsgDlgBtn::mbYes)) return mrYes;
  return mrCancel;
}

TModalResult TUiDriver::ShowModal(TForm& form) {
  form.SetModalResult(mrNone);
  form.SetShowing(true);
  try {
    form.RunUnattended();
  } catch (...) {
    form.SetShowing(false);
    throw;
  }
  form.SetShowing(false);
  form.Close();
  return form.ModalResult();
}

std::unique_ptr<TUiDriver> TApplication::SetUiDriver(std::unique_ptr<TUiDriver> driver) {
  std::unique_ptr<TUiDriver> old = std::move(driver_);
  // A null driver is replaced by a new headless one, so UiDriver() always has a driver to
  // dereference.
  driver_ = driver ? std::move(driver) : std::make_unique<THeadlessUiDriver>();
  return old;
}

TApplication& Application() {
  static TApplication* app = new TApplication();  // lives to the end of the process
  return *app;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  // find returns npos when there is no NUL character, and substr then keeps the whole text. For
  // example, "ab\0cd" is shown as "ab".
  TShownMessage shown{text.substr(0, text.find('\0')), type, buttons};
  return Application().UiDriver().MessageDlg(shown);
}

void ShowMessage(const std::string& text) {
  // With OK offered, the headless driver answers mrOk; the answer is discarded here.
  MessageDlg(text, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK});
}

}  // namespace zorv
