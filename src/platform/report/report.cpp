// SPDX-License-Identifier: Apache-2.0

#include "report/report.h"

#include <algorithm>
#include <atomic>

#include "core/exception.h"
#include "core/message_catalog.h"
#include "core/prop_helpers.h"
#include "report/band.h"
#include "report/code_module.h"
#include "report/dataview/data_module.h"
#include "report/dataview/data_pipeline.h"
#include "report/devices/preview_form.h"
#include "report/devices/publisher.h"
#include "report/group.h"
#include "report/group_band.h"

namespace zorv {

namespace {
using R = TppReport;
// Property table for streaming and Assign. Language and Template are unstored, and PrinterSetup is
// written as a sub-object inside the report.
const std::vector<TPropInfo>& ReportProps() {
  static const std::vector<TPropInfo> p{
      props::Method<R>("AfterPrint", &R::AfterPrint, &R::SetAfterPrint),
      props::String<R>("Author", &R::Author, &R::SetAuthor),
      props::Bool<R>("AutoStop", &R::AutoStop, &R::SetAutoStop, true),
      props::Method<R>("BeforePrint", &R::BeforePrint, &R::SetBeforePrint),
      props::Bool<R>("CsvByteOrderMark", &R::CsvByteOrderMark, &R::SetCsvByteOrderMark, false),
      props::Bool<R>("CsvRawCells", &R::CsvRawCells, &R::SetCsvRawCells, false),
      props::Ref<R, TppDataPipeline>("DataPipeline", &R::DataPipeline, &R::SetDataPipeline),
      props::String<R>("DeviceType", &R::DeviceType, &R::SetDeviceType, kDeviceScreen),
      // The language of the report's windows is the host's setting, not part of a layout.
      props::Unstored(props::Enum<R, TppLanguage>("Language", LanguageNames(), &R::Language,
                                                  &R::SetLanguage, TppLanguage::lgEnglish)),
      props::Bool<R>("ModalPreview", &R::ModalPreview, &R::SetModalPreview, true),
      props::Method<R>("OnPreviewFormCreate", &R::OnPreviewFormCreate, &R::SetOnPreviewFormCreate),
      props::String<R>("OutputFileName", &R::OutputFileName, &R::SetOutputFileName),
      props::Sub<R, TppPrinterSetup>("PrinterSetup", &R::PrinterSetup),
      props::Bool<R>("ShowPrintDialog", &R::ShowPrintDialog, &R::SetShowPrintDialog, true),
      props::String<R>("Subject", &R::Subject, &R::SetSubject),
      props::Unstored(props::Sub<R, TppReportTemplate>("Template", &R::Template)),
      props::Enum<R, TppUnitType>("Units", UnitTypeNames(), &R::Units, &R::SetUnits,
                                  TppUnitType::utInches),
      props::String<R>("UserName", &R::UserName, &R::SetUserName),
  };
  return p;
}

// A process-wide engine pointer, atomic so that installing it and reading it do not race; it is
// null until SetReportPrintEngine is called.
std::atomic<TppPrintEngine> g_print_engine{nullptr};
}  // namespace

ZORV_IMPLEMENT_CLASS(TppReport, TComponent, &CreateComponentOf<TppReport>, &ReportProps)

void SetReportPrintEngine(TppPrintEngine engine) { g_print_engine = engine; }
TppPrintEngine ReportPrintEngine() { return g_print_engine; }

// The modules are created with the report as owner and held as raw pointers, while the template
// and the publisher are held by unique_ptr.
TppReport::TppReport(TComponent* owner)
    : TComponent(owner),
      template_(std::make_unique<TppReportTemplate>(*this)),
      data_module_(new TdaDataModule(this)),
      code_module_(new TraCodeModule(this)),
      publisher_(std::make_unique<TppPublisher>()) {}

TppReport::~TppReport() {
  // Bands call back into the report as they go, so they go while it is whole.
  FreeBands();
}

void TppReport::SetUnits(TppUnitType v) {
  units_ = v;
  // The units are pushed into the printer setup, so its float views convert with the report's
  // unit, and into each band in bands_.
  printer_setup_.SetUnits(v);
  for (TppBand* b : bands_) b->SetUnits(v);
}

TppBand* TppReport::Bands(int index) const {
  // The index is checked against BandCount, so -1 or BandCount raise EListError instead of reading
  // past the vector.
  if (index < 0 || index >= BandCount()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return bands_[static_cast<size_t>(index)];
}

TppBand* TppReport::FindBand(const TClassInfo& cls) const {
  for (TppBand* b : bands_) {
    // Class identity is compared exactly, so a band of a subclass of cls does not match.
    if (&b->ClassType() == &cls) return b;
  }
  return nullptr;
}

// Groups go first, taking their bands with them. Deleting from the back relies on each destructor
// removing its entry from the list; otherwise these loops would not end.
void TppReport::FreeBands() {
  while (!groups_.empty()) delete groups_.back();  // each group leaves the list as it goes
  while (!bands_.empty()) delete bands_.back();    // each band leaves the list as it goes
}

TppGroup* TppReport::Groups(int index) const {
  if (index < 0 || index >= GroupCount()) {
    throw EListError(Format(N_("List index out of bounds (%d)"), index));
  }
  return groups_[static_cast<size_t>(index)];
}

std::vector<TppBand*> TppReport::AllBands() const {
  // bands_ is copied, then two bands are appended for each group, giving BandCount + 2 *
  // GroupCount entries.
  std::vector<TppBand*> out = bands_;
  for (TppGroup* g : groups_) {
    out.push_back(&g->HeaderBand());
    out.push_back(&g->FooterBand());
  }
  return out;
}

void TppReport::RemoveGroup(TppGroup* group) { std::erase(groups_, group); }

void TppReport::AddBand(TppBand* band) {
  // Rank identifies the band's kind: a second band of the same rank raises and leaves the list
  // unchanged.
  for (TppBand* b : bands_) {
    if (b->Rank() == band->Rank()) {
      throw EInvalidOperation(
          Format(N_("Report %s already has a %s"), Name().c_str(), b->ClassName().c_str()));
    }
  }
  // The band is inserted before the first band of higher rank, keeping bands_ sorted by rank in
  // whatever order bands are added. With ranks 1 and 5 present, a rank 3 goes between them.
  auto at = std::find_if(bands_.begin(), bands_.end(),
                         [&](TppBand* b) { return b->Rank() > band->Rank(); });
  bands_.insert(at, band);
}

void TppReport::RemoveBand(TppBand* band) { std::erase(bands_, band); }

void TppReport::SetDataPipeline(TppDataPipeline* pipeline) {
  data_pipeline_ = pipeline;
  // Asking for free notification lets Notification clear this pointer when the pipeline is freed;
  // passing null only clears it.
  if (pipeline != nullptr) FreeNotification(pipeline);
}

void TppReport::SetDeviceType(std::string_view v) {
  // The match ignores case, and the constant's spelling is stored, so "pdf" becomes "PDF".
  for (const char* known :
       {kDeviceScreen, kDevicePrinter, kDevicePDF, kDeviceXLSX, kDeviceCSV, kDeviceHTML}) {
    if (SameText(v, known)) {
      device_type_ = known;
      return;
    }
  }
  // An unknown name raises and keeps the previous device type.
  throw EConvertError(
      Format(N_("'%s' is not a device type (Screen, Printer, PDF, XLSX, CSV or HTML)"),
             std::string(v).c_str()));
}

void TppReport::SetPreviewForm(TppPreviewForm* form) {
  preview_form_ = form;
  if (form != nullptr) FreeNotification(form);
}

void TppReport::Print() {
  // The engine is read once into a local, so the null check and the call use the same engine.
  TppPrintEngine engine = g_print_engine;
  if (engine == nullptr) {
    throw EInvalidOperation(
        Format(N_("Report %s cannot print: no print engine is installed"), Name().c_str()));
  }
  engine(*this);
}

void TppReport::ResetLayout() {
  // Bands and groups go first, then both modules are emptied and the properties are reset through
  // the table.
  FreeBands();
  data_module_->Clear();
  code_module_->Clear();
  ResetProperties(*this);  // Language is not among the layout's properties
}

void TppReport::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only removals matter: each pointer the report holds without owning it is cleared when its
  // target goes, including the template's database-settings pipeline.
  if (operation != TOperation::opRemove) return;
  if (component == data_pipeline_) data_pipeline_ = nullptr;
  if (component == preview_form_) preview_form_ = nullptr;
  if (component == template_->DatabaseSettings().pipeline_) {
    template_->DatabaseSettings().pipeline_ = nullptr;
  }
}

std::vector<TPersistent*> TppReport::StreamChildren() const {
  std::vector<TPersistent*> out(bands_.begin(), bands_.end());
  out.insert(out.end(), groups_.begin(), groups_.end());
  // Bands come first, then groups; an empty module is left out of the stream.
  if (data_module_->DataViewCount() > 0) out.push_back(data_module_);
  if (code_module_->ProgramCount() > 0) out.push_back(code_module_);
  return out;
}

TPersistent& TppReport::ReadChild(const TClassInfo& cls, TComponent& root) {
  // The modules already exist and are returned as they are, so reading fills them rather than
  // making new ones.
  if (&cls == &TdaDataModule::StaticClass()) return *data_module_;
  if (&cls == &TraCodeModule::StaticClass()) return *code_module_;
  // A group is created with the root as owner and then attached to this report through SetReport.
  if (cls.InheritsFrom(TppGroup::StaticClass()) && cls.Create != nullptr) {
    auto* group = static_cast<TppGroup*>(cls.Create(&root));
    group->SetReport(this);
    return *group;
  }
  if (!cls.InheritsFrom(TppBand::StaticClass()) || cls.Create == nullptr) {
    throw EInvalidOperation(Format(N_("A %s cannot be placed in a report"), cls.Name));
  }
  // A band is created the same way. If SetReport raises, the new band is freed before the error
  // goes on, so no orphan band remains.
  auto* band = static_cast<TppBand*>(cls.Create(&root));
  try {
    band->SetReport(this);
  } catch (...) {
    delete band;
    throw;
  }
  return *band;
}

void TppReport::Assign(const TPersistent& source) {
  // Any TppReport is copied through the property table; other sources go to TComponent's Assign.
  if (source.InheritsFrom(StaticClass())) {
    AssignProperties(*this, source);
    return;
  }
  TComponent::Assign(source);
}

}  // namespace zorv
