// SPDX-License-Identifier: Apache-2.0

#include "report/devices/file_format.h"

#include <pwd.h>
#include <unistd.h>

#include "core/exception.h"
#include "core/gbk.h"
#include "report/devices/csv_device.h"
#include "report/devices/file_device.h"
#include "report/devices/html_device.h"
#include "report/devices/xlsx_device.h"
#include "report/report.h"
#include "report/template/report_template.h"

namespace zorv {

// The order must follow TppFileFormat's enumerators: FileFormatName indexes by the enum value, and
// FindFileFormat casts the index back.
const std::vector<std::string>& FileFormatNames() {
  static const std::vector<std::string> names{"pdf", "xlsx", "csv", "html"};
  return names;
}

const std::string& FileFormatName(TppFileFormat format) {
  return FileFormatNames()[static_cast<size_t>(format)];
}

std::string FileFormatList() {
  std::string list;
  // A separator goes before every name but the first, giving "pdf, xlsx, csv, html".
  for (const std::string& name : FileFormatNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

std::optional<TppFileFormat> FindFileFormat(std::string_view name) {
  // Only one leading dot is removed, and only ASCII letters are lowered, so ".PDF" becomes "pdf".
  if (name.starts_with('.')) name.remove_prefix(1);
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // "htm" is not in the name list, so it is matched here before the loop.
  if (lower == "htm") return TppFileFormat::ffHTML;
  const std::vector<std::string>& names = FileFormatNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (lower == names[i]) return static_cast<TppFileFormat>(i);
  }
  return std::nullopt;
}

std::string ReportTitle(const TppReport& report) {
  const std::string& stored = report.Template().DatabaseSettings().Name();
  return stored.empty() ? report.Name() : stored;
}

std::string ReportAuthor(const TppReport& report) {
  if (!report.Author().empty()) return report.Author();
  // The account's name, as the system knows it; not shown where it is not text.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // A failed lookup, no entry for the user, or a null name gives an empty author.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_name == nullptr) {
    return {};
  }
  try {
    // The account name is taken as UTF-8 and converted to platform text; a name with no platform
    // form gives an empty author.
    return Utf8ToGbk(found->pw_name);
  } catch (const EConvertError&) {
    return {};
  }
}

std::string ReportSubject(const TppReport& report) {
  return report.Subject().empty() ? report.UserName() : report.Subject();
}

render::TPdfInfo ReportPdfInfo(const TppReport& report) {
  // Platform text that is not GBK becomes empty instead of raising.
  const auto utf8 = [](const std::string& platform_text) {
    try {
      return GbkToUtf8(platform_text);
    } catch (const EConvertError&) {
      return std::string();
    }
  };
  render::TPdfInfo info;
  info.Title = utf8(ReportTitle(report));
  info.Author = utf8(ReportAuthor(report));
  info.Subject = utf8(ReportSubject(report));
  info.Creator = "ZorvMgr";
  return info;
}

std::unique_ptr<TppDevice> MakeFileDevice(TppFileFormat format, const std::string& file_name,
                                          const TppReport& report) {
  // Only the CSV device takes settings from the report; every device gets the same file name and
  // document information below.
  std::unique_ptr<TppFileOutputDevice> device;
  switch (format) {
    case TppFileFormat::ffXLSX:
      device = std::make_unique<TppXlsxDevice>(nullptr);
      break;
    case TppFileFormat::ffCSV: {
      auto csv = std::make_unique<TppCsvDevice>(nullptr);
      csv->SetByteOrderMark(report.CsvByteOrderMark());
      csv->SetRawCells(report.CsvRawCells());
      device = std::move(csv);
      break;
    }
    case TppFileFormat::ffHTML:
      device = std::make_unique<TppHtmlDevice>(nullptr);
      break;
    case TppFileFormat::ffPDF:
      device = std::make_unique<TppFileDevice>(nullptr);
      break;
  }
  // These values stay platform text; the device converts them when a job starts.
  device->SetFileName(file_name);
  device->SetTitle(ReportTitle(report));
  device->SetAuthor(ReportAuthor(report));
  device->SetSubject(ReportSubject(report));
  return device;
}

}  // namespace zorv
