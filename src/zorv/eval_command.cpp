// zorv eval: evaluates report-language expressions with the functions the module registers.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli_commands.h"
#include "core/exception.h"
#include "core/gbk.h"
#include "module_loader.h"
#include "script/script_program.h"

namespace zorv::cli {

namespace {

void WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// Messages are platform text; what follows a NUL is not for the user.
std::string MessageText(const Exception& e) {
  std::string text = e.Message().substr(0, e.Message().find('\0'));
  try {
    return GbkToUtf8(text);
  } catch (const Exception&) {
    return text;
  }
}

// One expression in, one line out: the value, or "error: " and the message. False when it
// failed.
bool EvaluateLine(std::string_view utf8) {
  if (!utf8.empty() && utf8.back() == '\r') utf8.remove_suffix(1);
  try {
    const TScriptValue value = EvaluateExpression(Utf8ToGbk(utf8));
    const std::string text = ScriptValueToText(value);
    WriteLine(value.Type == TScriptType::String ? GbkToUtf8(text) : text);
    return true;
  } catch (const Exception& e) {
    WriteLine("error: " + MessageText(e));
    return false;
  }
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
        all_evaluated = EvaluateLine(**expression);
      } else {
        std::string line;
        while (std::getline(std::cin, line)) all_evaluated = EvaluateLine(line) && all_evaluated;
      }
      std::fflush(stdout);
      // A script that feeds lines in learns from the status whether any failed.
      return all_evaluated ? 0 : 1;
    };
  });
}

}  // namespace zorv::cli
