// SPDX-License-Identifier: Apache-2.0
// The output back end's workbooks, written with libxlsxwriter.
//
// Outline: the workbook's life (created at the start of a job over the temporary file, closed
// into it at the end, freed unwritten on a cancel); columns (one per meaning: each detail text,
// with the heading over it and the totals of its field); rows (bands that wait until the
// detail band has set the columns, then each band kept as a row in the spool); the end (the
// columns' widths, the heading row, then the spooled rows into the sheet).
//
// Rows are spooled rather than written at once because a heading row names every column, and
// a child report's columns are known only when it first prints, rows after the heading; the
// workbook itself is written in constant memory mode, which takes rows in order only.
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "output/output_parts.h"
#include "render/atomic_file_p.h"
#include "report/devices/row_spool_p.h"
#include "report/devices/xlsx_number_format.h"

namespace zorv {

namespace {

// Characters a column holds per micrometre: the default font's character is about 7 pixels
// wide on a 96 dpi screen, 1852 um.
constexpr double kMicronsPerCharacter = 1852;
// Column widths in characters: what a column is at least and at most.
constexpr double kNarrowestColumn = 4;
constexpr double kWidestColumn = 80;
// Texts of a band whose tops differ by less than this stand on one line (one row).
constexpr render::TMicrons kSameLine = 2000;
// Bands kept until the columns are known, at most.
constexpr size_t kMostWaiting = 256;
// The longest text a cell holds, in characters.
constexpr size_t kMaxCellCharacters = 32767;
// The deepest outline level a worksheet keeps.
constexpr int kMostOutlineLevel = 7;
// Pictures beside the data (charts) a sheet shows at most: each is held until the workbook is
// written, so a chart repeated in every group of a long report keeps only its data beyond.
constexpr size_t kMostPictures = 200;
// Pictures are drawn at twice the screen's resolution and shown at half their pixel size, so
// that they stay sharp when zoomed.
constexpr double kPictureDpi = 192;

// The first max characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t max) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == max) return text.substr(0, i);
  }
  return text;
}

// How wide UTF-8 text shows, in characters of the default font: East Asian characters (three
// bytes and more in UTF-8) take two.
double ShownWidth(std::string_view text) {
  double width = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      width += 1;
    } else if (byte >= 0xE0) {
      width += 2;
    } else if (byte >= 0xC0) {
      width += 1;
    }
  }
  return width;
}

// How wide a number or date shows: as printed, and a date at least as "yyyy-mm-dd".
double NumberWidth(const TppPrintedCell& cell) {
  const double printed = ShownWidth(cell.Text);
  return cell.Kind == TppCellKind::ckNumber ? printed : std::max(printed, 10.0);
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

// Platform text as UTF-8; what is not platform text is nothing.
std::string PlatformToUtf8(const std::string& gbk) {
  try {
    return GbkToUtf8(gbk);
  } catch (const EConvertError&) {
    return {};
  }
}

// libxlsxwriter reports a failure on standard error as well as in its result, in its own terms
// ("ZIP_ERRNO") and naming its temporary files; the result is what the user is told, so its
// lines are dropped while the workbook is closed, the one call that writes the file.
class TQuietStandardError {
 public:
  TQuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) Restore();
    if (null >= 0) close(null);
  }
  ~TQuietStandardError() { Restore(); }
  TQuietStandardError(const TQuietStandardError&) = delete;
  TQuietStandardError& operator=(const TQuietStandardError&) = delete;

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

// Spool records.
enum class TRecord : uint8_t { Row, Heading };

class TXlsxWorkbook final : public backend::TWorkbookWriter {
 public:
  render::detail::TAtomicFile File;
  render::TPdfInfo Info;  // UTF-8
  lxw_workbook* Workbook = nullptr;
  lxw_worksheet* Sheet = nullptr;

