// SPDX-License-Identifier: Apache-2.0
// What the preview window does with the pages it shows: print them through the print dialog,
// and save them as PDF or PNG. Both read the pages already made; nothing is laid out again.
#pragma once

#include <string>

namespace zorv {
class TppPreviewForm;
}

namespace zorv::gui {

class TPreviewPages;

// Shows the print dialog (through the UI driver) over the report's printer setup, then prints
// the pages it chose on a printer device. Returns false when the dialog was cancelled.
bool PrintPreviewPages(TppPreviewForm& form, const TPreviewPages& pages);

enum class TSaveKind { skPdf, skPng };
// Writes the pages to path (UTF-8). PNG at 96 dpi: a single page to path itself, more pages
// to <name>-0001.png ... beside it. Every file is written under a temporary name first.
void SavePreviewPages(TppPreviewForm& form, const TPreviewPages& pages, const std::string& path,
                      TSaveKind kind);

}  // namespace zorv::gui
