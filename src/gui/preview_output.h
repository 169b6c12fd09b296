// SPDX-License-Identifier: Apache-2.0
// What the preview window does with the pages it shows: print them through the print dialog,
// and save them in every format the engine writes. Printing and the formats drawn from pages
// (PDF, PNG, HTML) read the pages already made; the data formats (XLSX, CSV) take what the
// report prints band by band, so the report is laid out again for them, to that file only.
#pragma once

#include <string>
#include <vector>

namespace zorv {
class TppPreviewForm;
}

namespace zorv::gui {

class TPreviewPages;

// Shows the print dialog (through the UI driver) over the report's printer setup, then prints
// the pages it chose on a printer device. Returns false when the dialog was cancelled.
bool PrintPreviewPages(TppPreviewForm& form, const TPreviewPages& pages);

enum class TSaveKind { skPdf, skPng, skXlsx, skCsv, skHtml };

// A format as the Save-as dialog offers it: its filter's label (translated in the preview
// window's context) and the suffixes it takes, the first the one added to a bare name.
struct TSaveFormat {
  TSaveKind Kind;
  const char* Label;
  std::vector<const char*> Suffixes;
};
// In the order the dialog lists them, PDF first.
const std::vector<TSaveFormat>& SaveFormats();

// Writes the report to path (UTF-8). PNG at 96 dpi: a single page to path itself, more pages
// to <name>-0001.png ... beside it. Every file is written under a temporary name first.
void SavePreviewPages(TppPreviewForm& form, const TPreviewPages& pages, const std::string& path,
                      TSaveKind kind);

}  // namespace zorv::gui