  // A column of the sheet: the texts of one field of one report (or one text of a detail
  // band that prints no field), its heading, and where its report's detail band prints it.
  struct TColumn {
    int Report = 0;
    std::string Field;    // platform text; empty for a detail text without a field
    std::string Heading;  // UTF-8; empty: the field names it
    bool Named = false;   // the heading is one a title or header printed
    bool Spans = false;   // made by a detail band, which gives it Left and Width
    render::TMicrons Left = 0;
    render::TMicrons Width = 0;
    double Characters = 0;  // the widest text in it
  };
  std::vector<TColumn> Columns;
  std::map<std::pair<int, std::string>, int> ByField;  // (report, field) -> column

  // What a report places its rows by: the columns its first detail band sets (the column of
  // each of its texts), and the bands printed before that (the title, the first header,
  // groups starting).
  struct TPlacing {
    bool Known = false;
    std::vector<int> Detail;
    std::vector<TppPrintedBand> Waiting;
  };
  TPlacing Main;
  std::vector<TPlacing> Children;  // by the child report's number, from 1
  int Current = 0;                 // the report of the last band
  bool HaveTitle = false;
  bool HaveHeader = false;
  bool HeadingRow = false;  // the main report's headings make a row of their own

  detail::TRowSpool Spool;
  lxw_row_t Rows = 0;  // spooled, the heading row among them
  int MostLevel = 0;
  std::vector<lxw_format*> Formats;                  // by index, as the spool names them
  std::unordered_map<std::string, int> FormatIndex;  // by kind, boldness and display format
  std::string Key;
  lxw_format* Bold = nullptr;

  // A drawing to show beside the rows, its top at the row of the band that brought it.
  struct TPicture {
    lxw_row_t Row = 0;
    std::shared_ptr<const render::TPage> Drawing;
  };
  std::vector<TPicture> Pictures;

