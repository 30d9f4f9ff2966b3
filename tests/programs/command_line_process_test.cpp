// Both programs as a user starts them from a terminal without a display
// (over ssh, in a build log): --help and --version answer and end with
// status 0, a mistake ends with the usage on standard error and status 2, and
// GTK is never asked for a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "deadline.h"
#include "program_output.h"

namespace {

struct TRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` and no DISPLAY or WAYLAND_DISPLAY.
TRun RunWithoutDisplay(const char* program, const std::vector<std::string>& arguments) {
  TRun run;
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv = {const_cast<char*>(program)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  if (!ReadUntilClosed({outPipe[0], errPipe[0]}, {&run.out, &run.err}, std::chrono::seconds(60)) && pid > 0)
    kill(pid, SIGKILL);
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  return run;
}

struct TProgramCase {
  const char* program;
  std::vector<std::string> arguments;
  int status;
  const char* outStart;  // standard output begins with this
  const char* errStart;  // standard error begins with this
};

void PrintTo(const TProgramCase& c, std::ostream* out) {
  const char* slash = std::strrchr(c.program, '/');
  *out << (slash ? slash + 1 : c.program);
  for (const std::string& argument : c.arguments) *out << ' ' << argument;
}

class ProgramCommandLineTest : public ::testing::TestWithParam<TProgramCase> {};

}  // namespace

TEST_P(ProgramCommandLineTest, AnswersWithoutADisplay) {
  const TProgramCase& c = GetParam();
  TRun run;
  ASSERT_TRUE(test_time::RunWithDeadline([&] { run = RunWithoutDisplay(c.program, c.arguments); },
                                         std::chrono::seconds(20), "the program"));
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << run.out;
  EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
  if (*c.outStart) {
    EXPECT_EQ(run.err, "") << "nothing on standard error";
  }
  if (*c.errStart) {
    EXPECT_EQ(run.out, "") << "nothing on standard output";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramCommandLineTest,
    ::testing::Values(
        TProgramCase{JASTEL_PROGRAM_PATH, {"--help"}, 0,
                     "Usage: jastel [OPTION]...\nConfigure Zarvelin band decoders and stack switch controllers\n\n"
                     "Options:\n  -h, --help ",
                     ""},
        TProgramCase{JASTEL_PROGRAM_PATH, {"-h"}, 0, "Usage: jastel [OPTION]...\n", ""},
        TProgramCase{JASTEL_PROGRAM_PATH, {"--version"}, 0, "jastel 5.3.0.211 (Feb 13 2008)\n", ""},
        TProgramCase{JASTEL_PROGRAM_PATH, {"--bogus"}, 2, "", "jastel: unknown option '--bogus'\nUsage: jastel [OPTION]...\n"},
        TProgramCase{JASTEL_PROGRAM_PATH, {"settings.Zel"}, 2, "", "jastel: unexpected argument 'settings.Zel'\nUsage: jastel "},
        TProgramCase{POMRIK_PROGRAM_PATH, {"--help"}, 0,
                     "Usage: pomrik [OPTION]...\nRemote front panels for Zarvelin stack switch controllers\n\n"
                     "Options:\n  -h, --help ",
                     ""},
        TProgramCase{POMRIK_PROGRAM_PATH, {"--version"}, 0, "pomrik 5.3.0.207 (Feb 13 2008)\n", ""},
        TProgramCase{POMRIK_PROGRAM_PATH, {"--display=:0"}, 2, "", "pomrik: unknown option '--display'\nUsage: pomrik [OPTION]...\n"},
        TProgramCase{POMRIK_PROGRAM_PATH, {"--headless=yes"}, 2, "",
                     "pomrik: option '--headless' takes no value\nUsage: pomrik [OPTION]...\n"}));
