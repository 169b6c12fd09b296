// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary bytes to the template reader (both forms are detected from the bytes). A
// template must load or fail with the platform's exception; what loads must write both forms
// that read back to the same layout, and its queries must make SQL or say why not.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/exception.h"
#include "report/dataview/da_sql.h"
#include "report/dataview/data_module.h"
#include "report/dataview/query_data_view.h"
#include "report/report.h"

namespace {

std::string Layout(zorv::TppReport& r, zorv::TppFormatType format) {
  return r.Template().LayoutBytes(format);
}

void RequireRoundTrip(const std::string& bytes, const std::string& text) {
  zorv::TppReport again(nullptr);
  again.Template().LoadFromBytes(bytes);  // a failure here escapes and is reported
  if (Layout(again, zorv::TppFormatType::ftASCII) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zorv::TppReport report(nullptr);
  try {
    report.Template().LoadFromBytes(bytes);
  } catch (const zorv::Exception&) {
    return 0;
  }
  const std::string text = Layout(report, zorv::TppFormatType::ftASCII);
  RequireRoundTrip(text, text);
  RequireRoundTrip(Layout(report, zorv::TppFormatType::ftBinary), text);
  for (int i = 0; i < report.DataModule().DataViewCount(); ++i) {
    if (auto* view = zorv::ObjectAs<zorv::TdaQueryDataView>(report.DataModule().DataViews(i))) {
      try {
        view->SQL().SQLText();
      } catch (const zorv::Exception&) {
      }
    }
  }
  return 0;
}
