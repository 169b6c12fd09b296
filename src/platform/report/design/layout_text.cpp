// SPDX-License-Identifier: Apache-2.0

#include "report/design/layout_text.h"

#include "report/report.h"
#include "report/template/template_reader.h"
#include "report/template/template_text_format.h"

namespace zorv {

std::string LayoutText(const TppReport& report) {
  return report.Template().LayoutBytes(TppFormatType::ftASCII);
}

void RestoreLayout(TppReport& report, const std::string& text) {
  const TTemplateNode tree = ParseTemplateText(text);  // before the report is touched
  const TppLanguage language = report.Language();
  // The layout is cleared before the read, so the parsed template is read into an empty report
  // rather than merged with the old one.
  report.ResetLayout();
  try {
    TppTemplateReader(report.Template().MethodNames()).Read(tree, report, report);
  } catch (...) {
    // A failed read is reset again, leaving an empty layout rather than a partial one, with the
    // language restored before rethrowing.
    report.ResetLayout();
    report.SetLanguage(language);
    throw;
  }
  // Language is put back on success as well, because the reset and the read may change it.
  report.SetLanguage(language);
}

}  // namespace zorv
