// SPDX-License-Identifier: Apache-2.0
// zorv eval: evaluates report-language expressions with the functions the module registers.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "cli_commands.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "core/message_catalog.h"
#include "module_loader.h"
#include "script/script_program.h"

namespace zorv::cli {

namespace {

// Messages are platform text; what follows a NUL is not for the user.
std::string MessageText(const Exception& e) {
  std::string text = e.Message().substr(0, e.Message().find('\0'));
  try {
    return GbkToUtf8(text);
  } catch (const Exception&) {
    return text;
  }
}

// One expression in, one line appended to out: the value, or "error: " and the message. value
// is the caller's, so that its text keeps its room from line to line. False when it failed.
bool EvaluateLine(std::string_view utf8, TScriptValue& value, std::string& out) {
  if (!utf8.empty() && utf8.back() == '\r') utf8.remove_suffix(1);
  try {
    // ASCII reads the same in GBK: most lines need no conversion, nor a copy.
    if (IsAscii(utf8)) {
      EvaluateExpression(utf8, value);
    } else {
      EvaluateExpression(Utf8ToGbk(utf8), value);
    }
    if (value.Type == TScriptType::String) {
      AppendGbkAsUtf8(out, value.String);
    } else {
      out += ScriptValueToText(value);
    }
    out += '\n';
    return true;
  } catch (const Exception& e) {
    out += "error: ";
    out += MessageText(e);
    out += '\n';
    return false;
  }
}

void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Each line of standard input, read in large blocks: lines are handled as soon as they are
// whole and the results of a block written at once, so a host can also talk to it line by line
// through a pipe. False when any failed.
bool EvaluateStandardInput() {
  bool all_evaluated = true;
  std::string pending;
  std::string out;
  TScriptValue value;
  char block[1 << 16];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Exception(Format(N_("Cannot read standard input: %s"), std::strerror(errno)));
    if (n == 0) break;
    pending.append(block, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t eol; (eol = pending.find('\n', start)) != std::string::npos; start = eol + 1) {
      all_evaluated =
          EvaluateLine(std::string_view(pending).substr(start, eol - start), value, out) &&
          all_evaluated;
    }
    pending.erase(0, start);
    Write(out);
    out.clear();
  }
  if (!pending.empty()) all_evaluated = EvaluateLine(pending, value, out) && all_evaluated;
  Write(out);
  return all_evaluated;
}

}  // namespace

void AddEvalCommand(CLI::App& app, TCommandAction& action) {
  auto* cmd = app.add_subcommand(
      "eval",
      "Evaluate a report-language expression, or each line of standard input (UTF-8); "
      "print each result or 'error: ' and the message on a line of its own; exits with 1 "
      "when any line failed");
  auto expression = std::make_shared<std::optional<std::string>>();
  cmd->add_option("expression", *expression, "The expression; without it, read standard input");
  cmd->callback([&action, expression] {
    action = [expression] {
      // Loading the module registers its functions; they stay while the module is loaded.
      TModule module = TModule::Load();
      bool all_evaluated = true;
      if (expression->has_value()) {
        std::string out;
        TScriptValue value;
        all_evaluated = EvaluateLine(**expression, value, out);
        Write(out);
      } else {
        all_evaluated = EvaluateStandardInput();
      }
      // A script that feeds lines in learns from the status whether any failed.
      return all_evaluated ? 0 : 1;
    };
  });
}

}  // namespace zorv::cli
