// A program's command line, read before the toolkit starts, so that --help and
// --version answer without a display. Each program lists its own options in a
// table; --help (-h) and --version come with every program. An unknown option
// or a stray argument is a usage error: the usage goes to standard error and
// the program ends with status 2.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// One option of a program besides --help and --version.
struct TCommandLineOption {
  const char* name;      // "--headless"
  const char* argument;  // the value's name in the help ("FILE"), null for a plain switch
  const char* help;      // its line in the help
};

// What --help and --version say of a program.
struct TProgramUsage {
  const char* program;  // "jastel"
  const char* version;  // "5.3.0.211 (Feb 13 2008)"
  const char* summary;  // one line under the usage line
  std::vector<TCommandLineOption> options;
  const char* epilogue = nullptr;  // a closing paragraph of the help, or null
};

class TCommandLine {
 public:
  enum class TAction { RUN, SHOW_HELP, SHOW_VERSION, USAGE_ERROR };

  // `argv[0]` is the program's path and is not looked at.
  static TCommandLine Parse(const TProgramUsage& usage, int argc, const char* const* argv);

  TAction GetAction() const { return action; }
  // True when the program ends at once (help, version, usage error).
  bool Ends() const { return action != TAction::RUN; }
  // 0 to run and after --help or --version; 2 after a usage error.
  int GetExitStatus() const { return action == TAction::USAGE_ERROR ? 2 : 0; }
  // What goes to standard output (help, version) and standard error (usage error).
  const std::string& GetOutput() const { return output; }
  const std::string& GetError() const { return error; }

  // The program's options that were given, with their values ("" for a switch).
  bool Has(const std::string& name) const { return given.count(name) > 0; }
  std::string Value(const std::string& name) const;

  // Writes the output and the error text to the standard streams.
  void Print() const;

  // A program's main(): reads the command line; when that ends the program
  // (help, version, a mistake) prints the answer and returns its status,
  // otherwise returns what `run` returns. `run` gets the line read and the
  // arguments left for the toolkit: the program's name only.
  using TRun = std::function<int(const TCommandLine& line, int& toolkitArgc, char** argv)>;
  static int Main(const TProgramUsage& usage, int argc, char** argv, const TRun& run);

  // The help text and the version line of `usage`.
  static std::string Help(const TProgramUsage& usage);
  static std::string VersionLine(const TProgramUsage& usage);

 private:
  TCommandLine() = default;
  static TCommandLine Failure(const TProgramUsage& usage, const std::string& reason);

  TAction action = TAction::RUN;
  std::string output;
  std::string error;
  std::map<std::string, std::string> given;
};
