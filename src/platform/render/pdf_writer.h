// SPDX-License-Identifier: Apache-2.0
// Pages to a PDF file, one at a time: each page is drawn and dropped, so memory stays flat
// however long the document. Fonts are embedded (as subsets) and text stays extractable.
#pragma once

#include <memory>
#include <string>

#include "core/export.h"
#include "render/page.h"

namespace zorv::render {

// Document information, UTF-8; empty fields are left out.
struct ZORV_API TPdfInfo {
  // The document's title, author, subject and creating program, as a PDF reader shows them
  // among the document's properties.
  std::string Title;
  std::string Author;
  std::string Subject;
  std::string Creator;
};

// Owned by whoever writes the document; not copyable, not thread-safe.
//
// The document is written to a temporary file beside Path and renamed to Path by Finish, so that
// until then, and after any failure, Path is as it was and nothing that looks complete exists.
// Errors raise ERenderError naming the path.
class ZORV_API TPdfWriter {
 public:
  // path: UTF-8 file name. Raises at once when the file cannot be created there.
  explicit TPdfWriter(std::string path, TPdfInfo info = {});
  // Without Finish, the temporary file is removed.
  ~TPdfWriter();
  TPdfWriter(const TPdfWriter&) = delete;
  TPdfWriter& operator=(const TPdfWriter&) = delete;

  // Draws a page at its own size (TPage::Width x Height, each from 1 um to 5,080,000 um, the
  // largest a PDF page may be).
  void AddPage(const TPage& page);
  // Completes the file and moves it to Path. Raises when no page was added.
  void Finish();

  // The pages drawn so far.
  int PageCount() const;
  // The file Finish makes (UTF-8), as given; the temporary file is beside it.
  const std::string& Path() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Checks a page's size for the writers; raises ERenderError naming it.
ZORV_API void CheckPageSize(const TPage& page);

}  // namespace zorv::render
