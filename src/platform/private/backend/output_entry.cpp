// SPDX-License-Identifier: Apache-2.0
// The output back end's one export: its table of entry points.
#include "backend/output_parts.h"

extern "C" const void* ZorvOutputBackend() {
  using namespace zorv;
  static const backend::TOutputBackend table{
      backend::kOutputBackendVersion,
      &render::detail::PangoMeasureText,
      &render::detail::PangoMeasureWrappedText,
      &render::detail::PangoWrapText,
      &render::detail::ResolveFontconfigFamily,
      &render::detail::NewCairoPdfCanvas,
      &render::detail::NewCairoRasterCanvas,
      &AppendZintBarCodeOps,
      &NewXlsxWorkbookWriter,
      &FindCupsPrinter,
      &SubmitCupsJob,
  };
  return &table;
}
