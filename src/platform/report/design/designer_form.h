// SPDX-License-Identifier: Apache-2.0
// TppDesignerForm: the designer's window model (kind kDesignerWindow). It holds:
// - tbsReport, the tab set listing the report and its subreports; it shows when there are
//   subreports, or always once made Visible;
// - pgcDesigner, the page control with its pages in this order: the data tab ("tshData"),
//   the calc (code) tab ("tshCalc"), "tshDesign" and "tshPreview", captions in the report's
//   language. The calc tab shows only while the designer's RAPInterface holds riNotebookTab.
// - the palette: the component kinds the designer offers, each marked drawable or not.
//
// A user (or a script acting as one) changes the report's layout through Report() and saves
// it with Save(). Owned by its TppDesigner.
#pragma once

#include <string>
#include <vector>

#include "core/export.h"
#include "report/design/designer.h"
#include "report/design/page_control.h"
#include "report/template/report_template.h"
#include "ui/form.h"

namespace zorv {

// The tab set over the report and its subreports.
class ZORV_API TppReportTabSet {
 public:
  // Set visible: shows even for a report without subreports. Default false.
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

 private:
  bool visible_ = false;
};

// A component kind the palette offers.
struct ZORV_API TppPaletteEntry {
  TppShowComponent Kind;  // the component kind it adds
  std::string Name;       // its name in ShowComponentNames: "scLabel"
  bool Drawable;          // IsDrawableComponent(Kind): false for a kind that prints nothing
};

// The designer's window model (kind kDesignerWindow): the report tab set, the page control
// and the palette, and saving the layout. Owned by its TppDesigner, which makes it.
class ZORV_API TppDesignerForm : public TForm {
  ZORV_DECLARE_CLASS()
 public:
  // Owned by designer (see TppDesigner::Form); adds the four pages and sets their captions.
  explicit TppDesignerForm(TppDesigner& designer);
  // kDesignerWindow: a UI driver shows the window as the designer.
  const char* Kind() const override { return kDesignerWindow; }

  // The designer that owns the window.
  TppDesigner& Designer() const { return designer_; }
  // The designed report; EInvalidOperation when the designer has none.
  TppReport& Report() const;

  // The tab set over the report and its subreports.
  TppReportTabSet& tbsReport() { return tbs_report_; }
  // Whether the tab set is on screen: Visible, or the designed report has subreports.
  bool ReportTabsShown() const;
  // The page control with the four pages below, in their order.
  TppPageControl& pgcDesigner() { return pgc_designer_; }
  // The pages: the data workspace, the calc (code) workspace, the layout and the preview.
  TppTabSheet& tshData() const { return pgc_designer_.Pages(0); }
  TppTabSheet& tshCalc() const { return pgc_designer_.Pages(1); }
  TppTabSheet& tshDesign() const { return pgc_designer_.Pages(2); }
  TppTabSheet& tshPreview() const { return pgc_designer_.Pages(3); }
  // Whether the code workspace is offered as a dialog (RAPInterface holds riDialog).
  bool CodeDialogOffered() const;

  // The kinds the designer's ShowComponents offers, in the order of TppShowComponent.
  std::vector<TppPaletteEntry> Palette() const;

  // Saves the layout to where the template came from (firing the template's save-start event
  // first). A save to the report store is committed at once, even while the command that
  // opened the designer goes on in its transaction: what the window calls saved is in the
  // database for every other user, survives the process, and holds no lock after. A report
  // that another writer saved since it was loaded raises ETemplateChangedError and is not
  // written, unless conflict is scOverwrite. Failures pass out.
  void Save(TppSaveConflict conflict = TppSaveConflict::scRefuse);
  // Saves the layout to the store under a new name (in the same folder), committed at once,
  // and goes on with that report. Refuses a name that another report has; on failure the
  // report keeps its name.
  void SaveAs(const std::string& name);

  // Captions from the language table in the report's language (English without a report),
  // the calc tab's visibility from RAPInterface; keeps the active page on a shown tab.
  void Refresh();

 private:
  TppDesigner& designer_;
  TppReportTabSet tbs_report_;
  TppPageControl pgc_designer_{"pgcDesigner"};
};

}  // namespace zorv
