// Text versus binary templates: writing a 200-component layout, parsing it into the template
// tree, and loading it into a report (parse and build).
#include <benchmark/benchmark.h>

#include <string>

#include "report/band_kinds.h"
#include "report/db_text.h"
#include "report/detail_band.h"
#include "report/label.h"
#include "report/line.h"
#include "report/report.h"
#include "report/system_variable.h"
#include "report/template_binary_format.h"
#include "report/template_text_format.h"

namespace {

using namespace zorv;

constexpr int kComponents = 200;

// Header labels, detail texts and cell lines, as a generated tabular layout has them.
void Build(TppReport& r) {
  r.SetName("rptReport");
  r.SetUnits(TppUnitType::utMillimeters);
  auto* title = new TppTitleBand(&r);
  title->SetReport(&r);
  title->SetHeight(20);
  auto* header = new TppHeaderBand(&r);
  header->SetReport(&r);
  header->SetHeight(10);
  auto* detail = new TppDetailBand(&r);
  detail->SetReport(&r);
  detail->SetHeight(10);
  auto* footer = new TppFooterBand(&r);
  footer->SetReport(&r);
  auto* caption = new TppLabel(&r);
  caption->SetName("tb_lbl_Title");
  caption->SetCaption("Sales by customer and month");
  caption->Font().SetSize(16);
  caption->SetBand(title);
  auto* page = new TppSystemVariable(&r);
  page->SetName("sysPage");
  page->SetVarType(TppVarType::vtPageNoDesc);
  page->SetBand(footer);
  int made = 2;
  for (int i = 0; made < kComponents; ++i) {
    const float left = static_cast<float>(i) * 12.5f;
    auto* label = new TppLabel(&r);
    label->SetName("tb_lbl_Header" + std::to_string(i));
    label->SetCaption("Column " + std::to_string(i));
    label->SetLeft(left);
    label->SetTop(1);
    label->SetWidth(12.5f);
    label->SetBand(header);
    auto* text = new TppDBText(&r);
    text->SetName("tb_dbtext_Detail" + std::to_string(i));
    text->SetDataField("Field" + std::to_string(i));
    text->SetLeft(left);
    text->SetTop(1);
    text->SetWidth(12.5f);
    text->SetAlignment(TAlignment::taRightJustify);
    text->SetBand(detail);
    auto* line = new TppLine(&r);
    line->SetName("tb_line_detailL" + std::to_string(i));
    line->SetPosition(TppLinePosition::lpLeft);
    line->SetLeft(left);
    line->SetHeight(10);
    line->SetBand(detail);
    auto* top = new TppLine(&r);
    top->SetName("tb_line_headerL" + std::to_string(i));
    top->SetPosition(TppLinePosition::lpLeft);
    top->SetLeft(left);
    top->SetHeight(10);
    top->SetBand(header);
    made += 4;
  }
}

const std::string& Template(TppFormatType format) {
  static const auto* forms = [] {
    TppReport r(nullptr);
    Build(r);
    return new std::pair<std::string, std::string>(
        r.Template().LayoutBytes(TppFormatType::ftASCII),
        r.Template().LayoutBytes(TppFormatType::ftBinary));
  }();
  return format == TppFormatType::ftASCII ? forms->first : forms->second;
}

void Write(benchmark::State& state, TppFormatType format) {
  TppReport r(nullptr);
  Build(r);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = r.Template().LayoutBytes(format);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["template_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void Parse(benchmark::State& state, TppFormatType format) {
  const std::string& bytes = Template(format);
  for (auto _ : state) {
    TTemplateNode tree =
        format == TppFormatType::ftASCII ? ParseTemplateText(bytes) : ParseTemplateBinary(bytes);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void Load(benchmark::State& state, TppFormatType format) {
  const std::string& bytes = Template(format);
  TppReport r(nullptr);
  r.SetName("rptReport");
  for (auto _ : state) r.Template().LoadFromBytes(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_WriteText(benchmark::State& s) { Write(s, TppFormatType::ftASCII); }
void BM_WriteBinary(benchmark::State& s) { Write(s, TppFormatType::ftBinary); }
void BM_ParseText(benchmark::State& s) { Parse(s, TppFormatType::ftASCII); }
void BM_ParseBinary(benchmark::State& s) { Parse(s, TppFormatType::ftBinary); }
void BM_LoadText(benchmark::State& s) { Load(s, TppFormatType::ftASCII); }
void BM_LoadBinary(benchmark::State& s) { Load(s, TppFormatType::ftBinary); }

BENCHMARK(BM_WriteText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
