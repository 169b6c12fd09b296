// SPDX-License-Identifier: Apache-2.0

#include "cli_language.h"

#include <string>

#include "core/message_catalog.h"

namespace zorv::cli {

namespace {

// The parser's words, listed here so that the catalogs hold them: the labels of its help and
// the messages of the mistakes a user makes on the command line. They must read as the parser
// writes them; the formats stand for the names and values it puts in.
[[maybe_unused]] constexpr const char* kParserTexts[] = {
    N_("Usage"),
    N_("OPTIONS"),
    N_("SUBCOMMAND"),
    N_("SUBCOMMANDS"),
    N_("REQUIRED"),
    N_("Options"),
    N_("Subcommands"),
    N_("Positionals"),
    N_("Needs"),
    N_("Excludes"),
    N_("Env"),
    N_("TEXT"),
    N_("INT"),
    N_("UINT"),
    N_("FLOAT"),
    N_("Print this help message and exit"),
    N_("Run with --help for more information."),
    N_("Run with --help or --help-all for more information."),
    N_("%s is required"),
    N_("A subcommand is required"),
    N_("%s requires %s"),
    N_("%s excludes %s"),
    N_("The following argument was not expected: %s"),
    N_("The following arguments were not expected: %s"),
    N_("Could not convert: %s = %s"),
    N_("%s: too many inputs for a flag"),
    N_("%s: Should be true/false or a number"),
    N_("%s: %d required %s missing"),
    N_("Expected exactly %d arguments to %s, got %d"),
    N_("Expected at least %d arguments to %s, got %d"),
    N_("%s was given a disallowed flag override"),
    N_("%s was not readable (missing?)"),
    N_("The value %s is not an allowed value for %s"),
};

// The help's labels as the parser names them (and looks them up, also by type name).
constexpr const char* kLabels[] = {
    "Usage",    "OPTIONS", "SUBCOMMAND", "SUBCOMMANDS", "REQUIRED", "Positionals", "Needs",
    "Excludes", "Env",     "TEXT",       "INT",         "UINT",     "FLOAT"};

void TranslateCommand(CLI::App& app, std::string_view locale) {
  const auto tr = [locale](const std::string& text) {
    return text.empty() ? text : TranslateUtf8Text(locale, text);
  };
  app.description(tr(app.get_description()));
  app.footer(tr(app.get_footer()));
  if (!app.get_group().empty()) app.group(tr(app.get_group()));
  for (CLI::Option* option : app.get_options({})) {
    option->description(tr(option->get_description()));
    option->group(tr(option->get_group()));
  }
  for (CLI::App* sub : app.get_subcommands({})) TranslateCommand(*sub, locale);
}

// A parser's message in locale, line by line. A value's check says what is wrong in a message of
// its own, which the parser puts after the option's name ("--folder: ..."): that part is
// translated by itself.
std::string ParserMessage(std::string_view locale, const std::string& text) {
  std::string out;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin);
    std::string translated = TranslateUtf8Text(locale, line);
    const size_t colon = line.find(": ");
    if (translated == line && colon != std::string::npos &&
        line.rfind(' ', colon) == std::string::npos) {
      translated = line.substr(0, colon + 2) + TranslateUtf8Text(locale, line.substr(colon + 2));
    }
    out += translated;
    if (end < text.size()) out += '\n';
    begin = end + 1;
  }
  return out;
}

}  // namespace

void UseHelpLanguage(CLI::App& app, std::string_view locale) {
  if (locale.empty() || !HasMessageCatalog(locale)) return;
  TranslateCommand(app, locale);
  // Commands share the formatter of the app that made them.
  for (const char* label : kLabels)
    app.get_formatter()->label(label, TranslateUtf8Text(locale, label));
  const std::string where{locale};
  const auto failure = [where](const CLI::App* command, const CLI::Error& e) {
    return ParserMessage(where, CLI::FailureMessage::simple(command, e));
  };
  app.failure_message(failure);
  for (CLI::App* sub : app.get_subcommands({})) sub->failure_message(failure);
}

}  // namespace zorv::cli
