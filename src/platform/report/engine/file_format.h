// SPDX-License-Identifier: Apache-2.0
// The file formats a report can be written in, and the device that writes each.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorv {

class TppDevice;
class TppReport;

enum class TppFileFormat { ffPDF, ffXLSX, ffCSV, ffHTML };

// "pdf", "xlsx", "csv", "html", in that order.
const std::vector<std::string>& FileFormatNames();
const std::string& FileFormatName(TppFileFormat format);
// "pdf, xlsx, csv, html": for messages.
std::string FileFormatList();

// The format a name gives, in any case, with or without a leading '.' ("htm" is HTML too);
// nullopt for a name that is none of them.
std::optional<TppFileFormat> FindFileFormat(std::string_view name);

// The title a report's documents carry (platform text): the name it is stored under in the
// report store, else the report component's name.
std::string ReportTitle(const TppReport& report);

// A new device (owned by the caller) writing format to file_name (platform text); title
// (platform text) is the document's title where the format keeps one.
std::unique_ptr<TppDevice> MakeFileDevice(TppFileFormat format, const std::string& file_name,
                                          const std::string& title);

}  // namespace zorv
