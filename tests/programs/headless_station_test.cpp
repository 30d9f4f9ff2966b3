// The controller without a display as a station computer runs it: started
// as systemd starts a service (it says when it is ready and when it stops,
// through the notification socket the manager gives it), and set up from an
// empty home with pomrikctl alone against a simulated stack switch on a
// pseudo-terminal. Every step is checked in its exit status, its words, the
// port map, the settings file and the controller's log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "child_end.h"
#include "deadline.h"
#include "notify_socket.h"
#include "program_output.h"
#include "simulated_stack_switch.h"
#include "socket_client.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

std::string SocketPath() { return Env("XDG_RUNTIME_DIR") + "/zarvelin/pomrik.sock"; }
std::string SettingsPath() { return Env("XDG_CONFIG_HOME") + "/Zarvelin/pomrik.conf"; }
std::string EntryPath(int com) { return Env("XDG_CONFIG_HOME") + "/Zarvelin/ports/COM" + std::to_string(com); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not end normally in time
  pid_t pid = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end (within the time limit), with its output.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout = 30s) {
  ProgramRun run;
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return run;
  }
  ReadUntilClosed({outPipe[0], errPipe[0]}, {&run.out, &run.err}, timeout);
  int status = 0;
  if (WaitForChildEnd(run.pid, test_time::Scaled(timeout), status) && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  else
    kill(run.pid, SIGKILL);
  return run;
}

ProgramRun Ctl(const std::vector<std::string>& arguments) {
  std::vector<std::string> line = {POMRIKCTL_PROGRAM_PATH};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return RunProgram(line);
}

// "pomrik --headless" as a service manager starts it: its standard error a
// pipe the test reads (the journal's place), NOTIFY_SOCKET set.
class HeadlessStation : public ::testing::Test {
 protected:
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      int status;
      waitpid(pid, &status, 0);
    }
    if (logFd >= 0) close(logFd);
  }

  void Start() {
    ASSERT_TRUE(notify.ok);
    int errPipe[2];
    ASSERT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::vector<std::string> environment = notify.Environment();
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char program[] = POMRIK_PROGRAM_PATH;
    char headless[] = "--headless";
    char* argv[] = {program, headless, nullptr};
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(errPipe[1]);
    logFd = errPipe[0];
    fcntl(logFd, F_SETFL, O_NONBLOCK);
  }

  // What the controller wrote on its standard error so far.
  std::string Log() {
    char buffer[4096];
    ssize_t n;
    while ((n = read(logFd, buffer, sizeof buffer)) > 0) log.append(buffer, static_cast<size_t>(n));
    return log;
  }
  // Waits until the log holds `text`.
  bool LogHas(const std::string& text) {
    const auto deadline = Clock::now() + test_time::Scaled(5s);
    while (Log().find(text) == std::string::npos) {
      if (Clock::now() >= deadline) return false;
      pollfd more{logFd, POLLIN, 0};
      poll(&more, 1, 100);
    }
    return true;
  }

  // Sends SIGTERM: STOPPING=1, then the end with status 0.
  void Stop() {
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(notify.Next(test_time::Scaled(5s)), "STOPPING=1");
    int status = 0;
    ASSERT_TRUE(WaitForChildEnd(pid, test_time::Scaled(5s), status));
    pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  NotifySocket notify{Env("XDG_RUNTIME_DIR") + "/notify-" + std::to_string(getpid())};
  pid_t pid = -1;
  int logFd = -1;
  std::string log;
};

// The settings file, read whole: every port's section with its three keys.
std::unique_ptr<wxFileConfig> WholeSettings() {
  wxStringInputStream in(wxString::FromUTF8(ReadFile(SettingsPath())));
  auto store = std::make_unique<wxFileConfig>(in);
  for (int n = 0; n < 12; ++n) {
    const wxString section = wxString::Format("/ports/port%3.3d/", n);
    for (const char* key : {"device", "serial_number", "enabled"})
      EXPECT_TRUE(store->HasEntry(section + key)) << section << key;
  }
  return store;
}

TEST_F(HeadlessStation, TellsTheManagerWhenItIsReadyAndWhenItStops) {
  Start();
  // Ready means the socket answers: no waiting, no second try.
  const std::string ready = notify.Next(test_time::Scaled(15s));
  ASSERT_EQ(ready.rfind("READY=1\n", 0), 0u) << ready;
  EXPECT_EQ(ready, "READY=1\nSTATUS=Serving the control socket " + SocketPath());
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketPath()));
  EXPECT_EQ(client.Ask(R"({"cmd":"ports","id":"up"})"), R"({"id":"up","ok":true,"ports":[]})");
  Stop();
  EXPECT_TRUE(client.WaitForClose());
}

