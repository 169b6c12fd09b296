// SPDX-License-Identifier: Apache-2.0
// Not part of the API: the output back end (libzorvoutput.so), what draws, measures text, makes
// barcodes, writes workbooks and prints: cairo, pango, fontconfig, libjpeg, libzint,
// libxlsxwriter and CUPS. The runtime's public functions and classes for these forward to it;
// it is loaded the first time one of them is used.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/font_map.h"
#include "render/page.h"
#include "render/pdf_writer.h"
#include "render/png_writer.h"
#include "render/text_metrics.h"

namespace zorv {

class TppCustomBarCode;
struct TppPrintedBand;

namespace render::detail {
class TAtomicFile;
}

namespace backend {

inline constexpr const char* kOutputBackendFile = "libzorvoutput.so";
inline constexpr const char* kOutputBackendEntry = "ZorvOutputBackend";

// A PDF document being drawn into a file the caller owns (and commits or abandons).
class TPdfCanvas {
 public:
  virtual ~TPdfCanvas() = default;
  // Draws a page at its own size; raises through the file when drawing or writing fails.
  virtual void AddPage(const render::TPage& page) = 0;
  // Completes the document into the file (not committed).
  virtual void Finish() = 0;
};

// Pages drawn into pixels at a resolution, the surface kept while the size stays.
class TRasterCanvas {
 public:
  virtual ~TRasterCanvas() = default;
  virtual render::TRasterImage Render(const render::TPage& page, double dpi) = 0;
  // Writes the page as PNG into the file (not committed).
  virtual void WritePng(const render::TPage& page, double dpi,
                        render::detail::TAtomicFile& file) = 0;
  // The page as a PNG file's bytes; raises ERenderError when it cannot be encoded.
  virtual std::vector<unsigned char> EncodePng(const render::TPage& page, double dpi) = 0;
};

// A workbook written as bands come, into the file at path (UTF-8) with the document
// information (title, author as its creator, subject).
class TWorkbookWriter {
 public:
  virtual ~TWorkbookWriter() = default;
  virtual void Receive(const TppPrintedBand& band) = 0;
  // Writes the workbook and commits its file; returns the rows written.
  virtual long long Close() = 0;
};

// A print job for the printing system: the PDF file at Path on Printer, all UTF-8.
struct TPrintJob {
  std::string Printer;
  std::string Path;
  std::string Title;
  std::vector<std::pair<std::string, std::string>> Options;
};

// What the output back end does. Its library gives the one instance; never deleted.
class TOutputBackend {
 public:
  virtual render::TTextExtent MeasureText(const render::TFontSpec& font,
                                          std::string_view text) const = 0;
  virtual render::TTextExtent MeasureWrappedText(const render::TFontSpec& font,
                                                 std::string_view text,
                                                 render::TMicrons width) const = 0;
  virtual render::TWrappedLines WrapText(const render::TFontSpec& font, std::string_view text,
                                         render::TMicrons width) const = 0;
  virtual render::TFontFamily ResolveFontFamily(std::string_view name) const = 0;
  virtual std::unique_ptr<TPdfCanvas> NewPdfCanvas(render::detail::TAtomicFile& file,
                                                   const render::TPdfInfo& info) const = 0;
  virtual std::unique_ptr<TRasterCanvas> NewRasterCanvas() const = 0;
  virtual void AppendBarCodeOps(const TppCustomBarCode& bar_code, std::string_view data,
                                const render::TBox& box,
                                std::vector<render::TDrawOp>& ops) const = 0;
  virtual std::unique_ptr<TWorkbookWriter> NewWorkbookWriter(
      const std::string& path, const render::TPdfInfo& info) const = 0;
  // The printer a name stands for (the default printer for an empty name), as the printing
  // system names it; empty when there is none.
  virtual std::string FindPrinter(const std::string& name) const = 0;
  // Submits a job; returns its id, or raises EPrinterError naming the printer.
  virtual int SubmitPrintJob(const TPrintJob& job) const = 0;

 protected:
  ~TOutputBackend() = default;
};

// The loaded back end; the first call loads it. Raises Exception naming the library when it
// cannot be loaded.
const TOutputBackend& OutputBackend();

}  // namespace backend
}  // namespace zorv

// The back end's one export: its TOutputBackend, typed as every back end's entry is.
extern "C" void* ZorvOutputBackend();
