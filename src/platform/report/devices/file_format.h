// SPDX-License-Identifier: Apache-2.0
// The file formats a report can be written in, and the device that writes each.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "render/pdf_writer.h"

namespace zorv {

class TppDevice;
class TppReport;

// The file formats a report can be written in: PDF, a spreadsheet workbook, delimited text and
// a web page.
enum class TppFileFormat { ffPDF, ffXLSX, ffCSV, ffHTML };

// "pdf", "xlsx", "csv", "html", in that order.
ZORV_API const std::vector<std::string>& FileFormatNames();
// The format's name in FileFormatNames.
ZORV_API const std::string& FileFormatName(TppFileFormat format);
// "pdf, xlsx, csv, html": for messages.
ZORV_API std::string FileFormatList();

// The format a name gives, in any case, with or without a leading '.' ("htm" is HTML too);
// nullopt for a name that is none of them.
ZORV_API std::optional<TppFileFormat> FindFileFormat(std::string_view name);

// The title a report's documents carry (platform text): the name it is stored under in the
// report store, else the report component's name.
ZORV_API std::string ReportTitle(const TppReport& report);
// The author a report's documents carry (platform text): the report's Author, else the name of
// the user the process runs as (empty where it is not known).
ZORV_API std::string ReportAuthor(const TppReport& report);
// The subject (platform text): the report's Subject, else its UserName.
ZORV_API std::string ReportSubject(const TppReport& report);
// The three as a PDF's document information (UTF-8; what is not platform text left out), with
// the library as the creator.
ZORV_API render::TPdfInfo ReportPdfInfo(const TppReport& report);

// A new device (owned by the caller) writing format to file_name (platform text), with the
// report's document information and its settings for the format (CsvByteOrderMark ...).
ZORV_API std::unique_ptr<TppDevice> MakeFileDevice(TppFileFormat format,
                                                   const std::string& file_name,
                                                   const TppReport& report);

}  // namespace zorv