TEST_F(HeadlessStation, IsSetUpFromAnEmptyHomeWithPomrikctlAlone) {
  SimulatedStackSwitch sim;
  ASSERT_EQ(sim.SetupError(), "");
  ASSERT_FALSE(std::filesystem::exists(SettingsPath()));
  Start();
  ASSERT_EQ(notify.Next(test_time::Scaled(15s)).rfind("READY=1\n", 0), 0u);

  ProgramRun run = Ctl({"devices"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nPorts:\n  COM1  nothing assigned\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  COM3  nothing assigned\n"), std::string::npos) << run.out;

  run = Ctl({"assign", "COM3", sim.SlavePath()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "COM3 now leads to " + sim.SlavePath() + "\n");
  EXPECT_EQ(std::filesystem::read_symlink(EntryPath(3)).string(), sim.SlavePath());
  EXPECT_TRUE(LogHas("pomrik: COM3: assigned to " + sim.SlavePath() + " by pomrikctl (pid " + std::to_string(run.pid)));
  run = Ctl({"devices"});
  EXPECT_NE(run.out.find("\n  COM3  " + sim.SlavePath().substr(5) + " [" + sim.SlavePath() + "]\n"), std::string::npos)
      << run.out;

  run = Ctl({"enable", "COM3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "COM3 enabled (stack switch)\n");
  std::unique_ptr<wxFileConfig> settings = WholeSettings();
  EXPECT_TRUE(settings->ReadBool("/ports/port002/enabled", false));
  EXPECT_EQ(settings->ReadLong("/ports/port002/device", -1), 2);
  EXPECT_FALSE(settings->ReadBool("/ports/port001/enabled", true));
  // Refused, with the controller's reason and status 1.
  run = Ctl({"enable", "COM3"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "pomrikctl: COM3 is enabled already\n");

  // The device is found and read in a moment.
  const auto deadline = Clock::now() + test_time::Scaled(15s);
  do {
    run = Ctl({"status", "COM3"});
  } while (run.status != 0 && Clock::now() < deadline);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nRX antennas:  "), std::string::npos) << run.out;
  EXPECT_TRUE(LogHas("pomrik: COM3: connected: Quadrix, serial 258, on " + sim.SlavePath() + "\n"));

  sim.ClearEvents();
  run = Ctl({"press", "COM3", "ant2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "COM3: ant2 pressed\n");
  ASSERT_TRUE(sim.WaitForEvents(2, test_time::Scaled(5s)));
  EXPECT_EQ(sim.Events()[0], (SimStackEvent{15, {0x40, 0x40, 0, 0}}));
  EXPECT_TRUE(LogHas("pomrik: COM3: pressed ant2 by pomrikctl (pid " + std::to_string(run.pid)));

  run = Ctl({"disable", "COM3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "COM3 disabled\n");
  settings = WholeSettings();
  EXPECT_FALSE(settings->ReadBool("/ports/port002/enabled", true));
  EXPECT_EQ(settings->ReadLong("/ports/port002/serial_number", -1), 258);

  run = Ctl({"unassign", "COM3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(EntryPath(3))));
  // The settings file is not the port map: the unassign left it as it was.
  EXPECT_FALSE(WholeSettings()->ReadBool("/ports/port002/enabled", true));

  // A wrong command line is pomrikctl's own (status 2); a controller gone, 3.
  EXPECT_EQ(Ctl({"enable"}).status, 2);
  Stop();
  run = Ctl({"ports"});
  EXPECT_EQ(run.status, 3);
}

// With the machine's own user manager, where it has one: a transient
// service of the unit's kind started as "systemctl --user start" starts
// one, which returns once the socket answers.
TEST(HeadlessUserService, StartReturnsOnceTheSocketAnswers) {
  const ProgramRun manager = RunProgram({"/usr/bin/systemctl", "--user", "is-system-running"}, 10s);
  if (manager.out != "running\n" && manager.out != "degraded\n")
    GTEST_SKIP() << "no user manager here (" << manager.out << manager.err << "); the notification protocol is "
                 << "checked against the test's own socket";
  const std::string unit = "zarvelin-test-" + std::to_string(getpid());
  const ProgramRun start = RunProgram({"/usr/bin/systemd-run", "--user", "--quiet", "--unit=" + unit, "-p", "Type=notify",
                                "-p", "TimeoutStopSec=5", "--setenv=HOME=" + Env("HOME"),
                                "--setenv=XDG_CONFIG_HOME=" + Env("XDG_CONFIG_HOME"),
                                "--setenv=XDG_RUNTIME_DIR=" + Env("XDG_RUNTIME_DIR"), POMRIK_PROGRAM_PATH,
                                "--headless"},
                               30s);
  ASSERT_EQ(start.status, 0) << start.err;
  SocketClient client;
  const bool connected = client.Connect(SocketPath());
  const std::string answer = connected ? client.Ask(R"({"cmd":"ports"})") : std::string();
  const ProgramRun stop = RunProgram({"/usr/bin/systemctl", "--user", "stop", unit}, 30s);
  EXPECT_TRUE(connected);
  EXPECT_EQ(answer, R"({"ok":true,"ports":[]})");
  EXPECT_EQ(stop.status, 0) << stop.err;
}

}  // namespace
