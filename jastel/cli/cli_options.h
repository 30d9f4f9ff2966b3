// jastel-cli's command line: the subcommand, its operands and its options.
// Operands and options may come in any order; "--port COMn" stands for one
// operand of diff, in its place among the files.
#pragma once

#include <string>
#include <vector>

enum class TCliCommand { NONE, PORTS, READ, WRITE, VERSION, UPGRADE, SHOW, DIFF, DEFAULT, HELP, PROGRAM_VERSION };

// One side of diff, or the file of show and write.
struct TCliSource {
  bool isPort = false;
  std::string name;  // the file's path, or the port ("COM3")
};

struct TCliOptions {
  TCliCommand command = TCliCommand::NONE;
  std::vector<TCliSource> operands;
  std::string kind;    // "zeltrix" or "quadrix", empty when not given
  std::string output;  // -o: a path, "-" for standard output
  bool yes = false;
  bool json = false;
  std::string error;  // a usage error, empty when the line is good

  static TCliOptions Parse(int argc, const char* const* argv);
};

// The usage text of --help, and the short one after a usage error.
extern const char* const CLI_USAGE;
