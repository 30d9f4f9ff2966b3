/*
 * Turns pomrikctl's arguments into one request line for the control socket, and supplies the usage
 * and version texts. Parse walks the arguments once. It takes options wherever they stand and
 * collects every other argument as a word; --help and --version end the walk at once. The first
 * word must name a command TServiceRequest knows, and that command fixes how many words it takes;
 * an option that belongs to another command is refused. The request is built as a JSON object and
 * dumped into the line's request text, one line with no line feed.
 */
#include "ctl_command_line.h"

#include <cstdlib>
#include <iterator>

#include "Qdr_buttons.h"
#include "zarvelin_version.h"

namespace {

// A whole decimal number within [low, high].
bool Number(const std::string& text, long low, long high, long& value) {
  // The nine-digit cap keeps strtol far from overflow, since 999999999 fits a long everywhere. An
  // empty text is refused, and so is any sign, so "-5" and "+5" are no numbers.
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  // Only digits remain, so strtol reads the whole text; "0600", for example, gives 600.
  value = std::strtol(text.c_str(), nullptr, 10);
  return value >= low && value <= high;
}

// The kinds as the command line takes them: "\"stack switch\" or none".
std::string KindNames() {
  std::string names;
  // A name with a space is wrapped in quotes, showing that it must be quoted to pass as one
  // argument.
  const TServiceKind kinds[] = {TServiceKind::STACK_SWITCH, TServiceKind::NONE};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const std::string name = TServiceRequest::KindName(kinds[i]);
    if (i > 0) names += " or ";
    names += name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
  }
  return names;
}

}  // namespace

// The hold time, the button names and the kind names come from the shared tables, so this text
// follows them when they change.
std::string TCtlCommandLine::Usage() {
  return "usage: pomrikctl [--json] [--socket PATH] COMMAND\n"
         "\n"
         "commands:\n"
         "  ports                        the controller's enabled ports\n"
         "  status PORT                  the stack switch's antennas, lights and PTT\n"
         "  press PORT BUTTON [--hold MS]\n"
         "                               tap a button, or hold it MS milliseconds\n"
         "                               (" +
         std::to_string(TQdrButtons::HOLD_MS) +
         " or more: held); BUTTON is one of\n"
         "                               " +
         TQdrButtons::RequestNames(" and ") +
         "\n"
         "  recall PORT MEMORY           recall memory 1 to 4\n"
         "  store PORT MEMORY            store the antennas into memory 1 to 4\n"
         "  watch [PORT]                 print every change until interrupted\n"
         "  devices                      the serial devices present, and where each port leads\n"
         "  assign PORT PATH [--force]   lead PORT to the serial device PATH; --force\n"
         "                               replaces an entry that is not a link\n"
         "  unassign PORT [--force]      PORT stands for its built-in serial port again\n"
         "  enable PORT [--kind KIND]    serve PORT, for a device of KIND: " +
         KindNames() +
         "\n"
         "                               (default " +
         TServiceRequest::KindName(TServiceKind::STACK_SWITCH) +
         ")\n"
         "  disable PORT                 stop serving PORT\n"
         "\n"
         "options:\n"
         "  --json         print the controller's JSON lines as they come\n"
         "  --socket PATH  the control socket (default $XDG_RUNTIME_DIR/zarvelin/pomrik.sock)\n"
         "  --help         print this text\n"
         "  --version      print the version\n";
}

const char* TCtlCommandLine::Version() { return "pomrikctl " ZARVELIN_RELEASE; }

