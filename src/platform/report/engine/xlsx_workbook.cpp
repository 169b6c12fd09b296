// SPDX-License-Identifier: Apache-2.0
// The output back end's workbooks, written with libxlsxwriter.
//
// Outline: the workbook's life (created at the start of a job over the temporary file, closed
// into it at the end, freed unwritten on a cancel); rows (bands that wait until the detail
// band has set the columns, then each band written as a row); the rows of child reports, each
// level with its own columns; cells and their formats.
#include <xlsxwriter.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/output_parts.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "render/atomic_file_p.h"
#include "report/engine/printed_columns.h"
#include "report/engine/xlsx_number_format.h"

namespace zorv {

namespace {

// Characters a column holds per micrometre: the default font's character is about 7 pixels
// wide on a 96 dpi screen, 1852 um.
constexpr double kMicronsPerCharacter = 1852;
// Texts of a band whose tops differ by less than this stand on one line (one row).
constexpr render::TMicrons kSameLine = 2000;
// Bands kept until the columns are known, at most.
constexpr size_t kMostWaiting = 256;
// The longest text a cell holds, in characters.
constexpr size_t kMaxCellCharacters = 32767;
// The deepest outline level a worksheet keeps.
constexpr int kMostOutlineLevel = 7;

// The first max characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t max) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == max) return text.substr(0, i);
  }
  return text;
}

// A worksheet name from the title: no []:*?/\, at most 31 characters, no quote at either end.
std::string SheetName(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) name += c;
  }
  name = std::string(FirstCharacters(name, 31));
  while (!name.empty() && name.front() == '\'') name.erase(name.begin());
  while (!name.empty() && name.back() == '\'') name.pop_back();
  return name;
}

// A display format as UTF-8; one that is not platform text is no format.
std::string PlatformToUtf8(const std::string& gbk) {
  try {
    return GbkToUtf8(gbk);
  } catch (const EConvertError&) {
    return {};
  }
}

class TXlsxWorkbook final : public backend::TWorkbookWriter {
 public:
  render::detail::TAtomicFile File;
  std::string Title;  // UTF-8
  lxw_workbook* Workbook = nullptr;
  lxw_worksheet* Sheet = nullptr;
  // What a report places its rows by: the columns its first detail band sets, and the bands
  // printed before that (the title, the first header, groups starting).
  struct TPlacing {
    TppPrintedColumns Columns;
    std::vector<TppPrintedBand> Waiting;
  };
  TPlacing Main;
  std::vector<TPlacing> Children;  // by the child report's number, from 1
  int Current = 0;                 // the report of the last band
  bool Outlined = false;
  bool HaveTitle = false;
  bool HaveHeader = false;
  lxw_row_t Row = 0;
  lxw_format* Bold = nullptr;
  std::unordered_map<std::string, lxw_format*> Formats;  // by kind, boldness and display format
  std::string Key;

  TXlsxWorkbook(std::string path, std::string title)
      : File(std::move(path)), Title(std::move(title)) {
    Open();
  }
  ~TXlsxWorkbook() override {
    if (Workbook != nullptr) lxw_workbook_free(Workbook);
  }
  TXlsxWorkbook(const TXlsxWorkbook&) = delete;
  TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;

