// SPDX-License-Identifier: Apache-2.0
// Not part of the API: what the output back end implements, by the names its sources define
// (the runtime's own forwarding functions carry the public names).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/output_backend.h"

namespace zorv {

namespace render::detail {

TFontFamily ResolveFontconfigFamily(std::string_view name);
TTextExtent PangoMeasureText(const TFontSpec& font, std::string_view text);
TTextExtent PangoMeasureWrappedText(const TFontSpec& font, std::string_view text, TMicrons width);
TWrappedLines PangoWrapText(const TFontSpec& font, std::string_view text, TMicrons width);
std::unique_ptr<backend::TPdfCanvas> NewCairoPdfCanvas(TAtomicFile& file, const TPdfInfo& info);
std::unique_ptr<backend::TRasterCanvas> NewCairoRasterCanvas();

}  // namespace render::detail

void AppendZintBarCodeOps(const TppCustomBarCode& bar_code, std::string_view data,
                          const render::TBox& box, std::vector<render::TDrawOp>& ops);
std::unique_ptr<backend::TWorkbookWriter> NewXlsxWorkbookWriter(const std::string& path,
                                                                const render::TPdfInfo& info);
std::string FindCupsPrinter(const std::string& name);
int SubmitCupsJob(const backend::TPrintJob& job);

}  // namespace zorv
