// TppXlsxDevice: writes what a report prints as a spreadsheet workbook. An owned component.
//
// One worksheet: the title band's texts first, a row per line of them, the column headings (the
// first header band) under it, then a row per printed detail band and the summary's rows. The
// detail band's texts make the columns, left to right, as wide as their boxes; headings and totals
// stand in the column they overlap most. Numbers are numbers and dates dates, each with its
// display format turned into the spreadsheet's number format; other values are text as
// printed; a text printed in a bold font is bold. Pages are not drawn for it.
//
// Rows are streamed to disk as they come (memory stays flat in the row count). The workbook is
// written under a temporary name beside FileName and put in place when the job ends, so a
// failed or cancelled print leaves FileName as it was. A worksheet holds at most 1,048,576 rows;
// a longer report fails, naming the file.
#pragma once

#include <memory>
#include <string>

#include "report/engine/publisher.h"

namespace zorv {

class TppXlsxDevice : public TppDevice {
  ZORV_DECLARE_CLASS()
 public:
  explicit TppXlsxDevice(TComponent* owner);
  ~TppXlsxDevice() override;

  // Platform text. StartJob raises EInvalidOperation when it is empty, ERenderError naming it
  // when the file cannot be created.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string v) { file_name_ = std::move(v); }
  // The workbook's title in its properties and the worksheet's name (platform text).
  const std::string& Title() const { return title_; }
  void SetTitle(std::string v) { title_ = std::move(v); }

  bool WantsPages() const override { return false; }
  bool WantsBands() const override { return true; }
  void StartJob() override;
  void ReceivePage(const render::TPage& /*page*/) override {}
  void ReceiveBand(const TppPrintedBand& band) override;
  void EndJob() override;
  void CancelJob() override;

  // Rows written by the last job, detail rows and the others.
  long long RowCount() const { return rows_; }

 private:
  struct TImpl;
  std::string file_name_;
  std::string title_;
  std::unique_ptr<TImpl> impl_;
  long long rows_ = 0;
};

}  // namespace zorv
