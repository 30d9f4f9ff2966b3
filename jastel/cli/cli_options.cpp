/*
 * Turns argv into TCliOptions in one pass, then checks the result against the chosen command. The
 * first bare word is the command, looked up in COMMANDS; later bare words and each --port value
 * become operands in the order given. Only the first error is kept, and a non-empty `error` marks
 * a usage error. --help anywhere, or --version before the command, returns at once and skips every
 * check that follows.
 */
#include "cli_options.h"

#include <cstring>

const char* const CLI_USAGE =
    "Usage: jastel-cli [--json] ports\n"
    "       jastel-cli read PORT --kind zeltrix|quadrix -o FILE|-\n"
    "       jastel-cli write FILE PORT [--kind zeltrix|quadrix] [--yes]\n"
    "       jastel-cli [--json] version PORT\n"
    "       jastel-cli upgrade FIRMWARE PORT [--yes]\n"
    "       jastel-cli [--json] show FILE [--kind zeltrix|quadrix]\n"
    "       jastel-cli [--json] diff FILE1|--port PORT FILE2|--port PORT [--kind zeltrix|quadrix]\n"
    "       jastel-cli default --kind zeltrix|quadrix -o FILE|-\n"
    "       jastel-cli --help | --version\n"
    "\n"
    "Reads, writes, shows, compares and upgrades Zarvelin devices without a display,\n"
    "as the configurator jastel does. PORT is COM1 to COM255, as the port map leads\n"
    "it (see \"jastel-cli ports\"). Writing and upgrading ask for confirmation on a\n"
    "terminal; elsewhere they need --yes.\n"
    "\n"
    "Exit status: 0 done (diff: equal), 1 refused, failed or (diff) different,\n"
    "2 a mistake on the command line, 3 the port cannot be opened.\n";

namespace {

// The operand bounds of a command; in every entry of COMMANDS the least and the most are equal.
struct TCommandName {
  const char* name;
  TCliCommand command;
  size_t leastOperands;
  size_t mostOperands;
};

const TCommandName COMMANDS[] = {
    {"ports", TCliCommand::PORTS, 0, 0},     {"read", TCliCommand::READ, 1, 1},
    {"write", TCliCommand::WRITE, 2, 2},     {"version", TCliCommand::VERSION, 1, 1},
    {"upgrade", TCliCommand::UPGRADE, 2, 2}, {"show", TCliCommand::SHOW, 1, 1},
    {"diff", TCliCommand::DIFF, 2, 2},       {"default", TCliCommand::DEFAULT, 0, 0},
};

}  // namespace

TCliOptions TCliOptions::Parse(int argc, const char* const* argv) {
  TCliOptions options;
  const TCommandName* command = nullptr;
  // Records only the first error; later ones are dropped.
  auto fail = [&options](const std::string& error) {
    if (options.error.empty()) options.error = error;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value; at the end of argv it records an error and
    // leaves the target unchanged.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return fail("option " + arg + " needs a value");
      into = argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.command = TCliCommand::HELP;
      return options;
    }
    // After the command, "--version" is no longer special and is reported as an unknown option.
    if (arg == "--version" && command == nullptr) {
      options.command = TCliCommand::PROGRAM_VERSION;
      return options;
    }
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--yes" || arg == "-y") {
      options.yes = true;
    } else if (arg == "--kind") {
      value(options.kind);
      if (options.kind != "zeltrix" && options.kind != "quadrix")
        fail("--kind must be zeltrix or quadrix, not \"" + options.kind + "\"");
    } else if (arg == "-o" || arg == "--output") {
      value(options.output);
    } else if (arg == "--port") {
      // Each --port adds one operand in its place, so in "diff --port COM3 a.Zel" the port is the
      // first side.
      TCliSource source{true, {}};
      value(source.name);
      options.operands.push_back(source);
    } else if (arg.size() > 1 && arg[0] == '-') {
      fail("unknown option " + arg);
    } else if (command == nullptr) {
      for (const TCommandName& known : COMMANDS)
        if (arg == known.name) command = &known;
      if (command == nullptr) fail("unknown command \"" + arg + "\"");
    } else {
      options.operands.push_back({false, arg});
    }
  }
  // An error from the loop wins over every check below.
  if (!options.error.empty()) return options;
  if (command == nullptr) {
    options.error = "no command given";
    return options;
  }
  options.command = command->command;
  // The comma expression records the error and then returns the options.
  if (options.operands.size() < command->leastOperands || options.operands.size() > command->mostOperands)
    return fail(std::string(command->name) + ": wrong number of operands"), options;
  const bool portOptionAllowed = options.command == TCliCommand::DIFF;
  for (const TCliSource& source : options.operands)
    if (source.isPort && !portOptionAllowed) return fail("--port is an operand of diff only"), options;
  // read and default need both --kind and -o; every other command refuses -o.
  const bool needsKind = options.command == TCliCommand::READ || options.command == TCliCommand::DEFAULT;
  if (needsKind && options.kind.empty()) fail(std::string(command->name) + " needs --kind zeltrix|quadrix");
  const bool needsOutput = needsKind;
  if (needsOutput && options.output.empty()) fail(std::string(command->name) + " needs -o FILE (or -o - for standard output)");
  if (!needsOutput && !options.output.empty()) fail(std::string(command->name) + " writes no file: -o is not for it");
  const bool jsonAllowed = options.command == TCliCommand::PORTS || options.command == TCliCommand::VERSION ||
                           options.command == TCliCommand::SHOW || options.command == TCliCommand::DIFF;
  if (options.json && !jsonAllowed) fail(std::string("--json is not for ") + command->name);
  const bool yesAllowed = options.command == TCliCommand::WRITE || options.command == TCliCommand::UPGRADE;
  if (options.yes && !yesAllowed) fail(std::string("--yes is not for ") + command->name);
  return options;
}
