// SPDX-License-Identifier: Apache-2.0
// The UI driver: every modal window of the platform (message boxes, the preview, the print
// dialog, the designer and the explorer) goes through one driver held by the application.
//
// The headless driver is the default: it records each message box, writes its text to
// stderr and answers OK; a form it lets do its unattended work (a preview renders its pages to
// the application's preview output, a print dialog accepts, a designer closes). Tests install
// a scripted driver (ui/scripted_ui_driver.h); a GUI driver will show real windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/export.h"
#include "core/set.h"

namespace zorv {

// The sort of a message box, shown by its caption and icon; mtCustom is a plain box.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// A button a message box can offer; each answers with the modal result of its name.
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
// The buttons a message box offers.
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// How a modal window or a message box was closed: one of the mr constants.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;  // not closed yet
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;  // also a window closed without a choice
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// What a message box displayed: its text up to the first NUL character, in platform text.
struct ZORV_API TShownMessage {
  std::string Text;        // platform text (GBK) as given; a driver translates what it shows
  TMsgDlgType Type;        // its sort
  TMsgDlgButtons Buttons;  // the buttons offered
};

class TForm;

// The one who shows the platform's modal windows and message boxes to a person, or stands in
// for one. The application holds one at a time (TApplication::SetUiDriver).
class ZORV_API TUiDriver {
 public:
  virtual ~TUiDriver() = default;
  // Shows a modal message box with the displayed part of text; returns the button pressed.
  virtual TModalResult MessageDlg(const TShownMessage& message) = 0;
  // Shows a form modally and returns when it is closed, with its modal result. The default
  // runs the form unattended (TForm::RunUnattended). Whatever the user's actions raise passes
  // out of the call, with the form hidden again.
  virtual TModalResult ShowModal(TForm& form);
  // Shows a form without blocking. A driver without an event loop of its own (headless,
  // scripted) has nothing to come back to, so the default runs the form as ShowModal does and
  // the form is closed when the call returns; a GUI driver returns while it is open.
  virtual void Show(TForm& form) { ShowModal(form); }
  // Whether the driver lays a preview's pages out itself while its window shows, so that the
  // first pages show before the last is made. Otherwise they are made before the form shows.
  virtual bool LaysOutWhileShowing() const { return false; }
};

// Where the headless driver puts a previewed report's pages: a PDF file, one PNG per page in a
// folder, both, or (both empty) nowhere. Paths are UTF-8.
struct ZORV_API TPreviewOutput {
  std::string PdfPath;    // the PDF file written, all pages; empty for none
  std::string PngFolder;  // the folder the pages' PNG files are written to; empty for none
  // Pixels per inch of the PNG files, 96 by default; a preview zoomed to a percentage scales
  // it by that.
  double PngDpi = 96;
};

// A file a previewed report is exported to while its pages are laid out, whatever the UI
// driver: Path (UTF-8; empty for none) in Format ("xlsx", "csv", "html" or "pdf"). For CSV, the
// host may ask for a byte order mark and for texts written as they are, where the report's own
// settings do not.
struct ZORV_API TPreviewExport {
  std::string Path;    // the file written, UTF-8; empty for none
  std::string Format;  // "xlsx", "csv", "html" or "pdf"
  // For CSV: a byte order mark first, and texts that look like formulas written without the
  // apostrophe that guards them. Either applies when the host or the report asks for it.
  bool CsvByteOrderMark = false;
  bool CsvRawCells = false;
};

// Records messages as they were given, writes them to stderr in UTF-8, translated into the
// user's locale (UserMessageLocale), and answers OK (or the first button).
class ZORV_API THeadlessUiDriver : public TUiDriver {
 public:
  // echo_to_stderr false records the messages without writing them.
  explicit THeadlessUiDriver(bool echo_to_stderr = true) : echo_(echo_to_stderr) {}
  // Records message, echoes it, and answers mrOk when OK or no button is offered, else mrYes
  // when Yes is, else mrCancel.
  TModalResult MessageDlg(const TShownMessage& message) override;
  // Every message box shown through this driver, in order, until ClearMessages empties the
  // record.
  const std::vector<TShownMessage>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

 private:
  bool echo_;
  std::vector<TShownMessage> messages_;
};

// The application object: holds the UI driver for the process.
class ZORV_API TApplication {
 public:
  // The driver in use (the headless one by default), owned by the application.
  TUiDriver& UiDriver() { return *driver_; }
  // Installs a driver and returns the previous one; null restores the headless default.
  std::unique_ptr<TUiDriver> SetUiDriver(std::unique_ptr<TUiDriver> driver);

  // Set by the host (the command line's --preview-pdf, say); empty by default.
  const TPreviewOutput& PreviewOutput() const { return preview_output_; }
  void SetPreviewOutput(TPreviewOutput output) { preview_output_ = std::move(output); }
  // Set by the host (the command line's --out FILE.xlsx); empty by default.
  const TPreviewExport& PreviewExport() const { return preview_export_; }
  void SetPreviewExport(TPreviewExport v) { preview_export_ = std::move(v); }

 private:
  std::unique_ptr<TUiDriver> driver_ = std::make_unique<THeadlessUiDriver>();
  TPreviewOutput preview_output_;
  TPreviewExport preview_export_;
};

// The process's application object: made on first use, never freed. Not thread-safe: the
// windows are shown from one thread.
ZORV_API TApplication& Application();

// The message-box service: shows the part of text before any NUL character.
ZORV_API TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
// A plain message box (mtCustom) with an OK button.
ZORV_API void ShowMessage(const std::string& text);

}  // namespace zorv
