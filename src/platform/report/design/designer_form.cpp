// SPDX-License-Identifier: Apache-2.0

#include "report/design/designer_form.h"

#include "core/exception.h"
#include "core/message_catalog.h"
#include "report/band.h"
#include "report/design/language_table.h"
#include "report/report.h"
#include "report/sub_report.h"

namespace zorv {

// No factory: the window model is not made by name, only by its designer.
ZORV_IMPLEMENT_CLASS(TppDesignerForm, TForm, nullptr, &NoProperties)

TppDesignerForm::TppDesignerForm(TppDesigner& designer) : TForm(&designer), designer_(designer) {
  // The order fixes the indices that tshData, tshCalc, tshDesign and tshPreview read: 0 to 3.
  pgc_designer_.AddPage("tshData");
  pgc_designer_.AddPage("tshCalc");
  pgc_designer_.AddPage("tshDesign");
  pgc_designer_.AddPage("tshPreview");
  Refresh();
}

TppReport& TppDesignerForm::Report() const {
  TppReport* r = designer_.Report();
  if (r == nullptr) {
    throw EInvalidOperation(Format(N_("The designer %s has no report"), designer_.Name().c_str()));
  }
  return *r;
}

// Without Visible set, it scans every object of every band for a subreport. With no report it
// returns false.
bool TppDesignerForm::ReportTabsShown() const {
  if (tbs_report_.Visible()) return true;
  const TppReport* report = designer_.Report();
  if (report == nullptr) return false;
  for (TppBand* band : report->AllBands()) {
    for (int i = 0; i < band->ObjectCount(); ++i) {
      if (dynamic_cast<TppSubReport*>(band->Objects(i)) != nullptr) return true;
    }
  }
  return false;
}

bool TppDesignerForm::CodeDialogOffered() const {
  return designer_.RAPInterface().Contains(TppRAPInterfaceOption::riDialog);
}

// Casting index i to the enum relies on ShowComponentNames being in enumerator order.
std::vector<TppPaletteEntry> TppDesignerForm::Palette() const {
  std::vector<TppPaletteEntry> out;
  const auto& names = ShowComponentNames();
  for (size_t i = 0; i < names.size(); ++i) {
    auto kind = static_cast<TppShowComponent>(i);
    if (designer_.ShowComponents().Contains(kind)) {
      out.push_back({kind, names[i], IsDrawableComponent(kind)});
    }
  }
  return out;
}

// A template that is not stored in the database is saved to its file, and conflict plays no part
// there. A database save is committed straight after it is written.
void TppDesignerForm::Save(TppSaveConflict conflict) {
  TppReportTemplate& t = Report().Template();
  if (t.SaveTo() != TppSaveToType::stDatabase) {
    t.SaveToFile();
    return;
  }
  t.SaveToDatabase(conflict);
  t.CommitSaved();
}

// The old name is put back on any failure and the exception passes on, so a failed save leaves the
// report under its name. scNewName makes the save refuse a name that is already taken.
void TppDesignerForm::SaveAs(const std::string& name) {
  TppReportTemplate& t = Report().Template();
  const std::string before = t.DatabaseSettings().Name();
  t.DatabaseSettings().SetName(name);
  try {
    t.SaveToDatabase(TppSaveConflict::scNewName);
    t.CommitSaved();
  } catch (...) {
    t.DatabaseSettings().SetName(before);
    throw;
  }
}

// The caption gets " - " and the template's stored name when that name is set; for example a
// template named "Sales" adds " - Sales".
void TppDesignerForm::Refresh() {
  TppLanguage lang =
      designer_.Report() != nullptr ? designer_.Report()->Language() : TppLanguage::lgEnglish;
  std::string caption = LanguageText(lang, TppLanguageText::ltDesignerCaption);
  if (designer_.Report() != nullptr) {
    const std::string& name = designer_.Report()->Template().DatabaseSettings().Name();
    if (!name.empty()) caption += " - " + name;
  }
  SetCaption(caption);
  tshData().SetCaption(LanguageText(lang, TppLanguageText::ltDataTab));
  tshCalc().SetCaption(LanguageText(lang, TppLanguageText::ltCalcTab));
  tshDesign().SetCaption(LanguageText(lang, TppLanguageText::ltDesignTab));
  tshPreview().SetCaption(LanguageText(lang, TppLanguageText::ltPreviewTab));
  tshCalc().SetTabVisible(designer_.RAPInterface().Contains(TppRAPInterfaceOption::riNotebookTab));
  // If the active page's tab has just been hidden (the calc tab once riNotebookTab is gone), the
  // design page becomes active.
  TppTabSheet* active = pgc_designer_.ActivePage();
  if (active != nullptr && !active->TabVisible()) pgc_designer_.SetActivePage(&tshDesign());
}

}  // namespace zorv
