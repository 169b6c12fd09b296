// SPDX-License-Identifier: Apache-2.0
// zorv merge-sql: shows what a report's query becomes with a host condition merged in.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli_commands.h"
#include "cli_output.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "core/strings.h"
#include "where_condition_merge.h"

namespace zorv::cli {

namespace {

// A query text is small; the cap keeps a stray stream from filling memory.
constexpr std::size_t kMaxInputBytes = 64u << 20;

std::string ReadStandardInput() {
  std::string text;
  char buffer[64 * 1024];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    if (text.size() + n > kMaxInputBytes) {
      throw Exception(
          Format(N_("The SQL text on standard input is longer than %zu bytes"), kMaxInputBytes));
    }
    text.append(buffer, n);
  }
  if (std::ferror(stdin)) throw Exception(N_("Cannot read standard input"));
  return text;
}

// Lines end at "\n", an optional "\r" before it dropped; a last line needs no end.
void SplitLines(std::string_view utf8, TStrings& lines) {
  int number = 0;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    try {
      lines.Add(Utf8ToGbk(line));
    } catch (const Exception& e) {
      throw EConvertError(Format(N_("Line %d of standard input: %s"), number, e.Message().c_str()));
    }
  }
}

std::string UserText(const Exception& e) {
  const std::string text = e.Message().substr(0, e.Message().find('\0'));
  try {
    return GbkToUtf8(text);
  } catch (const Exception&) {
    return text;
  }
}

int MergeSql(const std::string& condition_utf8) {
  std::string condition;
  try {
    condition = Utf8ToGbk(condition_utf8);
  } catch (const Exception& e) {
    throw EConvertError(Format(N_("The condition: %s"), e.Message().c_str()));
  }
  TStringList lines;
  SplitLines(ReadStandardInput(), lines);

  // The same call a report's query gets: a condition that has no place raises and leaves the
  // lines as they are, which are then what would have run.
  std::string failure;
  try {
    commands::MergeHostCondition(lines, condition);
  } catch (const Exception& e) {
    failure = UserText(e);
  }
  for (const std::string& line : lines.Lines()) {
    const std::string utf8 = GbkToUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    throw Exception(N_("Cannot write standard output"));
  }
  if (!failure.empty()) {
    PrintError(failure);
    return 1;
  }
  return 0;
}

}  // namespace

void AddMergeSqlCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand(
      "merge-sql",
      "Read a report query's SQL lines (UTF-8) from standard input and write them as they run "
      "with the condition merged into the WHERE clause; when the condition has no place, "
      "write the lines unchanged, say so on standard error and exit with 1");
  auto condition = std::make_shared<std::string>();
  cmd->add_option("--condition", *condition,
                  "The host's SQL condition, as a report is given it; empty leaves the query as "
                  "it is")
      ->required();
  cmd->callback([&action, condition] { action = [condition] { return MergeSql(*condition); }; });
}

}  // namespace zorv::cli
