// SPDX-License-Identifier: Apache-2.0
// TppReport: a report: its settings, its bands (which hold the components), the pipeline it
// walks, its template with the data and code modules, and the publisher its pages leave by.
// An owned component. It owns its template, printer setup, publisher, data module and code
// module; it frees its bands when it is freed (whoever owns them), and their components with
// them. References to pipelines are cleared when those are freed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/export.h"
#include "core/method.h"
#include "core/persistence.h"
#include "report/printer_setup.h"
#include "report/template/report_template.h"

namespace zorv {

class TppBand;
class TppGroup;
class TppDataPipeline;
class TdaDataModule;
class TraCodeModule;
class TppPreviewForm;
class TppPublisher;

// The DeviceType of the preview window.
inline constexpr const char* kDeviceScreen = "Screen";
// The DeviceType of a printer.
inline constexpr const char* kDevicePrinter = "Printer";
// The DeviceType of a PDF file (OutputFileName).
inline constexpr const char* kDevicePDF = "PDF";
// The DeviceType of a workbook file (OutputFileName; report/devices/file_format.h).
inline constexpr const char* kDeviceXLSX = "XLSX";
// The DeviceType of a delimited text file (OutputFileName; see CsvByteOrderMark).
inline constexpr const char* kDeviceCSV = "CSV";
// The DeviceType of a web page file (OutputFileName).
inline constexpr const char* kDeviceHTML = "HTML";

class TppReport;
// What Print() runs: the page engine installs itself here when it is linked in.
using TppPrintEngine = void (*)(TppReport& report);
ZORV_API void SetReportPrintEngine(TppPrintEngine engine);
ZORV_API TppPrintEngine ReportPrintEngine();

// A report: its settings, its bands and groups (which hold the components), the pipeline it
// walks, its template, data and code modules, and the publisher its pages leave by. Freed by
// its owner unless freed first.
class ZORV_API TppReport : public TComponent, public TStreamParent {
  ZORV_DECLARE_CLASS()
 public:
  // A new report has its template, printer setup, data and code modules and publisher (owned),
  // no band, group or pipeline, inches, and prints to "Screen". Freeing it frees its bands and
  // groups, whoever owns them, with their components.
  explicit TppReport(TComponent* owner);
  ~TppReport() override;

  // Stop after the first page (a designer's quick look) rather than at the end of the data.
  bool AutoStop() const { return auto_stop_; }
  void SetAutoStop(bool v) { auto_stop_ = v; }
  // The language of the report's own windows and dialogs; lgEnglish by default. The host's
  // setting: templates do not store it.
  TppLanguage Language() const { return language_; }
  void SetLanguage(TppLanguage v) { language_ = v; }
  // The name report scripts and designers use.
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string v) { user_name_ = std::move(v); }
  // Also gives the bands, their components and the printer setup these units.
  TppUnitType Units() const { return units_; }
  void SetUnits(TppUnitType v);
  // Owned; copy into it with Assign or its setters.
  TppPrinterSetup& PrinterSetup() { return printer_setup_; }
  const TppPrinterSetup& PrinterSetup() const { return printer_setup_; }

  // The bands in their fixed order. Bands(i) raises EListError out of range. A band leaves
  // the list when it is freed or its Report is set elsewhere.
  int BandCount() const { return static_cast<int>(bands_.size()); }
  TppBand* Bands(int index) const;
  // The band of exactly that class, or null.
  TppBand* FindBand(const TClassInfo& cls) const;
  // Frees every band, the last first (and every group, with their bands).
  void FreeBands();

  // The groups, outermost first; a group leaves the list when it is freed or moved elsewhere.
  // Groups(i) raises EListError out of range.
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  TppGroup* Groups(int index) const;
  // The listed bands in their order, then each group's header and footer, outermost first.
  std::vector<TppBand*> AllBands() const;

  // The pipeline the report's detail band walks unless the band names its own. Not owned.
  TppDataPipeline* DataPipeline() const { return data_pipeline_; }
  void SetDataPipeline(TppDataPipeline* pipeline);

  // "Screen" (the preview), "Printer", or a file format: "PDF", "XLSX", "CSV" or "HTML" (the
  // kDevice constants above), without regard to case; anything else raises EConvertError
  // naming it.
  const std::string& DeviceType() const { return device_type_; }
  void SetDeviceType(std::string_view v);
  // Printing to "Printer" shows the print dialog first. On by default.
  bool ShowPrintDialog() const { return show_print_dialog_; }
  void SetShowPrintDialog(bool v) { show_print_dialog_ = v; }
  // Printing to "Screen" shows the preview window modally. On by default.
  bool ModalPreview() const { return modal_preview_; }
  void SetModalPreview(bool v) { modal_preview_ = v; }
  // Where a file device ("PDF", "XLSX", "CSV", "HTML") writes (platform text, a file name);
  // empty: printing to a file device raises.
  const std::string& OutputFileName() const { return output_file_name_; }
  void SetOutputFileName(std::string v) { output_file_name_ = std::move(v); }

