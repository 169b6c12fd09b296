// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/component_kinds.h"

#include <QCoreApplication>

#include "core/exception.h"
#include "core/font.h"
#include "core/message_catalog.h"
#include "gui/designer/report_default_font.h"
#include "gui/qt_text.h"
#include "report/band.h"
#include "report/chart/chart.h"
#include "report/crosstab/cross_tab.h"
#include "report/custom_text.h"
#include "report/db_text.h"
#include "report/design/band_edits.h"
#include "report/label.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

// Holds the class a kind places (null when it has none), its palette caption (untranslated, only
// marked for translation) and its starting size in micrometres.
struct TKindInfo {
  const char* Class;
  const char* Caption;
  TMicrons Width, Height;  // the size a new one starts with
};

// For example, scLabel gives "TppLabel", 30000 by 5000. Rich text, check box, DB rich text, DB
// calc and DB check box all return a null class, so they cannot be placed.
TKindInfo InfoOf(TppShowComponent kind) {
  switch (kind) {
    case TppShowComponent::scLabel:
      // QT_TRANSLATE_NOOP only marks the text for extraction. KindCaption translates it at run
      // time in the same context.
      return {"TppLabel", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Label"), 30000, 5000};
    case TppShowComponent::scMemo:
      return {"TppMemo", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Memo"), 50000, 15000};
    case TppShowComponent::scRichText:
      return {nullptr, QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Rich Text"), 0, 0};
    case TppShowComponent::scSystemVariable:
      return {"TppSystemVariable",
              QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "System Variable"), 30000, 5000};
    case TppShowComponent::scVariable:
      return {"TppVariable", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Variable"), 30000,
              5000};
    case TppShowComponent::scImage:
      return {"TppImage", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Image"), 20000, 20000};
    case TppShowComponent::scShape:
      return {"TppShape", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Shape"), 20000, 10000};
    case TppShowComponent::scLine:
      return {"TppLine", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Line"), 50000, 2000};
    case TppShowComponent::scBarCode:
      return {"TppBarCode", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Barcode"), 40000,
              15000};
    case TppShowComponent::scCheckBox:
      return {nullptr, QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Check Box"), 0, 0};
    case TppShowComponent::scRegion:
      return {"TppRegion", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Region"), 60000,
              20000};
    case TppShowComponent::scSubReport:
      return {"TppSubReport", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Subreport"),
              100000, 10000};
    case TppShowComponent::scCrossTab:
      return {"TppCrossTab", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Crosstab"), 120000,
              30000};
    case TppShowComponent::scDBText:
      return {"TppDBText", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Text"), 30000,
              5000};
    case TppShowComponent::scDBMemo:
      return {"TppDBMemo", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Memo"), 50000,
              15000};
    case TppShowComponent::scDBRichText:
      return {nullptr, QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Rich Text"), 0, 0};
    case TppShowComponent::scDBCalc:
      return {nullptr, QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Calc"), 0, 0};
    case TppShowComponent::scDBImage:
      return {"TppDBImage", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Image"), 20000,
              20000};
    case TppShowComponent::scDBBarCode:
      return {"TppDBBarCode", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Barcode"),
              40000, 15000};
    case TppShowComponent::scDBCheckBox:
      return {nullptr, QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Check Box"), 0, 0};
    case TppShowComponent::scTeeChart:
      return {"TppChart", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "Chart"), 100000,
              60000};
    case TppShowComponent::scDBTeeChart:
      return {"TppDBChart", QT_TRANSLATE_NOOP("zorv::gui::TComponentPalette", "DB Chart"), 100000,
              60000};
  }
  // Reached only for a value outside the listed cases: no class, caption "?" and no size.
  return {nullptr, "?", 0, 0};
}

}  // namespace

const char* ComponentClassOf(TppShowComponent kind) { return InfoOf(kind).Class; }

QString KindCaption(TppShowComponent kind) {
  // The context string must match the one used in InfoOf, or the translation is not found.
  return QCoreApplication::translate("zorv::gui::TComponentPalette", InfoOf(kind).Caption);
}

// Each index of the kind-name list is cast to a kind. The first kind whose class equals class_name
// gives the caption. Otherwise "TppFoo" yields "Foo", and other names come back as they are.
QString ClassCaption(const std::string& class_name) {
  for (size_t k = 0; k < ShowComponentNames().size(); ++k) {
    const auto kind = static_cast<TppShowComponent>(k);
    const char* cls = ComponentClassOf(kind);
    if (cls != nullptr && class_name == cls) return KindCaption(kind);
  }
  return QString::fromStdString(class_name.rfind("Tpp", 0) == 0 ? class_name.substr(3)
                                                                : class_name);
}

std::string UniqueComponentName(const TComponent& owner, const std::string& class_name) {
  // The test rfind("Tpp", 0) == 0 checks for a prefix. "TppLabel" gives the base "Label". A bare
  // "Tpp", or a base that is not a valid identifier, falls back to "Component".
  std::string base = class_name.rfind("Tpp", 0) == 0 ? class_name.substr(3) : class_name;
  if (base.empty() || !IsValidIdent(base)) base = "Component";
  // The loop has no upper bound. It returns the first of Label1, Label2 and so on that
  // FindComponent does not find.
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (owner.FindComponent(name) == nullptr) return name;
  }
}

TppComponent* NewComponent(TppShowComponent kind, TppBand& band, render::TBox box) {
  const TKindInfo info = InfoOf(kind);
  const std::string kind_name = ShowComponentNames()[static_cast<size_t>(kind)];
  // The kind is refused before anything is created, so nothing is left to clean up.
  if (info.Class == nullptr || !IsDrawableComponent(kind)) {
    throw EInvalidOperation(
        Format(N_("The report engine cannot draw a %s yet"), kind_name.c_str()));
  }
  const TClassInfo& cls = FindClass(info.Class);
  // Owned by the layout's root and named uniquely in all of it, as reading its template makes
  // it: a group's band is owned by its group, which must not own its components.
  TComponent* owner = band.Report() != nullptr ? &LayoutRoot(*band.Report()) : band.Owner();
  auto* component = static_cast<TppComponent*>(cls.Create(owner));
  // Each step below may throw; the catch deletes the new component so it is not left in its owner.
  try {
    // With a report, the name must be unique across the report via UniqueNameIn. Without one, it
    // only needs to be unique among the owner's components.
    component->SetName(band.Report() != nullptr ? UniqueNameIn(*band.Report(), info.Class)
                                                : UniqueComponentName(*owner, info.Class));
    component->SetLeftMicrons(box.Left);
    component->SetTopMicrons(box.Top);
    // A box whose size is zero or less uses the kind's default. For example, a plain click for
    // scLine gives 50000 wide and 2000 high.
    component->SetWidthMicrons(box.Width > 0 ? box.Width : info.Width);
    component->SetHeightMicrons(box.Height > 0 ? box.Height : info.Height);
    // A new label shows its own name as its caption, for example "Label1".
    if (auto* label = dynamic_cast<TppLabel*>(component)) label->SetCaption(component->Name());
    // The report's default font, installed here and able to draw Chinese as well as Latin.
    if (GetPropInfo(component->ClassType(), "Font") != nullptr) {
      // Only classes that publish a Font property whose value is a TFont get the default family.
      if (auto* font = ObjectAs<TFont>(ValueAsObject(GetPropValue(*component, "Font")))) {
        font->SetName(ToPlatform(DefaultReportFontFamily()));
      }
    }
    // The pipeline is null when the band has no report, so data-bound components then start
    // unbound.
    TppDataPipeline* pipeline = band.Report() != nullptr ? band.Report()->DataPipeline() : nullptr;
    if (auto* db = dynamic_cast<TppDBText*>(component)) db->SetDataPipeline(pipeline);
    // The else keeps a DB chart out of the typed-in points branch: it gets one series and the
    // pipeline instead.
    if (auto* db_chart = dynamic_cast<TppDBChart*>(component)) {
      db_chart->SetDataPipeline(pipeline);
      db_chart->AddSeries();
    } else if (auto* chart = dynamic_cast<TppChart*>(component)) {
      // A few typed-in points, so that a new chart shows what it is.
      TppChartSeries& series = chart->AddSeries();
      // Three points, given as text: A = 3, B = 5, C = 2.
      for (const char* label : {"A", "B", "C"}) series.Labels().Add(label);
      for (const char* value : {"3", "5", "2"}) series.Values().Add(value);
    }
    if (auto* crosstab = dynamic_cast<TppCrossTab*>(component)) crosstab->SetDataPipeline(pipeline);
    // The component joins the band only after its name, size, font and data are set.
    component->SetBand(&band);
  } catch (...) {
    delete component;
    throw;
  }
  return component;
}

}  // namespace zorv::gui
