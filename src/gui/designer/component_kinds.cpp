// SPDX-License-Identifier: Apache-2.0

#include "gui/designer/component_kinds.h"

#include "core/exception.h"
#include "report/band.h"
#include "report/chart/chart.h"
#include "report/crosstab/cross_tab.h"
#include "report/custom_text.h"
#include "report/db_text.h"
#include "report/label.h"
#include "report/report.h"
#include "report/report_component.h"

namespace zorv::gui {

namespace {

struct TKindInfo {
  const char* Class;
  const char* Caption;
  TMicrons Width, Height;  // the size a new one starts with
};

TKindInfo InfoOf(TppShowComponent kind) {
  switch (kind) {
    case TppShowComponent::scLabel:
      return {"TppLabel", "Label", 30000, 5000};
    case TppShowComponent::scMemo:
      return {"TppMemo", "Memo", 50000, 15000};
    case TppShowComponent::scRichText:
      return {nullptr, "Rich Text", 0, 0};
    case TppShowComponent::scSystemVariable:
      return {"TppSystemVariable", "System Variable", 30000, 5000};
    case TppShowComponent::scVariable:
      return {"TppVariable", "Variable", 30000, 5000};
    case TppShowComponent::scImage:
      return {"TppImage", "Image", 20000, 20000};
    case TppShowComponent::scShape:
      return {"TppShape", "Shape", 20000, 10000};
    case TppShowComponent::scLine:
      return {"TppLine", "Line", 50000, 2000};
    case TppShowComponent::scBarCode:
      return {"TppBarCode", "Barcode", 40000, 15000};
    case TppShowComponent::scCheckBox:
      return {nullptr, "Check Box", 0, 0};
    case TppShowComponent::scRegion:
      return {"TppRegion", "Region", 60000, 20000};
    case TppShowComponent::scSubReport:
      return {"TppSubReport", "Subreport", 100000, 10000};
    case TppShowComponent::scCrossTab:
      return {"TppCrossTab", "Crosstab", 120000, 30000};
    case TppShowComponent::scDBText:
      return {"TppDBText", "DB Text", 30000, 5000};
    case TppShowComponent::scDBMemo:
      return {"TppDBMemo", "DB Memo", 50000, 15000};
    case TppShowComponent::scDBRichText:
      return {nullptr, "DB Rich Text", 0, 0};
    case TppShowComponent::scDBCalc:
      return {nullptr, "DB Calc", 0, 0};
    case TppShowComponent::scDBImage:
      return {"TppDBImage", "DB Image", 20000, 20000};
    case TppShowComponent::scDBBarCode:
      return {"TppDBBarCode", "DB Barcode", 40000, 15000};
    case TppShowComponent::scDBCheckBox:
      return {nullptr, "DB Check Box", 0, 0};
    case TppShowComponent::scTeeChart:
      return {"TppChart", "Chart", 100000, 60000};
    case TppShowComponent::scDBTeeChart:
      return {"TppDBChart", "DB Chart", 100000, 60000};
  }
  return {nullptr, "?", 0, 0};
}

}  // namespace

const char* ComponentClassOf(TppShowComponent kind) { return InfoOf(kind).Class; }

QString KindCaption(TppShowComponent kind) { return QString::fromLatin1(InfoOf(kind).Caption); }

std::string UniqueComponentName(const TComponent& owner, const std::string& class_name) {
  std::string base = class_name.rfind("Tpp", 0) == 0 ? class_name.substr(3) : class_name;
  if (base.empty() || !IsValidIdent(base)) base = "Component";
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (owner.FindComponent(name) == nullptr) return name;
  }
}

TppComponent* NewComponent(TppShowComponent kind, TppBand& band, render::TBox box) {
  const TKindInfo info = InfoOf(kind);
  const std::string kind_name = ShowComponentNames()[static_cast<size_t>(kind)];
  if (info.Class == nullptr || !IsDrawableComponent(kind)) {
    throw EInvalidOperation(Format("The report engine cannot draw a %s yet", kind_name.c_str()));
  }
  const TClassInfo& cls = FindClass(info.Class);
  TComponent* owner = band.Owner() != nullptr ? band.Owner() : band.Report();
  auto* component = static_cast<TppComponent*>(cls.Create(owner));
  try {
    component->SetName(UniqueComponentName(*owner, info.Class));
    component->SetLeftMicrons(box.Left);
    component->SetTopMicrons(box.Top);
    component->SetWidthMicrons(box.Width > 0 ? box.Width : info.Width);
    component->SetHeightMicrons(box.Height > 0 ? box.Height : info.Height);
    if (auto* label = dynamic_cast<TppLabel*>(component)) label->SetCaption(component->Name());
    TppDataPipeline* pipeline = band.Report() != nullptr ? band.Report()->DataPipeline() : nullptr;
    if (auto* db = dynamic_cast<TppDBText*>(component)) db->SetDataPipeline(pipeline);
    if (auto* db_chart = dynamic_cast<TppDBChart*>(component)) {
      db_chart->SetDataPipeline(pipeline);
      db_chart->AddSeries();
    } else if (auto* chart = dynamic_cast<TppChart*>(component)) {
      // A few typed-in points, so that a new chart shows what it is.
      TppChartSeries& series = chart->AddSeries();
      for (const char* label : {"A", "B", "C"}) series.Labels().Add(label);
      for (const char* value : {"3", "5", "2"}) series.Values().Add(value);
    }
    if (auto* crosstab = dynamic_cast<TppCrossTab*>(component)) crosstab->SetDataPipeline(pipeline);
    component->SetBand(&band);
  } catch (...) {
    delete component;
    throw;
  }
  return component;
}

}  // namespace zorv::gui
