// The programs' command line, read before the toolkit starts: --help and
// --version, the options a program adds to its table, and the mistakes that
// end with the usage on standard error and status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "jastel_usage.h"
#include "pomrik_usage.h"

namespace {

// A program with one switch and one option that takes a value.
const TProgramUsage SAMPLE = {
    "sample",
    "1.2.3 (Jan 2 2003)",
    "Shows what a program's table gives",
    {{"--quiet", nullptr, "say nothing"}, {"--socket", "PATH", "listen on PATH"}},
    "See sample(1).",
};

// The help text the parser builds from SAMPLE. It puts -h, --help and --version before the table's
// own options, lines every description up in one column, and writes an option that takes a value
// as --name=VALUE. A usage error ends with this same text.
const char* const SAMPLE_HELP =
    "Usage: sample [OPTION]...\n"
    "Shows what a program's table gives\n"
    "\n"
    "Options:\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the program's version and exit\n"
    "      --quiet        say nothing\n"
    "      --socket=PATH  listen on PATH\n"
    "\n"
    "See sample(1).\n";

// Puts a program path in front, where argv[0] would be, so each case lists only the user's
// arguments. The vector is taken by value, so the insertion leaves the caller's list alone, and
// data() stays valid for the whole Parse call.
TCommandLine Parse(const TProgramUsage& usage, std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "/usr/bin/sample");
  return TCommandLine::Parse(usage, static_cast<int>(arguments.size()), arguments.data());
}

// One parse and everything it must give. An empty errorLine marks a case that must end with status
// 0 and nothing on standard error.
struct TParseCase {
  std::vector<const char*> arguments;
  TCommandLine::TAction action;
  std::string output;
  // The first line of standard error; the usage follows it.
  std::string errorLine;
};

// Lets gtest name a failing case by its arguments, e.g. "[ --socket /run/s ]", instead of printing
// the struct's raw bytes.
void PrintTo(const TParseCase& c, std::ostream* out) {
  *out << '[';
  for (const char* argument : c.arguments) *out << ' ' << argument;
  *out << " ]";
}

using Action = TCommandLine::TAction;

class CommandLineParseTest : public ::testing::TestWithParam<TParseCase> {};

}  // namespace

// Every case checks all the results together. Ends() is true for every action except RUN. An error
// case gives status 2, with its line, a newline and the full help on standard error.
TEST_P(CommandLineParseTest, GivesTheActionTheTextsAndTheExitStatus) {
  const TParseCase& c = GetParam();
  const TCommandLine line = Parse(SAMPLE, c.arguments);
  EXPECT_EQ(line.GetAction(), c.action);
  EXPECT_EQ(line.GetOutput(), c.output);
  EXPECT_EQ(line.Ends(), c.action != Action::RUN);
  if (c.errorLine.empty()) {
    EXPECT_EQ(line.GetError(), "");
    EXPECT_EQ(line.GetExitStatus(), 0);
  } else {
    EXPECT_EQ(line.GetError(), c.errorLine + "\n" + SAMPLE_HELP);
    EXPECT_EQ(line.GetExitStatus(), 2);
  }
}

