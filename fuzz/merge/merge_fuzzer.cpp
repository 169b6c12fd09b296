// SPDX-License-Identifier: Apache-2.0
// The query merge on arbitrary lines and conditions. Input: the condition up to the first
// "\n", then the SQL lines, one per "\n". Besides crashes and hangs, each run checks the merge
// against a plain reading of its rules (a whole upper-cased copy of each line) and checks what
// MergeHostCondition leaves behind: the merge, or on a refusal the lines as they were.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/exception.h"
#include "core/object.h"
#include "core/strings.h"
#include "where_condition_merge.h"

namespace {

using zorv::commands::TWhereMerge;
using zorv::commands::TWherePlacement;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "query merge property broken: %s\n", what);
  std::abort();
}

// The merge's rules, read literally.
std::vector<std::string> Reference(std::vector<std::string> lines, const std::string& cond,
                                   TWherePlacement& placement) {
  int where = -1, group = -1, order = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string up = zorv::UpperCase(lines[static_cast<std::size_t>(i)]);
    if (up.starts_with("WHERE ")) where = i;
    if (up.starts_with("GROUP BY ")) group = i;
    if (up.starts_with("ORDER BY ")) order = i;
  }
  int end;
  if (group < 0 && order < 0) {
    end = static_cast<int>(lines.size()) - 1;
  } else if (group < 0) {
    end = order - 1;
  } else if (order < 0) {
    end = group - 1;
  } else {
    end = (group < order ? group : order) - 1;
  }
  if (where >= 0 && end >= where) {
    std::string& w = lines[static_cast<std::size_t>(where)];
    w = w.substr(0, 6) + "( " + w.substr(6);
    lines[static_cast<std::size_t>(end)] += ") and (" + cond + ")";
    placement = TWherePlacement::Joined;
  } else if (where < 0) {
    lines.insert(lines.begin() + (end + 1), "Where " + cond);
    placement = TWherePlacement::NewClause;
  } else {
    placement = TWherePlacement::NotPlaced;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  const std::string condition(input.substr(0, cut));
  input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);

  std::vector<std::string> lines;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    lines.emplace_back(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }

  zorv::TStringList sql;
  for (const std::string& line : lines) sql.Add(line);
  const TWhereMerge m = zorv::commands::MergeWhereCondition(sql, condition);
  TWherePlacement expected_placement;
  const std::vector<std::string> expected = Reference(lines, condition, expected_placement);
  if (m.Placement != expected_placement) Fail("placement");
  if (sql.Lines() != expected) Fail("lines");

  zorv::TStringList report;
  for (const std::string& line : lines) report.Add(line);
  try {
    zorv::commands::MergeHostCondition(report, condition);
    if (!condition.empty() && !m.Placed()) Fail("an unplaced condition raised nothing");
    if (report.Lines() != (condition.empty() ? lines : expected)) Fail("report lines");
  } catch (const zorv::Exception& e) {
    // A placed condition may still be refused where it would not filter the report's rows.
    if (condition.empty()) Fail("raised for an empty condition");
    if (report.Lines() != lines) Fail("lines changed by a failed merge");
    if (e.Message().find(condition) == std::string::npos) Fail("message lacks the condition");
  }
  return 0;
}
