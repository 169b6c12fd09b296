// SPDX-License-Identifier: Apache-2.0
// Pages to one self-contained HTML file, one at a time: each page is written and dropped, so
// memory stays flat however long the document.
//
// Each page is a block of its paper's size; its texts stay text, absolutely positioned in
// millimetres as on paper, with the font's family list followed by CJK and generic fallbacks
// so that the file reads in a browser without the report's fonts. Lines and rectangles are CSS
// boxes (SVG for slanted lines), paths (a chart's bars, areas and slices) inline SVG; pictures
// are images holding their PNG or JPEG file as it is
// stored, in a data: URI. Nothing outside the file is referred to.
#pragma once

#include <memory>
#include <string>

#include "core/export.h"
#include "render/page.h"

namespace zorv::render {

// Owned by whoever writes the document; not copyable, not thread-safe.
//
// The document is written to a temporary file beside Path and renamed to Path by Finish, so that
// until then, and after any failure, Path is as it was. Errors raise ERenderError naming the path.
class ZORV_API THtmlWriter {
 public:
  // path, title: UTF-8. Raises at once when the file cannot be created there.
  THtmlWriter(std::string path, const std::string& title);
  // Without Finish, the temporary file is removed.
  ~THtmlWriter();
  THtmlWriter(const THtmlWriter&) = delete;
  THtmlWriter& operator=(const THtmlWriter&) = delete;

  // Writes the page at its own size and drops it; a size CheckPageSize refuses raises and
  // writes nothing. A failure while writing abandons the document: its temporary file is
  // removed and any later call raises EInvalidOperation, as AddPage does after Finish.
  void AddPage(const TPage& page);
  // Completes the file and moves it to Path. Raises when no page was added.
  void Finish();

  // The pages written so far.
  int PageCount() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zorv::render
