// SPDX-License-Identifier: Apache-2.0
// TPrintDialog: the model of the print dialog: which printer, how many copies, which pages.
// An owned component shown through the UI driver; mrOk prints with its settings, anything
// else cancels the print. Unattended (the headless driver) it accepts what it was given.
#pragma once

#include <string>

#include "core/export.h"
#include "ui/form.h"

namespace zorv {

// Which pages to print: all, or those from FromPage to ToPage.
enum class TPrintRange { prAllPages, prPageNums };

// The print dialog's settings, which the print reads after the dialog closes with mrOk.
class ZORV_API TPrintDialog : public TForm {
  ZORV_DECLARE_CLASS()
 public:
  // The defaults: the default printer, one collated copy of every page.
  explicit TPrintDialog(TComponent* owner) : TForm(owner) {}

  const char* Kind() const override { return kPrintDialogWindow; }

  // Empty: the system's default printer.
  const std::string& PrinterName() const { return printer_name_; }
  void SetPrinterName(std::string v) { printer_name_ = std::move(v); }
  // The number of copies, 1 by default; SetCopies takes 1..9999 and raises EConvertError
  // otherwise.
  int Copies() const { return copies_; }
  void SetCopies(int v);
  // prAllPages by default.
  TPrintRange PrintRange() const { return print_range_; }
  void SetPrintRange(TPrintRange v) { print_range_ = v; }
  // The pages printed with prPageNums, from 1, both included. SetPageRange raises
  // EConvertError for a range that is empty or starts below 1.
  int FromPage() const { return from_page_; }
  int ToPage() const { return to_page_; }
  void SetPageRange(int from, int to);
  // With several copies: whole sets one after the other (true), or each page's copies together.
  bool Collate() const { return collate_; }
  void SetCollate(bool v) { collate_ = v; }
  // Whether page n (from 1) is among those to print.
  bool Includes(int page) const {
    return print_range_ == TPrintRange::prAllPages || (page >= from_page_ && page <= to_page_);
  }

  void RunUnattended() override { SetModalResult(mrOk); }

 private:
  std::string printer_name_;
  int copies_ = 1;
  TPrintRange print_range_ = TPrintRange::prAllPages;
  int from_page_ = 1;
  int to_page_ = 1;
  bool collate_ = true;
};

}  // namespace zorv
