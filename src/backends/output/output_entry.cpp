// SPDX-License-Identifier: Apache-2.0
// The output back end's one export: its instance, over cairo, pango, fontconfig, libzint,
// libxlsxwriter and CUPS.
#include "core/export.h"
#include "output/output_parts.h"

namespace zorv::backend {
namespace {

// Holds no state of its own: every method is const and passes its arguments straight to the free
// function for cairo, pango, fontconfig, libzint, libxlsxwriter or CUPS declared in
// output_parts.h.
class TCairoOutput final : public TOutputBackend {
 public:
  render::TTextExtent MeasureText(const render::TFontSpec& font,
                                  std::string_view text) const override {
    return render::detail::PangoMeasureText(font, text);
  }
  render::TTextExtent MeasureWrappedText(const render::TFontSpec& font, std::string_view text,
                                         render::TMicrons width) const override {
    // The width is in microns, as the runtime gives it; any conversion to pango units happens in
    // the called function.
    return render::detail::PangoMeasureWrappedText(font, text, width);
  }
  render::TWrappedLines WrapText(const render::TFontSpec& font, std::string_view text,
                                 render::TMicrons width) const override {
    return render::detail::PangoWrapText(font, text, width);
  }
  render::TFontFamily ResolveFontFamily(std::string_view name) const override {
    return render::detail::ResolveFontconfigFamily(name);
  }
  std::unique_ptr<TPdfCanvas> NewPdfCanvas(render::detail::TAtomicFile& file,
                                           const render::TPdfInfo& info) const override {
    return render::detail::NewCairoPdfCanvas(file, info);
  }
  std::unique_ptr<TRasterCanvas> NewRasterCanvas() const override {
    return render::detail::NewCairoRasterCanvas();
  }
  void AppendBarCodeOps(const TppCustomBarCode& bar_code, std::string_view data,
                        const render::TBox& box, std::vector<render::TDrawOp>& ops) const override {
    AppendZintBarCodeOps(bar_code, data, box, ops);
  }
  std::unique_ptr<TWorkbookWriter> NewWorkbookWriter(const std::string& path,
                                                     const render::TPdfInfo& info) const override {
    return NewXlsxWorkbookWriter(path, info);
  }
  std::string FindPrinter(const std::string& name) const override { return FindCupsPrinter(name); }
  // Returns whatever SubmitCupsJob returns, unchanged.
  int SubmitPrintJob(const TPrintJob& job) const override { return SubmitCupsJob(job); }
};

}  // namespace
}  // namespace zorv::backend

// C linkage keeps the symbol's name unmangled, so the loader can find it by that name.
extern "C" ZORV_API void* ZorvOutputBackend() {
  // A function-local static is built once, on the first call, and lives to program exit, so every
  // call returns the same address.
  static zorv::backend::TCairoOutput instance;
  // The pointer is converted to the base class before it becomes void*, so the caller must cast it
  // back to TOutputBackend*, not to TCairoOutput*.
  return static_cast<zorv::backend::TOutputBackend*>(&instance);
}
