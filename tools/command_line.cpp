/*
 * Gives command-line programs shared CLI11 conventions for versions, errors and progress flags.
 * The setup functions have to run before parsing, while the failure text is built only when an
 * error is reported and looks up the parsed subcommands then. The check for an unknown subcommand
 * reads argv itself and needs no parse.
 */
#include "command_line.h"

#include <cstdio>

namespace korval_tools {

namespace {

// The command given on the command line, as far as it was parsed:
// "korval-point correct".
std::string command_of(const CLI::App *app, const std::string &tool)
{
    std::string command = tool;
    // Without a filter, get_subcommands gives only the subcommands parsed so far, so the walk ends
    // at the deepest one reached.
    for (std::vector<CLI::App *> given = app->get_subcommands(); !given.empty();
         given = given.front()->get_subcommands()) {
        command += " " + given.front()->get_name();
    }
    return command;
}

} // namespace

void set_conventions(CLI::App *app, const std::string &tool, const std::function<std::string()> &version,
                     const std::string &version_help)
{
    app->set_version_flag("--version", version, version_help);
    // The empty filter selects every defined subcommand, parsed or not.
    for (CLI::App *sub : app->get_subcommands({})) {
        sub->set_version_flag("--version", version, version_help);
    }
    app->failure_message([tool](const CLI::App *failed, const CLI::Error &e) {
        return tool + ": " + e.what() + " (see " + command_of(failed, tool) + " --help)\n";
    });
}

bool refuse_unknown_subcommand(const CLI::App &app, const std::string &tool, int argc, char **argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        return false;
    }
    const std::vector<const CLI::App *> subs = app.get_subcommands([](const CLI::App *) { return true; });
    std::string names;
    for (std::size_t k = 0; k < subs.size(); ++k) {
        if (subs[k]->get_name() == argv[1]) {
            return false;
        }
        // The test for k == 0 comes first, so a single name gets no separator.
        names += (k == 0 ? "" : k + 1 == subs.size() ? " and " : ", ") + subs[k]->get_name();
    }
    std::fprintf(stderr, "%s: unknown subcommand '%s' (the subcommands are %s; see %s --help)\n", tool.c_str(),
                 argv[1], names.c_str(), tool.c_str());
    return true;
}

void add_progress_options(CLI::App *cmd, ProgressMode *mode)
{
    // The callbacks write through mode during parsing, so its target must still exist then.
    CLI::Option *plain = cmd->add_flag_callback(
        "--progress", [mode] { *mode = ProgressMode::plain; },
        "print progress as plain lines on standard error (one at each tenth, at most one more each 10 s), for logs");
    CLI::Option *quiet = cmd->add_flag_callback(
        "--quiet", [mode] { *mode = ProgressMode::quiet; },
        "print no progress and no summary on standard error (errors and warnings still)");
    plain->excludes(quiet);
    quiet->excludes(plain);
}

} // namespace korval_tools