// Arguments are read from left to right, and the first one that decides an action wins. So
// "--quiet --help --bogus" shows help without reaching the unknown option, while "--bogus --help"
// stops at the error. After "--", every argument counts as positional, and the sample takes none.
// A control character in an unknown option is printed as '?'.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineParseTest,
    ::testing::Values(
        TParseCase{{}, Action::RUN, "", ""},
        TParseCase{{"--help"}, Action::SHOW_HELP, SAMPLE_HELP, ""},
        TParseCase{{"-h"}, Action::SHOW_HELP, SAMPLE_HELP, ""},
        TParseCase{{"--version"}, Action::SHOW_VERSION, "sample 1.2.3 (Jan 2 2003)\n", ""},
        // The first of them decides, as the user wrote them.
        TParseCase{{"--version", "--help"}, Action::SHOW_VERSION, "sample 1.2.3 (Jan 2 2003)\n", ""},
        TParseCase{{"--quiet", "--help", "--bogus"}, Action::SHOW_HELP, SAMPLE_HELP, ""},
        TParseCase{{"--bogus", "--help"}, Action::USAGE_ERROR, "", "sample: unknown option '--bogus'"},
        TParseCase{{"--quiet"}, Action::RUN, "", ""},
        TParseCase{{"--socket", "/run/s"}, Action::RUN, "", ""},
        TParseCase{{"--socket=/run/s", "--"}, Action::RUN, "", ""},
        TParseCase{{"-x"}, Action::USAGE_ERROR, "", "sample: unknown option '-x'"},
        TParseCase{{"--helpme"}, Action::USAGE_ERROR, "", "sample: unknown option '--helpme'"},
        TParseCase{{"--bo\x1b[2Jgus"}, Action::USAGE_ERROR, "", "sample: unknown option '--bo?[2Jgus'"},
        TParseCase{{"file.Zel"}, Action::USAGE_ERROR, "", "sample: unexpected argument 'file.Zel'"},
        TParseCase{{"-"}, Action::USAGE_ERROR, "", "sample: unexpected argument '-'"},
        TParseCase{{"--", "--help"}, Action::USAGE_ERROR, "", "sample: unexpected argument '--help'"},
        TParseCase{{"--help=yes"}, Action::USAGE_ERROR, "", "sample: option '--help' takes no value"},
        TParseCase{{"--quiet=1"}, Action::USAGE_ERROR, "", "sample: option '--quiet' takes no value"},
        TParseCase{{"--socket"}, Action::USAGE_ERROR, "", "sample: option '--socket' needs a value (PATH)"}));

// A switch reads back as present with an empty value, so Value() alone cannot tell a given switch
// from an absent one; Has() can. An option given twice keeps its last value, whether it was
// written with "=" or as the next argument.
TEST(CommandLineTest, TheOptionsGivenCarryTheirValues) {
  const TCommandLine line = Parse(SAMPLE, {"--socket", "/run/a", "--quiet", "--socket=/run/b"});
  EXPECT_TRUE(line.Has("--quiet"));
  EXPECT_EQ(line.Value("--quiet"), "");
  EXPECT_TRUE(line.Has("--socket"));
  EXPECT_EQ(line.Value("--socket"), "/run/b") << "the last one counts";
  EXPECT_FALSE(Parse(SAMPLE, {}).Has("--quiet"));
  EXPECT_EQ(Parse(SAMPLE, {}).Value("--socket"), "");
}

// Both real programs' tables are checked against their full texts, so changing a description, an
// option or the closing note means changing the expected text here too. The description column
// widens to fit the longest option: --headless pushes --version's description one space further
// right.
TEST(CommandLineTest, EachProgramAnswersHelpAndVersionInItsOwnWords) {
  const struct {
    const TProgramUsage& usage;
    const char* help;
    const char* version;
  } programs[] = {
      {ConfiguratorUsage(),
       "Usage: jastel [OPTION]...\n"
       "Configure Zarvelin band decoders and stack switch controllers\n"
       "\n"
       "Options:\n"
       "  -h, --help     show this help and exit\n"
       "      --version  show the program's version and exit\n"
       "\n"
       "The manual page jastel(1) describes the settings, the port map and the serial ports.\n",
       "jastel 5.3.0.211 (Feb 13 2008)\n"},
      {ControllerUsage(),
       "Usage: pomrik [OPTION]...\n"
       "Remote front panels for Zarvelin stack switch controllers\n"
       "\n"
       "Options:\n"
       "  -h, --help      show this help and exit\n"
       "      --version   show the program's version and exit\n"
       "      --headless  run without a display, serving the control socket\n"
       "\n"
       "The manual page pomrik(1) describes the settings, the port map, the serial ports\n"
       "and the control socket; pomrikctl(1) is its command-line client.\n",
       "pomrik 5.3.0.207 (Feb 13 2008)\n"},
  };
  for (const auto& program : programs) {
    EXPECT_EQ(Parse(program.usage, {"--help"}).GetOutput(), program.help);
    EXPECT_EQ(Parse(program.usage, {"--version"}).GetOutput(), program.version);
  }
}
