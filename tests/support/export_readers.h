// SPDX-License-Identifier: Apache-2.0
// Reading exported files back with readers that share nothing with the writers: openpyxl for
// workbooks, Python's csv module for CSV, headless Chromium for HTML. Also the
// folder a test leaves what a person may want to look at (screenshots).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_support.h"

namespace zorv::testing {

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Undoes the readers' escapes: \n, \t and \\.
inline std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

inline std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) out.push_back(Unescape(field));
  if (!line.empty() && line.back() == separator) out.emplace_back();
  return out;
}

struct TXlsxCell {
  std::string Type;  // "n" number, "s" text, "b" boolean
  std::string Value;
  std::string Format;  // number format code, empty for general
  bool Bold = false;
};

struct TXlsxSheet {
  std::string Title;
  std::string Creator;
  std::string Subject;
  std::string Freeze;  // the scrolling pane's top left cell ("A3"), empty for none
  std::string Filter;  // the autofilter's range ("A2:H28"), empty for none
  std::map<std::string, double> Widths;         // by column letter, in characters
  std::map<std::string, TXlsxCell> Cells;       // by reference ("A1")
  std::map<int, int> OutlineLevels;             // by row number, for rows in the outline
  std::map<std::string, std::string> Pictures;  // PNG pictures: "WxH" pixels by anchor cell
  const TXlsxCell* Find(const std::string& ref) const {
    auto it = Cells.find(ref);
    return it == Cells.end() ? nullptr : &it->second;
  }
};

inline TXlsxSheet ReadXlsx(const std::string& path) {
  TXlsxSheet sheet;
  std::istringstream lines(RunTool("/usr/bin/python3 " +
                                   Quote(ZORV_SOURCE_DIR "/tests/support/xlsx_cells.py") + " " +
                                   Quote(path)));
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() == 2 && f[0] == "title") {
      sheet.Title = f[1];
    } else if (f.size() == 2 && f[0] == "creator") {
      sheet.Creator = f[1];
    } else if (f.size() == 2 && f[0] == "subject") {
      sheet.Subject = f[1];
    } else if (f.size() == 2 && f[0] == "freeze") {
      sheet.Freeze = f[1];
    } else if (f.size() == 2 && f[0] == "filter") {
      sheet.Filter = f[1];
    } else if (f.size() == 3 && f[0] == "width") {
      sheet.Widths[f[1]] = std::stod(f[2]);
    } else if (f.size() == 3 && f[0] == "picture") {
      sheet.Pictures[f[1]] = f[2];
    } else if (f.size() == 3 && f[0] == "outline") {
      sheet.OutlineLevels[std::stoi(f[1])] = std::stoi(f[2]);
    } else if (f.size() == 5) {
      sheet.Cells[f[0]] = TXlsxCell{f[1], f[2], f[3], f[4] == "1"};
    } else {
      ADD_FAILURE() << "unexpected reader line: " << line;
    }
  }
  return sheet;
}

inline std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(RunTool("/usr/bin/python3 " +
                                   Quote(ZORV_SOURCE_DIR "/tests/support/csv_rows.py") + " " +
                                   Quote(path)));
  std::string line;
  while (std::getline(lines, line)) rows.push_back(Split(line, '\x1f'));
  return rows;
}

inline std::string ChromiumCommand() {
  return "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --mute-audio "
         "--no-first-run --user-data-dir=" +
         Quote((std::filesystem::temp_directory_path() / "zorv-test-chromium").string());
}

// An element of an HTML document as Python's html.parser read it (tests/support/html_nodes.py).
struct THtmlElement {
  std::string Tag;
  std::map<std::string, std::string> Attributes;  // character references resolved
  std::string Text;                               // the text directly inside it
  int Parent = -1;                                // index in THtmlDocument::Elements
};

struct THtmlDocument {
  bool Doctype = false;
  std::vector<THtmlElement> Elements;  // in document order
  std::vector<std::string> Others;     // comments, other declarations, processing instructions
  std::vector<std::string> Unmatched;  // end tags that close no open element
};

inline THtmlDocument ReadHtml(const std::string& path) {
  static const std::set<std::string> kVoid{"area",  "base", "br",   "col",    "embed", "hr", "img",
                                           "input", "link", "meta", "source", "track", "wbr"};
  THtmlDocument doc;
  std::vector<int> open;
  std::istringstream lines(RunTool("/usr/bin/python3 " +
                                   Quote(ZORV_SOURCE_DIR "/tests/support/html_nodes.py") + " " +
                                   Quote(path)));
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.empty()) continue;
    if (f[0] == "start" && f.size() >= 2) {
      THtmlElement e;
      e.Tag = f[1];
      e.Parent = open.empty() ? -1 : open.back();
      for (size_t i = 2; i < f.size(); ++i) {
        const size_t eq = f[i].find('=');
        e.Attributes[f[i].substr(0, eq)] = eq == std::string::npos ? "" : f[i].substr(eq + 1);
      }
      doc.Elements.push_back(std::move(e));
      if (kVoid.count(f[1]) == 0) open.push_back(static_cast<int>(doc.Elements.size()) - 1);
    } else if (f[0] == "end" && f.size() == 2) {
      if (kVoid.count(f[1]) != 0) continue;
      if (open.empty() || doc.Elements[static_cast<size_t>(open.back())].Tag != f[1]) {
        doc.Unmatched.push_back(f[1]);
        continue;
      }
      open.pop_back();
    } else if (f[0] == "text") {
      if (!open.empty())
        doc.Elements[static_cast<size_t>(open.back())].Text += f.size() > 1 ? f[1] : "";
    } else if (f[0] == "doctype") {
      doc.Doctype = true;
    } else {
      doc.Others.push_back(line);
    }
  }
  return doc;
}

// The document as Chromium parsed it.
inline std::string ChromiumDom(const std::string& html) {
  return RunTool(ChromiumCommand() + " --dump-dom " + Quote("file://" + html));
}

// A screenshot of the top of the document (the first page), width x height pixels.
inline void ChromiumScreenshot(const std::string& html, const std::string& png, int width,
                               int height) {
  RunTool(ChromiumCommand() + " --window-size=" + std::to_string(width) + "," +
          std::to_string(height) + " --screenshot=" + Quote(png) + " " + Quote("file://" + html));
}

// build/test-output/<suite>.<test>/, created: what a test leaves for a person to look at.
inline std::filesystem::path TestOutputDir() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path dir =
      std::filesystem::path(ZORV_BIN_DIR).parent_path() / "test-output" / name;
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace zorv::testing
