// The option table conventions that korval-point and korval-ephem share:
// every message begins with the program's name, and --version answers on
// the program and on each of its subcommands before any option is checked.
#ifndef KORVAL_TOOLS_COMMAND_LINE_H
#define KORVAL_TOOLS_COMMAND_LINE_H

#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "progress.h"

namespace korval_tools {

/* Gives app, whose subcommands are all defined, the program's conventions:
 * CLI11's messages as one line "tool: what (see tool [subcommand] --help)",
 * and a --version flag (described by version_help) on app and on every
 * subcommand that prints version() and exits with status 0 before the
 * required options are checked. */
void set_conventions(CLI::App *app, const std::string &tool, const std::function<std::string()> &version,
                     const std::string &version_help);

/* When argv's first argument is neither an option nor one of app's
 * subcommands, prints "tool: unknown subcommand 'x' (the subcommands are
 * a, b and c; see tool --help)" on standard error and returns true. */
bool refuse_unknown_subcommand(const CLI::App &app, const std::string &tool, int argc, char **argv);

/* Gives cmd, a long command, --progress (plain lines for logs) and --quiet
 * (no progress and no summary), which exclude each other; *mode is set by
 * the one given and stays automatic without either. */
void add_progress_options(CLI::App *cmd, ProgressMode *mode);

} // namespace korval_tools

#endif
