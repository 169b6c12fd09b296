// SPDX-License-Identifier: Apache-2.0

#include "report/devices/csv_device.h"

#include <array>

#include "core/exception.h"
#include "core/gbk.h"
#include "render/atomic_file_p.h"
#include "report/devices/csv_values.h"

namespace zorv {

ZORV_IMPLEMENT_CLASS(TppCsvDevice, TppFileOutputDevice, nullptr, &NoProperties)

namespace {

// Platform text (a data field or a component's name) as UTF-8; bytes that are not GBK as '?'.
std::string NameToUtf8(const std::string& gbk) {
  try {
    return GbkToUtf8(gbk);
  } catch (const EConvertError&) {
    std::string out = gbk;
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
  }
}

}  // namespace

TppCsvDevice::TppCsvDevice(TComponent* owner) : TppFileOutputDevice(owner, "CSV") {}

TppCsvDevice::~TppCsvDevice() = default;

void TppCsvDevice::Open(const std::string& path, const std::string& /*title*/) {
  heading_.clear();
  columns_ = {};
  records_ = 0;
  file_ = std::make_unique<render::detail::TAtomicFile>(path);
  if (byte_order_mark_) file_->Write("\xEF\xBB\xBF", 3);
}

namespace {
// Whether a field must be quoted: a comma, a quote or a line break in it. A byte at a time
// through a table, as every field of every record passes here.
bool NeedsQuotes(std::string_view text) {
  static constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (char c : {',', '"', '\r', '\n'}) special[static_cast<unsigned char>(c)] = true;
    return special;
  }();
  bool found = false;
  for (char c : text) found |= kSpecial[static_cast<unsigned char>(c)];
  return found;
}
}  // namespace

void TppCsvDevice::AppendField(std::string_view text) {
  if (!NeedsQuotes(text)) {
    line_.append(text);
    return;
  }
  line_ += '"';
  for (char c : text) {
    if (c == '"') line_ += '"';
    line_ += c;
  }
  line_ += '"';
}

void TppCsvDevice::WriteHeading(const TppPrintedBand& detail) {
  columns_.SetFromDetail(detail);
  std::vector<std::string> names(detail.Cells.size());
  const std::vector<int> placed = columns_.Place(heading_);
  for (size_t i = 0; i < heading_.size(); ++i) {
    const auto column = static_cast<size_t>(placed[i]);
    if (column < names.size()) names[column] = heading_[i].Text;
  }
  line_.clear();
  TppPrintedCell name;
  for (size_t c = 0; c < names.size(); ++c) {
    if (c > 0) line_ += ',';
    name.Text = names[c].empty() ? NameToUtf8(detail.Cells[c].Source) : names[c];
    AppendField(CsvFieldText(name, raw_cells_));
  }
  line_ += "\r\n";
  file_->Write(line_.data(), line_.size());
}

void TppCsvDevice::ReceiveBand(const TppPrintedBand& band) {
  CheckInJob("a band");
  if (band.Level > 0) return;  // a child report's lines would break the records' columns
  if (band.Kind == TppPrintedBandKind::bkHeader && !columns_.Known() && heading_.empty()) {
    heading_ = band.Cells;
  }
  if (band.Kind != TppPrintedBandKind::bkDetail) return;
  if (!columns_.Known()) WriteHeading(band);
  line_.clear();
  for (size_t c = 0; c < band.Cells.size(); ++c) {
    if (c > 0) line_ += ',';
    AppendField(CsvFieldText(band.Cells[c], raw_cells_));
  }
  line_ += "\r\n";
  file_->Write(line_.data(), line_.size());
  ++records_;
}

void TppCsvDevice::Finish() {
  std::unique_ptr<render::detail::TAtomicFile> file = std::move(file_);
  file->Commit();
}

void TppCsvDevice::Abandon() { file_.reset(); }

}  // namespace zorv
