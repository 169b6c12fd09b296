// SPDX-License-Identifier: Apache-2.0

#include "report/engine/file_format.h"

#include "report/engine/csv_device.h"
#include "report/engine/file_device.h"
#include "report/engine/html_device.h"
#include "report/engine/xlsx_device.h"
#include "report/report.h"
#include "report/template/report_template.h"

namespace zorv {

const std::vector<std::string>& FileFormatNames() {
  // The order matches TppFileFormat, so an enum value is the index of its name.
  static const std::vector<std::string> names{"pdf", "xlsx", "csv", "html"};
  return names;
}

const std::string& FileFormatName(TppFileFormat format) {
  return FileFormatNames()[static_cast<size_t>(format)];
}

std::string FileFormatList() {
  std::string list;
  // Names are joined by ", ", with nothing before the first.
  for (const std::string& name : FileFormatNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

std::optional<TppFileFormat> FindFileFormat(std::string_view name) {
  // One leading dot is dropped and ASCII letters are lowered, so ".PDF" finds ffPDF.
  if (name.starts_with('.')) name.remove_prefix(1);
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // "htm" is the only alias.
  if (lower == "htm") return TppFileFormat::ffHTML;
  const std::vector<std::string>& names = FileFormatNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // The index found is cast back to the enum, which relies on the same order.
    if (lower == names[i]) return static_cast<TppFileFormat>(i);
  }
  return std::nullopt;
}

std::string ReportTitle(const TppReport& report) {
  const std::string& stored = report.Template().DatabaseSettings().Name();
  // The name stored in the template's database settings wins; an empty one falls back to the
  // component's name.
  return stored.empty() ? report.Name() : stored;
}

std::unique_ptr<TppDevice> MakeFileDevice(TppFileFormat format, const std::string& file_name,
                                          const std::string& title) {
  std::unique_ptr<TppFileOutputDevice> device;
  switch (format) {
    case TppFileFormat::ffXLSX:
      device = std::make_unique<TppXlsxDevice>(nullptr);
      break;
    case TppFileFormat::ffCSV:
      device = std::make_unique<TppCsvDevice>(nullptr);
      break;
    case TppFileFormat::ffHTML:
      device = std::make_unique<TppHtmlDevice>(nullptr);
      break;
    case TppFileFormat::ffPDF:
      device = std::make_unique<TppFileDevice>(nullptr);
      break;
  }
  // The file name and title are set after construction, the same way for every format.
  device->SetFileName(file_name);
  device->SetTitle(title);
  return device;
}

}  // namespace zorv
