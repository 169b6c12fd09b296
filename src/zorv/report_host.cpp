// SPDX-License-Identifier: Apache-2.0

#include "report_host.h"

#include <algorithm>

#include "core/exception.h"
#include "core/gbk.h"
#include "print_progress_bar.h"
#include "store_connection.h"
#include "ui/form.h"
#include "zorv/manager_properties.h"

namespace zorv::cli {

// The bar is cleared first, so the message does not land on its line. The search resumes past each
// inserted label plus its two quotes, so a label that contains the session name is not replaced
// again. With a window driver, its answer takes the place of the headless one.
TModalResult TCliUiDriver::MessageDlg(const TShownMessage& message) {
  if (TPrintProgressBar* bar = TPrintProgressBar::Current()) bar->Clear();
  TShownMessage shown = message;
  const std::string quoted = "'" + session_name_ + "'";
  for (size_t at = shown.Text.find(quoted); at != std::string::npos;
       at = shown.Text.find(quoted, at + label_.size() + 2)) {
    shown.Text.replace(at, quoted.size(), "'" + label_ + "'");
  }
  shown.Text = Relabel(std::move(shown.Text));
  const TModalResult answer = THeadlessUiDriver::MessageDlg(shown);  // recorded, on stderr
  return windows_ != nullptr ? windows_->MessageDlg(shown) : answer;
}

TModalResult TCliUiDriver::ShowModal(TForm& form) {
  // The kind is recorded before the window is shown, so WasShown holds even when showing it fails.
  shown_.emplace_back(form.Kind());
  return windows_ != nullptr ? windows_->ShowModal(form) : TUiDriver::ShowModal(form);
}

void TCliUiDriver::AddPathLabel(const std::string& temporary, const std::string& label) {
  // An empty temporary path is skipped: find of an empty string matches at every position, so
  // Relabel would never end.
  if (temporary.empty()) return;
  // Messages carry paths as platform text where they can (render::detail::PathForMessage).
  const auto platform = [](const std::string& utf8) {
    try {
      return Utf8ToGbk(utf8);
    } catch (const Exception&) {
      // Text that cannot be converted is kept as UTF-8.
      return utf8;
    }
  };
  path_labels_.emplace_back(platform(temporary), platform(label));
}

std::string TCliUiDriver::Relabel(std::string text) const {
  for (const auto& [temporary, label] : path_labels_) {
    for (size_t at = text.find(temporary); at != std::string::npos;
         at = text.find(temporary, at + label.size())) {
      text.replace(at, temporary.size(), label);
    }
  }
  return text;
}

bool TCliUiDriver::WasShown(const char* kind) const {
  return std::find(shown_.begin(), shown_.end(), kind) != shown_.end();
}

TReportHost::TReportHost(const std::string& database, const std::string& database_label,
                         const std::string& user, const std::string& password,
                         std::unique_ptr<TUiDriver> windows)
    : module_(TModule::Load()),
      api_(api::TZorvApi::Resolve(module_.Handle())),
      database_(database) {
  auto driver = std::make_unique<TCliUiDriver>();
  // A raw pointer is kept because ownership moves to the application; it stays valid until the
  // destructor takes the driver back.
  driver_ = driver.get();
  driver->SetDatabaseLabel(database, database_label);
  driver->SetWindowDriver(std::move(windows));
  previous_driver_ = Application().SetUiDriver(std::move(driver));
  try {
    api_.Init();
    api_.Setup(0, database.c_str(), user.c_str(), password.c_str());
    api_.SetEvent_PrintEnd(PrintEndHandler());
  } catch (...) {
    api_.End();
    Application().SetUiDriver(std::move(previous_driver_));
    throw;
  }
}

TReportHost::~TReportHost() {
  api_.End();
  Application().SetUiDriver(std::move(previous_driver_));
}

bool TReportHost::ManagerRebuilt() const {
  TComponent* manager = api_.GetReport();
  // A fresh manager object lacks the database name that Setup gave, so a different name, or no
  // manager at all, counts as rebuilt.
  return manager == nullptr || api::TManagerProperties(manager).DatabaseName() != database_;
}

void TReportHost::PrintEnded(void* host, TObject* /*sender*/) {
  // host is the TReportHost bound in PrintEndHandler; each print-end event adds one.
  ++static_cast<TReportHost*>(host)->print_ends_;
}

std::string FirstMessage(const TCliUiDriver& driver) {
  return driver.Messages().empty() ? std::string()
                                   : PlatformMessageText(driver.Messages().front().Text);
}

}  // namespace zorv::cli