  void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) Fail(lxw_strerror(error));
  }
  [[noreturn]] void Fail(const char* reason) {
    if (Workbook != nullptr) lxw_workbook_free(Workbook);
    Workbook = nullptr;
    File.FailWith(reason);
  }

  // --- The workbook -----------------------------------------------------------------------

  void Open() {
    // The temporary file stays (closed) while the workbook writes itself over it at the end.
    File.Close();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    Workbook = workbook_new_opt(File.TemporaryPath().c_str(), &options);
    if (Workbook == nullptr) Fail("The workbook cannot be created");
    lxw_doc_properties properties{};
    properties.title = Title.data();
    Check(workbook_set_properties(Workbook, &properties));
    const std::string name = SheetName(Title);
    if (!name.empty()) Sheet = workbook_add_worksheet(Workbook, name.c_str());
    if (Sheet == nullptr) Sheet = workbook_add_worksheet(Workbook, nullptr);
    if (Sheet == nullptr) Fail("The worksheet cannot be added");
    Bold = workbook_add_format(Workbook);
    format_set_bold(Bold);
  }

  long long Close() override {
    WriteWaiting(Main);
    for (TPlacing& child : Children) WriteWaiting(child);
    lxw_workbook* workbook = Workbook;
    Workbook = nullptr;
    const lxw_error error = workbook_close(workbook);  // frees it, written or not
    if (error != LXW_NO_ERROR) File.FailWith(lxw_strerror(error));
    File.Commit();
    return static_cast<long long>(Row);
  }

  // --- Rows -------------------------------------------------------------------------------

  void Receive(const TppPrintedBand& band) override {
    if (band.ReportNo != Current) SwitchTo(band);
    if (band.ReportNo > 0) {
      ReceiveChild(band);
      return;
    }
    TppPrintedColumns& columns = Main.Columns;
    switch (band.Kind) {
      case TppPrintedBandKind::bkTitle:
        if (!HaveTitle && !columns.Known()) Main.Waiting.push_back(band);
        HaveTitle = true;
        break;
      case TppPrintedBandKind::bkHeader:
        // The header repeats on every page; the sheet's headings are those above the rows.
        if (!HaveHeader && !columns.Known()) Main.Waiting.push_back(band);
        HaveHeader = true;
        break;
      case TppPrintedBandKind::bkDetail:
        if (!columns.Known()) {
          columns.SetFromDetail(band);
          for (int c = 0; c < columns.Count() && c < LXW_COL_MAX; ++c) {
            if (columns.Width(c) <= 0) continue;
            Check(worksheet_set_column(Sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                       columns.Width(c) / kMicronsPerCharacter + 1, nullptr));
          }
          WriteWaiting(Main);
        }
        NextRow(0);
        for (size_t c = 0; c < band.Cells.size(); ++c)
          WriteCell(static_cast<int>(c), band.Cells[c]);
        break;
      case TppPrintedBandKind::bkGroupHeader:
      case TppPrintedBandKind::bkGroupFooter:
        // The first groups start before the first detail band sets the columns; a report
        // without one writes its groups in a column each once a few have waited.
        if (!columns.Known() && Main.Waiting.size() < kMostWaiting) {
          Main.Waiting.push_back(band);
          break;
        }
        WriteWaiting(Main);
        WritePlaced(band);
        break;
      case TppPrintedBandKind::bkSummary:
        WriteWaiting(Main);
        WritePlaced(band);
        break;
    }
  }

  void WriteWaiting(TPlacing& placing) {
    for (const TppPrintedBand& band : placing.Waiting) WritePlaced(band);
    placing.Waiting.clear();
  }

  TPlacing& PlacingOf(int report) {
    return report <= 0 ? Main : Children[static_cast<size_t>(report - 1)];
  }

  // --- Child reports' rows ----------------------------------------------------------------

  // Another report's band comes: what the last one keeps waiting is written first, so that rows
  // stay in print order.
  void SwitchTo(const TppPrintedBand& band) {
    WriteWaiting(PlacingOf(Current));
    Current = std::max(band.ReportNo, 0);
    if (Children.size() < static_cast<size_t>(Current)) {
      Children.resize(static_cast<size_t>(Current));
    }
  }

  // A child report's band. A child report prints again under each row of its parent, with the
  // same bands: its first detail band sets its columns for all of them.
  void ReceiveChild(const TppPrintedBand& band) {
    TPlacing& placing = PlacingOf(band.ReportNo);
    const int indent = std::max(band.Level, 0);
    if (band.Kind == TppPrintedBandKind::bkDetail) {
      if (!placing.Columns.Known()) {
        placing.Columns.SetFromDetail(band);
        WriteWaiting(placing);
      }
      NextRow(indent);
      for (size_t c = 0; c < band.Cells.size(); ++c) {
        WriteCell(indent + static_cast<int>(c), band.Cells[c]);
      }
      return;
    }
    if (!placing.Columns.Known() && band.Kind != TppPrintedBandKind::bkSummary &&
        placing.Waiting.size() < kMostWaiting) {
      placing.Waiting.push_back(band);
      return;
    }
    WriteWaiting(placing);
    WritePlaced(band);
  }

  // A band other than the detail band: a row per line of texts (texts whose tops lie within
  // kSameLine of the line's first), each text in the column of its report it overlaps most; the
  // main report's title's texts from the first column on, as a heading of the sheet, wherever
  // they stand on the page.
  void WritePlaced(const TppPrintedBand& band) {
    const TppPrintedColumns& placing = PlacingOf(band.ReportNo).Columns;
    const bool heading = band.Kind == TppPrintedBandKind::bkTitle && band.ReportNo <= 0;
    const int indent = std::max(band.Level, 0);
    std::vector<TppPrintedCell> cells = band.Cells;
    std::stable_sort(
        cells.begin(), cells.end(),
        [](const TppPrintedCell& a, const TppPrintedCell& b) { return a.Top < b.Top; });
    std::vector<TppPrintedCell> line;
    for (size_t i = 0; i < cells.size();) {
      line.clear();
      const render::TMicrons top = cells[i].Top;
      while (i < cells.size() && cells[i].Top - top < kSameLine) line.push_back(cells[i++]);
      std::stable_sort(
          line.begin(), line.end(),
          [](const TppPrintedCell& a, const TppPrintedCell& b) { return a.Left < b.Left; });
      NextRow(indent);
      const std::vector<int> columns = heading ? std::vector<int>() : placing.Place(line);
      for (size_t k = 0; k < line.size(); ++k) {
        WriteCell(indent + (heading ? static_cast<int>(k) : columns[k]), line[k]);
      }
    }
  }

  // A child report's rows stand one column further right per level and are grouped in the
  // sheet's outline under the row above them, which holds the button that folds them.
  void NextRow(int level) {
    if (Row >= LXW_ROW_MAX) Fail("A worksheet holds at most 1,048,576 rows");
    ++Row;
    if (level <= 0) return;
    if (!Outlined) {
      worksheet_outline_settings(Sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
      Outlined = true;
    }
    lxw_row_col_options options{};
    options.level = static_cast<uint8_t>(std::min(level, kMostOutlineLevel));
    Check(worksheet_set_row_opt(Sheet, Row - 1, LXW_DEF_ROW_HEIGHT, nullptr, &options));
  }

  // --- Cells ------------------------------------------------------------------------------

  lxw_format* NumberFormat(const TppPrintedCell& cell) {
    Key.assign(1, static_cast<char>('0' + static_cast<int>(cell.Kind)));
    Key += cell.Bold ? 'b' : '-';
    Key += cell.DisplayFormat;
    auto found = Formats.find(Key);
    if (found != Formats.end()) return found->second;
    const std::string display = PlatformToUtf8(cell.DisplayFormat);
    const std::string number = cell.Kind == TppCellKind::ckNumber
                                   ? XlsxNumberFormat(display)
                                   : XlsxDateFormat(display, cell.Kind);
    lxw_format* format = nullptr;
    if (cell.Bold || !number.empty()) {
      format = workbook_add_format(Workbook);
      if (cell.Bold) format_set_bold(format);
      if (!number.empty()) format_set_num_format(format, number.c_str());
    }
    Formats.emplace(Key, format);
    return format;
  }

  void WriteCell(int column, const TppPrintedCell& cell) {
    if (column >= LXW_COL_MAX) return;
    const lxw_row_t row = Row - 1;
    const auto col = static_cast<lxw_col_t>(column);
    bool as_number = cell.Kind == TppCellKind::ckNumber;
    if (cell.Kind == TppCellKind::ckDate || cell.Kind == TppCellKind::ckDateTime) {
      // Spreadsheets count days from 1899-12-30 too, but only from 1900-03-01 alike.
      as_number = cell.Number >= 61;
    } else if (cell.Kind == TppCellKind::ckTime) {
      as_number = cell.Number >= 0;
    }
    if (as_number) {
      Check(worksheet_write_number(Sheet, row, col, cell.Number, NumberFormat(cell)));
      return;
    }
    if (cell.Text.empty()) return;
    lxw_format* format = cell.Bold ? Bold : nullptr;
    if (cell.Text.size() <= kMaxCellCharacters) {
      Check(worksheet_write_string(Sheet, row, col, cell.Text.c_str(), format));
      return;
    }
    const std::string cut(FirstCharacters(cell.Text, kMaxCellCharacters));
    Check(worksheet_write_string(Sheet, row, col, cut.c_str(), format));
  }
};

}  // namespace

std::unique_ptr<backend::TWorkbookWriter> NewXlsxWorkbookWriter(const std::string& path,
                                                                const std::string& title) {
  return std::make_unique<TXlsxWorkbook>(path, title);
}

}  // namespace zorv
