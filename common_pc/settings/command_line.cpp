/*
 * Reads a program's arguments against its option table into one TCommandLine that says whether to
 * run, show the help or version, or report a usage error, and builds the help and version texts.
 * Parse walks the arguments once and stops at the first help, version or mistake. Failure puts the
 * whole help after the reason. Main prints and returns the status for every outcome but RUN;
 * otherwise it hands the line and the toolkit's argument count to `run`.
 */
#include "command_line.h"

#include <algorithm>
#include <cstdio>

namespace {

const TCommandLineOption HELP_OPTION = {"--help", nullptr, "show this help and exit"};
const TCommandLineOption VERSION_OPTION = {"--version", nullptr, "show the program's version and exit"};
const char* const HELP_SHORT_NAME = "-h";

// An argument echoed back with its control characters made harmless for the terminal.
std::string Shown(const std::string& argument) {
  std::string text = argument;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

// "--socket=PATH", "--headless": the option as the help shows it.
std::string Synopsis(const TCommandLineOption& option) {
  std::string text = option.name;
  if (option.argument) text += std::string("=") + option.argument;
  return text;
}

const TCommandLineOption* FindOption(const TProgramUsage& usage, const std::string& name) {
  for (const TCommandLineOption& option : usage.options)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

std::string TCommandLine::Value(const std::string& name) const {
  const auto found = given.find(name);
  return found == given.end() ? std::string() : found->second;
}

std::string TCommandLine::Help(const TProgramUsage& usage) {
  std::vector<TCommandLineOption> options = {HELP_OPTION, VERSION_OPTION};
  options.insert(options.end(), usage.options.begin(), usage.options.end());
  size_t width = 0;
  // The widest synopsis sets the help column, e.g. "--socket=PATH" (13 characters) puts every help
  // text two spaces past column 13 of the names.
  for (const TCommandLineOption& option : options) width = std::max(width, Synopsis(option).size());

  std::string text = std::string("Usage: ") + usage.program + " [OPTION]...\n" + usage.summary + "\n\nOptions:\n";
  for (const TCommandLineOption& option : options) {
    const std::string synopsis = Synopsis(option);
    // Only --help has a short form; the long names line up behind its place.
    text += std::string(option.name) == HELP_OPTION.name ? std::string("  ") + HELP_SHORT_NAME + ", " : std::string(6, ' ');
    text += synopsis + std::string(width - synopsis.size() + 2, ' ') + option.help + "\n";
  }
  if (usage.epilogue) text += std::string("\n") + usage.epilogue + "\n";
  return text;
}

std::string TCommandLine::VersionLine(const TProgramUsage& usage) {
  return std::string(usage.program) + " " + usage.version + "\n";
}

TCommandLine TCommandLine::Failure(const TProgramUsage& usage, const std::string& reason) {
  TCommandLine line;
  line.action = TAction::USAGE_ERROR;
  line.error = std::string(usage.program) + ": " + reason + "\n" + Help(usage);
  return line;
}

TCommandLine TCommandLine::Parse(const TProgramUsage& usage, int argc, const char* const* argv) {
  TCommandLine line;
  bool optionsEnded = false;
  // In order, as the user wrote them: the first --help, --version or mistake decides.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i] ? argv[i] : "";
    // The program takes no plain arguments: anything after "--", a lone "-", or a word without a
    // leading dash fails. A short form other than -h reaches FindOption and is reported as
    // unknown.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-')
      return Failure(usage, "unexpected argument '" + Shown(argument) + "'");
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // "-h=x" and "--version=1" are refused as values given to a switch.
    if (name == HELP_OPTION.name || name == HELP_SHORT_NAME || name == VERSION_OPTION.name) {
      if (equals != std::string::npos) return Failure(usage, "option '" + name + "' takes no value");
      const bool help = name != VERSION_OPTION.name;
      line.action = help ? TAction::SHOW_HELP : TAction::SHOW_VERSION;
      line.output = help ? Help(usage) : VersionLine(usage);
      // Options read before --help or --version are dropped, so the line carries none.
      line.given.clear();
      return line;
    }
    const TCommandLineOption* option = FindOption(usage, name);
    if (!option) return Failure(usage, "unknown option '" + Shown(name) + "'");
    std::string value;
    if (!option->argument) {
      if (equals != std::string::npos) return Failure(usage, "option '" + name + "' takes no value");
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc && argv[i + 1]) {
      value = argv[++i];
    } else {
      return Failure(usage, "option '" + name + "' needs a value (" + option->argument + ")");
    }
    // A repeated option keeps its last value.
    line.given[name] = value;
  }
  return line;
}

void TCommandLine::Print() const {
  if (!output.empty()) std::fputs(output.c_str(), stdout);
  if (!error.empty()) std::fputs(error.c_str(), stderr);
  std::fflush(stdout);
  std::fflush(stderr);
}

int TCommandLine::Main(const TProgramUsage& usage, int argc, char** argv, const TRun& run) {
  const TCommandLine line = Parse(usage, argc, argv);
  if (line.Ends()) {
    line.Print();
    return line.GetExitStatus();
  }
  // The toolkit sees only the program's name: 1 argument, or 0 when argc is 0.
  int toolkitArgc = std::min(argc, 1);
  return run(line, toolkitArgc, argv);
}