bool TCtlCommandLine::Parse(const std::vector<std::string>& arguments, TCtlCommandLine& line, std::string& error) {
  // Reset first, so that a reused line keeps no help, json or socket value from an earlier parse.
  line = TCtlCommandLine();
  std::vector<std::string> words;
  long holdMs = -1;
  bool force = false;
  std::string kind;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help and version return as soon as they are met, before the command is checked. An unknown
    // option or a missing value earlier on the line still fails first.
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      return true;
    }
    if (argument == "--version") {
      line.version = true;
      return true;
    }
    if (argument == "--json") {
      line.json = true;
    } else if (argument == "--force") {
      force = true;
    } else if (argument == "--socket" || argument == "--hold" || argument == "--kind") {
      if (i + 1 == arguments.size()) {
        error = "option " + argument + " needs a value";
        return false;
      }
      const std::string& value = arguments[++i];
      if (argument == "--socket") {
        if (value.empty()) {
          error = "option --socket needs a path";
          return false;
        }
        line.socket = value;
      } else if (argument == "--kind") {
        kind = value;
      } else if (!Number(value, 0, TServiceRequest::MAX_HOLD_MS, holdMs)) {
        error = "--hold takes milliseconds from 0 to " + std::to_string(TServiceRequest::MAX_HOLD_MS);
        return false;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      error = "unknown option " + argument;
      return false;
    } else {
      words.push_back(argument);
    }
  }
  if (words.empty()) {
    error = "no command given";
    return false;
  }

  const std::string& command = words[0];
  if (!TServiceRequest::FindCommand(command, line.command)) {
    error = "unknown command " + command;
    return false;
  }
  TJson request = TJson::object();
  request["cmd"] = command;
  // The words a command takes with its name: a port, then a button or a memory.
  size_t wanted = 1;
  // WATCH takes an optional port. With one word after the command it wants two, so "watch" and
  // "watch COM3" pass and a third word fails as too many.
  switch (line.command) {
    case TServiceCommand::PORTS: wanted = 1; break;
    case TServiceCommand::STATUS: wanted = 2; break;
    case TServiceCommand::PRESS:
    case TServiceCommand::RECALL:
    case TServiceCommand::STORE: wanted = 3; break;
    case TServiceCommand::WATCH: wanted = words.size() > 1 ? 2 : 1; break;
    case TServiceCommand::DEVICES: wanted = 1; break;
    case TServiceCommand::UNASSIGN:
    case TServiceCommand::ENABLE:
    case TServiceCommand::DISABLE: wanted = 2; break;
    case TServiceCommand::ASSIGN: wanted = 3; break;
  }
  // For example, "press COM3 aux extra" has four words against three wanted, which gives "too many
  // arguments for press".
  if (words.size() != wanted) {
    error = words.size() < wanted ? command + " needs more arguments" : "too many arguments for " + command;
    return false;
  }
  // holdMs stays -1 unless --hold was given, so a hold of 0 still counts as given.
  if (holdMs >= 0 && line.command != TServiceCommand::PRESS) {
    error = "--hold goes with press only";
    return false;
  }
  if (force && line.command != TServiceCommand::ASSIGN && line.command != TServiceCommand::UNASSIGN) {
    error = "--force goes with assign and unassign only";
    return false;
  }
  if (!kind.empty() && line.command != TServiceCommand::ENABLE) {
    error = "--kind goes with enable only";
    return false;
  }
  // Every command that wants more than its name takes the port as its second word. The port text
  // is not checked here.
  if (wanted > 1) request["port"] = words[1];
  if (line.command == TServiceCommand::PRESS) {
    request["button"] = words[2];
    if (holdMs >= 0) request["hold_ms"] = holdMs;
  }
  if (line.command == TServiceCommand::RECALL || line.command == TServiceCommand::STORE) {
    long memory = 0;
    // Unlike the button, the port and the path, the memory is checked here: a whole number from 1
    // to MEMORY_COUNT.
    if (!Number(words[2], 1, TServiceRequest::MEMORY_COUNT, memory)) {
      error = "the memory is 1, 2, 3 or 4";
      return false;
    }
    request["memory"] = memory;
  }
  // What the controller checks (a path, a kind) it also refuses, in its words.
  if (line.command == TServiceCommand::ASSIGN) request["path"] = words[2];
  if (force) request["force"] = true;
  if (!kind.empty()) request["kind"] = kind;
  // Indent -1 keeps the request on one line. The replace handler turns invalid UTF-8 in an
  // argument into the replacement character instead of throwing, so any bytes give a line.
  line.request = request.dump(-1, ' ', false, TJson::error_handler_t::replace);
  return true;
}