  TXlsxWorkbook(std::string path, render::TPdfInfo info)
      : File(std::move(path)), Info(std::move(info)) {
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
  [[noreturn]] void Fail(const std::string& reason) {
    if (Workbook != nullptr) lxw_workbook_free(Workbook);
    Workbook = nullptr;
    File.FailWith(reason.c_str());
  }

  // --- The workbook -----------------------------------------------------------------------

  void Open() {
    // The temporary file stays (closed) while the workbook writes itself over it at the end.
    File.Close();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    Workbook = workbook_new_opt(File.TemporaryPath().c_str(), &options);
    if (Workbook == nullptr) Fail(N_("The workbook cannot be created"));
    lxw_doc_properties properties{};
    properties.title = Info.Title.data();
    properties.author = Info.Author.data();  // the workbook's creator
    properties.subject = Info.Subject.data();
    Check(workbook_set_properties(Workbook, &properties));
    const std::string name = SheetName(Info.Title);
    if (!name.empty()) Sheet = workbook_add_worksheet(Workbook, name.c_str());
    if (Sheet == nullptr) Sheet = workbook_add_worksheet(Workbook, nullptr);
    if (Sheet == nullptr) Fail(N_("The worksheet cannot be added"));
    Bold = workbook_add_format(Workbook);
    format_set_bold(Bold);
  }

  long long Close() override {
    WriteWaiting(Main);
    for (TPlacing& child : Children) WriteWaiting(child);
    Spool.Rewind();
    WriteSheet();
    lxw_workbook* workbook = Workbook;
    Workbook = nullptr;
    lxw_error error = LXW_NO_ERROR;
    int system_error = 0;
    {
      const TQuietStandardError quiet;
      errno = 0;
      error = workbook_close(workbook);  // frees it, written or not
      system_error = errno;
    }
    if (error != LXW_NO_ERROR) File.FailWith(CloseFailure(error, system_error).c_str());
    File.Commit();
    return static_cast<long long>(Rows);
  }

  // Why the workbook could not be written, for people: the system's reason where there is one
  // (a full disk), not the zip library's codes.
  static std::string CloseFailure(lxw_error error, int system_error) {
    switch (error) {
      case LXW_ERROR_CREATING_XLSX_FILE:
      case LXW_ERROR_CREATING_TMPFILE:
      case LXW_ERROR_READING_TMPFILE:
      case LXW_ERROR_ZIP_FILE_OPERATION:
      case LXW_ERROR_ZIP_FILE_ADD:
      case LXW_ERROR_ZIP_CLOSE:
        if (system_error != 0) return render::detail::WriteFailureReason(system_error);
        return "The workbook's file could not be written";
      default:
        return lxw_strerror(error);
    }
  }

  // --- Columns ----------------------------------------------------------------------------

  int AddColumn(TColumn column) {
    const int index = static_cast<int>(Columns.size());
    if (!column.Field.empty()) ByField.emplace(std::make_pair(column.Report, column.Field), index);
    Columns.push_back(std::move(column));
    return index;
  }

  // A report's first detail band: a column for each text, or the column its field has already
  // (a total of it printed earlier). Texts without a field, and a field printed twice, get a
  // column each.
  void SetColumns(TPlacing& placing, const TppPrintedBand& detail) {
    placing.Known = true;
    placing.Detail.clear();
    for (const TppPrintedCell& cell : detail.Cells) {
      auto found = ByField.find({detail.ReportNo, cell.Field});
      const bool has = !cell.Field.empty() && found != ByField.end();
      int column = 0;
      if (has && !Columns[static_cast<size_t>(found->second)].Spans) {
        column = found->second;
      } else {
        TColumn made;
        made.Report = detail.ReportNo;
        if (!has) made.Field = cell.Field;
        column = AddColumn(std::move(made));
      }
      TColumn& c = Columns[static_cast<size_t>(column)];
      c.Spans = true;
      c.Left = cell.Left;
      c.Width = cell.Width;
      if (c.Field.empty() && c.Heading.empty()) c.Heading = PlatformToUtf8(cell.Source);
      placing.Detail.push_back(column);
    }
  }

  // The column of a data text outside the detail band: its field's, else a new one.
  int FieldColumn(int report, const std::string& field) {
    auto found = ByField.find({report, field});
    if (found != ByField.end()) return found->second;
    TColumn made;
    made.Report = report;
    made.Field = field;
    return AddColumn(std::move(made));
  }

  // The columns of one line of a band's texts (left to right): a data text goes to its field's
  // column; any other text to the column of its report's detail band it overlaps most, else to
  // the first free column right of the text before it, among those not taken on the line.
  std::vector<int> Place(int report, const std::vector<TppPrintedCell>& line) {
    std::vector<int> out(line.size(), -1);
    std::vector<bool> taken(Columns.size(), false);
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k].Field.empty()) continue;
      out[k] = FieldColumn(report, line[k].Field);
      taken.resize(Columns.size(), false);
      if (taken[static_cast<size_t>(out[k])]) {
        out[k] = -1;  // a field twice on one line: the second placed as a text
        continue;
      }
      taken[static_cast<size_t>(out[k])] = true;
    }
    int previous = -1;
    for (size_t k = 0; k < line.size(); ++k) {
      if (out[k] >= 0) {
        previous = out[k];
        continue;
      }
      int best = -1;
      render::TMicrons best_overlap = 0;
      const TppPrintedCell& cell = line[k];
      for (size_t c = 0; c < Columns.size(); ++c) {
        const TColumn& column = Columns[c];
        if (!column.Spans || column.Report != report || taken[c]) continue;
        const render::TMicrons overlap =
            std::min(cell.Left + std::max<render::TMicrons>(cell.Width, 1),
                     column.Left + std::max<render::TMicrons>(column.Width, 1)) -
            std::max(cell.Left, column.Left);
        if (overlap > best_overlap) {
          best = static_cast<int>(c);
          best_overlap = overlap;
        }
      }
      if (best < 0) {
        best = previous + 1;
        while (best < static_cast<int>(taken.size()) && taken[static_cast<size_t>(best)]) ++best;
        if (best >= static_cast<int>(Columns.size())) {
          TColumn made;
          made.Report = report;
          best = AddColumn(std::move(made));
          taken.resize(Columns.size(), false);
        }
      }
      taken[static_cast<size_t>(best)] = true;
      out[k] = best;
      previous = best;
    }
    return out;
  }

  // --- Rows -------------------------------------------------------------------------------

  void Receive(const TppPrintedBand& band) override {
    if (band.ReportNo != Current) SwitchTo(band);
    TPlacing& placing = PlacingOf(band.ReportNo);
    const bool main = band.ReportNo <= 0;
    switch (band.Kind) {
      case TppPrintedBandKind::bkDetail:
        if (!placing.Known) {
          SetColumns(placing, band);
          WriteWaiting(placing);
        }
        WriteDetail(placing, band);
        return;
      case TppPrintedBandKind::bkTitle:
        if (main) {
          if (!HaveTitle && !placing.Known) placing.Waiting.push_back(band);
          HaveTitle = true;
          return;
        }
        break;
      case TppPrintedBandKind::bkHeader:
        if (main) {
          // The header repeats on every page; the sheet's headings are those above the rows.
          if (!HaveHeader && !placing.Known) placing.Waiting.push_back(band);
          HaveHeader = true;
          return;
        }
        break;
      case TppPrintedBandKind::bkSummary:
        WriteWaiting(placing);
        WritePlaced(band);
        return;
      case TppPrintedBandKind::bkGroupHeader:
      case TppPrintedBandKind::bkGroupFooter:
        break;
    }
    // The first groups start before the first detail band sets the columns; a report without
    // one writes its bands by overlap once a few have waited.
    if (!placing.Known && placing.Waiting.size() < kMostWaiting) {
      placing.Waiting.push_back(band);
      return;
    }
    WriteWaiting(placing);
    WritePlaced(band);
  }

  void WriteWaiting(TPlacing& placing) {
    std::vector<TppPrintedBand> waiting = std::move(placing.Waiting);
    placing.Waiting.clear();
    for (const TppPrintedBand& band : waiting) WritePlaced(band);
  }

  TPlacing& PlacingOf(int report) {
    return report <= 0 ? Main : Children[static_cast<size_t>(report - 1)];
  }

  // Another report's band comes: what the last one keeps waiting is written first, so that rows
  // stay in print order.
  void SwitchTo(const TppPrintedBand& band) {
    WriteWaiting(PlacingOf(Current));
    Current = std::max(band.ReportNo, 0);
    if (Children.size() < static_cast<size_t>(Current)) {
      Children.resize(static_cast<size_t>(Current));
    }
  }

  void KeepPicture(const TppPrintedBand& band) {
    if (band.Picture != nullptr && Pictures.size() < kMostPictures) {
      Pictures.push_back({Rows, band.Picture});  // Rows: the index of the band's first row
    }
  }

  void WriteDetail(const TPlacing& placing, const TppPrintedBand& band) {
    KeepPicture(band);
    std::vector<int> columns;
    if (band.Cells.size() == placing.Detail.size()) {
      columns = placing.Detail;
    } else {
      columns = Place(band.ReportNo, band.Cells);  // not the band that set the columns
    }
    SpoolRow(band.Level, band.Cells, columns, true);
  }

  // A band other than the detail band: a row per line of texts (texts whose tops lie within
  // kSameLine of the line's first), placed by Place. The main report's title's texts go from
  // the first column on, as a heading of the sheet, wherever they stand on the page. The main
  // report's header names the columns, in the heading row; a child report's title and header
  // name its columns too, the first time they print, and stay rows of their own.
  void WritePlaced(const TppPrintedBand& band) {
    KeepPicture(band);
    const bool main = band.ReportNo <= 0;
    const bool sheet_title = main && band.Kind == TppPrintedBandKind::bkTitle;
    const bool heading_row = main && band.Kind == TppPrintedBandKind::bkHeader;
    const bool headings = band.Kind == TppPrintedBandKind::bkHeader ||
                          (!main && band.Kind == TppPrintedBandKind::bkTitle);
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
      std::vector<int> columns;
      if (sheet_title) {
        for (size_t k = 0; k < line.size(); ++k) columns.push_back(static_cast<int>(k));
        SpoolRow(band.Level, line, columns, false);
        continue;
      }
      if (headings) {
        for (TppPrintedCell& cell : line) cell.Field.clear();  // a field there is a heading too
      }
      columns = Place(band.ReportNo, line);
      if (headings) {
        for (size_t k = 0; k < line.size(); ++k) {
          TColumn& column = Columns[static_cast<size_t>(columns[k])];
          if (column.Named || line[k].Text.empty()) continue;
          column.Heading = line[k].Text;
          column.Named = true;
        }
      }
      if (!heading_row) SpoolRow(band.Level, line, columns, true);
    }
    if (heading_row) {
      HeadingRow = true;
      NextRow();
      Spool.Put(TRecord::Heading);
    }
  }

  void NextRow() {
    if (Rows >= LXW_ROW_MAX) {
      Fail(
          N_("The report has more rows than a worksheet holds (1,048,576); narrow its rows, or "
             "write it as CSV"));
    }
    ++Rows;
  }

  // --- Cells ------------------------------------------------------------------------------

  int FormatOf(const TppPrintedCell& cell, bool number) {
    if (!number) return cell.Bold ? -2 : -1;
    Key.assign(1, static_cast<char>('0' + static_cast<int>(cell.Kind)));
    Key += cell.Bold ? 'b' : '-';
    Key += cell.DisplayFormat;
    auto found = FormatIndex.find(Key);
    if (found != FormatIndex.end()) return found->second;
    const std::string display = PlatformToUtf8(cell.DisplayFormat);
    const std::string code = cell.Kind == TppCellKind::ckNumber
                                 ? XlsxNumberFormat(display)
                                 : XlsxDateFormat(display, cell.Kind);
    int index = cell.Bold ? -2 : -1;
    if (!code.empty()) {
      lxw_format* format = workbook_add_format(Workbook);
      if (cell.Bold) format_set_bold(format);
      format_set_num_format(format, code.c_str());
      index = static_cast<int>(Formats.size());
      Formats.push_back(format);
    }
    FormatIndex.emplace(Key, index);
    return index;
  }

  // Whether a cell is written as a number: numbers, and dates and times a spreadsheet counts.
  static bool AsNumber(const TppPrintedCell& cell) {
    switch (cell.Kind) {
      case TppCellKind::ckNumber:
        return true;
      case TppCellKind::ckDate:
      case TppCellKind::ckDateTime:
        // Spreadsheets count days from 1899-12-30 too, but only from 1900-03-01 alike.
        return cell.Number >= 61;
      case TppCellKind::ckTime:
        return cell.Number >= 0;
      case TppCellKind::ckText:
        break;
    }
    return false;
  }

  // A row into the spool: its outline level, then each cell with its column.
  // measure: the texts count for their columns' widths (not the sheet's title's).
  void SpoolRow(int level, const std::vector<TppPrintedCell>& cells,
                const std::vector<int>& columns, bool measure) {
    NextRow();
    for (int c : columns) {
      while (c < LXW_COL_MAX && static_cast<size_t>(c) >= Columns.size()) AddColumn({});
    }
    level = std::clamp(level, 0, kMostOutlineLevel);
    MostLevel = std::max(MostLevel, level);
    uint32_t count = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
      if (columns[k] < LXW_COL_MAX && (AsNumber(cells[k]) || !cells[k].Text.empty())) ++count;
    }
    Spool.Put(TRecord::Row);
    Spool.Put(static_cast<uint8_t>(level));
    Spool.Put(count);
    for (size_t k = 0; k < cells.size(); ++k) {
      const TppPrintedCell& cell = cells[k];
      const bool number = AsNumber(cell);
      if (columns[k] >= LXW_COL_MAX || (!number && cell.Text.empty())) continue;
      const std::string_view text = FirstCharacters(cell.Text, kMaxCellCharacters);
      if (measure) {
        TColumn& column = Columns[static_cast<size_t>(columns[k])];
        column.Characters =
            std::max(column.Characters, number ? NumberWidth(cell) : ShownWidth(text));
      }
      Spool.Put(static_cast<int32_t>(columns[k]));
      Spool.Put(static_cast<uint8_t>(number ? 1 : 0));
      Spool.Put(static_cast<int32_t>(FormatOf(cell, number)));
      if (number) {
        Spool.Put(cell.Number);
      } else {
        Spool.PutText(text);
      }
    }
  }

  // --- The end ----------------------------------------------------------------------------

  // The columns' widths (their boxes, their widest text, their heading), the heading row frozen
  // with a filter over the rows under it, then the rows.
  void WriteSheet() {
    std::vector<std::string> headings(Columns.size());
    for (size_t c = 0; c < Columns.size() && c < LXW_COL_MAX; ++c) {
      const TColumn& column = Columns[c];
      headings[c] = !column.Heading.empty() ? column.Heading : PlatformToUtf8(column.Field);
      // As wide as what it holds; a column that holds nothing yet keeps its box's width.
      double width = std::max(column.Characters, HeadingRow ? ShownWidth(headings[c]) : 0.0);
      if (width == 0) width = column.Width / kMicronsPerCharacter;
      width = std::clamp(width + 2, kNarrowestColumn, kWidestColumn);
      const auto col = static_cast<lxw_col_t>(c);
      Check(worksheet_set_column(Sheet, col, col, width, nullptr));
    }
    if (MostLevel > 0) {
      worksheet_outline_settings(Sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
    }
    InsertPictures();
    lxw_row_t row = 0;
    std::string text;
    for (lxw_row_t n = 0; n < Rows; ++n, ++row) {
      if (Spool.Get<TRecord>() == TRecord::Heading) {
        WriteHeadings(row, headings);
        continue;
      }
      const auto level = Spool.Get<uint8_t>();
      if (level > 0) {
        lxw_row_col_options options{};
        options.level = level;
        Check(worksheet_set_row_opt(Sheet, row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
      }
      const auto count = Spool.Get<uint32_t>();
      for (uint32_t k = 0; k < count; ++k) {
        const auto col = static_cast<lxw_col_t>(Spool.Get<int32_t>());
        const bool number = Spool.Get<uint8_t>() != 0;
        const auto index = Spool.Get<int32_t>();
        lxw_format* format = index >= 0    ? Formats[static_cast<size_t>(index)]
                             : index == -2 ? Bold
                                           : nullptr;
        if (number) {
          Check(worksheet_write_number(Sheet, row, col, Spool.Get<double>(), format));
        } else {
          Spool.GetText(text);
          Check(worksheet_write_string(Sheet, row, col, text.c_str(), format));
        }
      }
    }
  }

  // Each picture right of the columns, one column left empty between; the sheet copies the
  // PNG's bytes.
  void InsertPictures() {
    if (Pictures.empty()) return;
    const auto col = static_cast<lxw_col_t>(std::min<size_t>(Columns.size() + 1, LXW_COL_MAX - 1));
    const std::unique_ptr<backend::TRasterCanvas> canvas = render::detail::NewCairoRasterCanvas();
    for (const TPicture& picture : Pictures) {
      const std::vector<unsigned char> png = canvas->EncodePng(*picture.Drawing, kPictureDpi);
      lxw_image_options options{};
      options.x_scale = 96 / kPictureDpi;
      options.y_scale = 96 / kPictureDpi;
      options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
      Check(worksheet_insert_image_buffer_opt(Sheet, picture.Row, col, png.data(), png.size(),
                                              &options));
    }
  }

  // The heading row: each column's heading in bold; the rows under it scroll beneath it and
  // can be filtered by any column.
  void WriteHeadings(lxw_row_t row, const std::vector<std::string>& headings) {
    for (size_t c = 0; c < headings.size() && c < LXW_COL_MAX; ++c) {
      if (headings[c].empty()) continue;
      Check(
          worksheet_write_string(Sheet, row, static_cast<lxw_col_t>(c), headings[c].c_str(), Bold));
    }
    if (headings.empty()) return;
    const auto last = static_cast<lxw_col_t>(std::min<size_t>(headings.size(), LXW_COL_MAX) - 1);
    worksheet_freeze_panes(Sheet, row + 1, 0);
    Check(worksheet_autofilter(Sheet, row, 0, std::max(Rows - 1, row), last));
  }
};

}  // namespace

std::unique_ptr<backend::TWorkbookWriter> NewXlsxWorkbookWriter(const std::string& path,
                                                                const render::TPdfInfo& info) {
  return std::make_unique<TXlsxWorkbook>(path, info);
}

}  // namespace zorv