  // The document information of the files the report is written to (platform text). Empty:
  // the author is the user the process runs as, the subject the report's UserName.
  const std::string& Author() const { return author_; }
  void SetAuthor(std::string v) { author_ = std::move(v); }
  const std::string& Subject() const { return subject_; }
  void SetSubject(std::string v) { subject_ = std::move(v); }
  // Delimited text (CSV) written for the report: with UTF-8's byte order mark; with texts
  // written as they are even where a spreadsheet would run them as a formula.
  bool CsvByteOrderMark() const { return csv_byte_order_mark_; }
  void SetCsvByteOrderMark(bool v) { csv_byte_order_mark_ = v; }
  bool CsvRawCells() const { return csv_raw_cells_; }
  void SetCsvRawCells(bool v) { csv_raw_cells_ = v; }

  // The preview window while it exists (made and freed by printing to "Screen"), else null.
  // Owned by the report.
  TppPreviewForm* PreviewForm() const { return preview_form_; }
  void SetPreviewForm(TppPreviewForm* form);

  // Notify events with the report as sender: after the preview window is made and before it
  // shows; after printing to a printer or file (and when a preview closes); before printing.
  TNotifyEvent OnPreviewFormCreate() const { return on_preview_form_create_; }
  void SetOnPreviewFormCreate(TNotifyEvent e) { on_preview_form_create_ = e; }
  TNotifyEvent AfterPrint() const { return after_print_; }
  void SetAfterPrint(TNotifyEvent e) { after_print_ = e; }
  TNotifyEvent BeforePrint() const { return before_print_; }
  void SetBeforePrint(TNotifyEvent e) { before_print_ = e; }

  // The template (loading and saving the layout), the data module (the data views) and the
  // code module (the scripts): made with the report and owned by it.
  TppReportTemplate& Template() { return *template_; }
  const TppReportTemplate& Template() const { return *template_; }
  TdaDataModule& DataModule() const { return *data_module_; }
  TraCodeModule& CodeModule() const { return *code_module_; }
  // Where the pages go: every device attached to it receives them as they are laid out. Owned.
  TppPublisher& Publisher() { return *publisher_; }

  // Prints to DeviceType through the installed print engine; raises EInvalidOperation when
  // none is installed.
  void Print();

  // What Template().New() does: frees the bands (with their components), empties the data and
  // code modules and sets the layout settings back to their defaults, keeping Name, Language
  // and the event handlers.
  void ResetLayout();

  std::vector<TPersistent*> StreamChildren() const override;
  TPersistent& ReadChild(const TClassInfo& cls, TComponent& root) override;
  // Copies the layout settings and event handlers of another report (not its bands, modules
  // or Language).
  void Assign(const TPersistent& source) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TppBand;
  friend class TppGroup;
  void AddBand(TppBand* band);  // raises when a band of its kind is there
  void RemoveBand(TppBand* band);
  void AddGroup(TppGroup* group) { groups_.push_back(group); }
  void RemoveGroup(TppGroup* group);

  bool auto_stop_ = true;
  TppLanguage language_ = TppLanguage::lgEnglish;
  std::string user_name_;
  TppUnitType units_ = TppUnitType::utInches;
  TppPrinterSetup printer_setup_;
  std::vector<TppBand*> bands_;
  std::vector<TppGroup*> groups_;
  TppDataPipeline* data_pipeline_ = nullptr;
  std::string device_type_ = kDeviceScreen;
  bool show_print_dialog_ = true;
  bool modal_preview_ = true;
  std::string output_file_name_;
  std::string author_;
  std::string subject_;
  bool csv_byte_order_mark_ = false;
  bool csv_raw_cells_ = false;
  TppPreviewForm* preview_form_ = nullptr;
  TNotifyEvent on_preview_form_create_;
  TNotifyEvent after_print_;
  TNotifyEvent before_print_;
  std::unique_ptr<TppReportTemplate> template_;
  TdaDataModule* data_module_;
  TraCodeModule* code_module_;
  std::unique_ptr<TppPublisher> publisher_;
};

}  // namespace zorv
