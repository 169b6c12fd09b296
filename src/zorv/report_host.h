// SPDX-License-Identifier: Apache-2.0
// TReportHost: zorv as the module's host for one command. It loads libZorvMgr.so, resolves its
// exports, creates and sets up the manager object over the store connection the command
// opened, and takes it down again.
//
// The module shows failures in message boxes and its exports return nothing to go by, so the
// host watches what the user would have seen: the messages shown, the windows opened, the
// print-end calls, and whether a failed command made the module rebuild its manager object.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "module_loader.h"
#include "ui/ui_driver.h"
#include "zorv/module_api.h"

namespace zorv {
class TComponent;
}

namespace zorv::cli {

// The headless driver, with a record of the windows shown and room for the progress bar. With
// a window driver (the GUI) set, messages and windows are shown through it as well.
class TCliUiDriver : public THeadlessUiDriver {
 public:
  TModalResult MessageDlg(const TShownMessage& message) override;
  TModalResult ShowModal(TForm& form) override;
  bool LaysOutWhileShowing() const override {
    return windows_ != nullptr && windows_->LaysOutWhileShowing();
  }
  void SetWindowDriver(std::unique_ptr<TUiDriver> windows) { windows_ = std::move(windows); }
  // Window kinds (kPreviewWindow ...) in the order they were shown.
  const std::vector<std::string>& ShownWindows() const { return shown_; }
  bool WasShown(const char* kind) const;
  // Messages name the store's connection by its session name; the user knows it by the DB
  // given (platform text).
  void SetDatabaseLabel(std::string session_name, std::string label) {
    session_name_ = std::move(session_name);
    label_ = std::move(label);
  }
  // Messages name the files a command writes by their temporary paths; the user knows them by
  // the paths given (both UTF-8).
  void AddPathLabel(const std::string& temporary, const std::string& label);
  // text (platform text) with the labels in place of what they stand for.
  std::string Relabel(std::string text) const;

 private:
  std::unique_ptr<TUiDriver> windows_;
  std::vector<std::string> shown_;
  std::string session_name_;
  std::string label_;
  std::vector<std::pair<std::string, std::string>> path_labels_;  // platform text
};

class TReportHost {
 public:
  // database: the name the module finds the store's connection under; user and password:
  // platform text, the login the module would use to open one itself. Raises Exception when
  // the module cannot be loaded or lacks an export.
  // database_label: how messages name the database to the user (platform text).
  // windows: the driver that shows real windows, or null for none.
  TReportHost(const std::string& database, const std::string& database_label,
              const std::string& user, const std::string& password,
              std::unique_ptr<TUiDriver> windows = nullptr);
  // _Zorv_End, then the previous UI driver comes back and the module is unloaded.
  ~TReportHost();
  TReportHost(const TReportHost&) = delete;
  TReportHost& operator=(const TReportHost&) = delete;

  const api::TZorvApi& Api() const { return api_; }
  // Runs call (a call of an export) and passes on what it raises as a host-side Exception
  // with the same message. The runtime's exception classes keep their code in the runtime, but
  // anything else the module raises may carry the module's code for its destruction, and this
  // host unloads the module before it reports the failure.
  template <class F>
  void Call(F&& call) {
    try {
      call();
    } catch (const Exception& e) {
      throw Exception(driver_->Relabel(e.Message()));
    } catch (const std::exception& e) {
      throw Exception(e.what());
    } catch (...) {
      throw Exception("The report module raised a failure that is not an exception");
    }
  }
  // The manager object as it is now (null when there is none).
  TComponent* Manager() const { return api_.GetReport(); }
  TCliUiDriver& Driver() { return *driver_; }
  // The host's print-end handler, and how often it was called.
  TNotifyEvent PrintEndHandler() { return MakeMethod(&TReportHost::PrintEnded, this); }
  int PrintEnds() const { return print_ends_; }
  // True when the manager object no longer carries the host's setup: a failed command
  // freed it and made a fresh one.
  bool ManagerRebuilt() const;

 private:
  static void PrintEnded(void* host, TObject* sender);

  TModule module_;
  api::TZorvApi api_;
  TCliUiDriver* driver_ = nullptr;  // owned by the application while installed
  std::unique_ptr<TUiDriver> previous_driver_;
  std::string database_;
  int print_ends_ = 0;
};

// The first line of the first message box shown (UTF-8), or empty.
std::string FirstMessage(const TCliUiDriver& driver);

}  // namespace zorv::cli
