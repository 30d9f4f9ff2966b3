// The real configurator program in a process of its own: what only a whole
// program shows, such as a signal reaching a main loop that has nothing to do.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/filename.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "gui_common.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with the headers above.
#include "x11_windows.h"

namespace {

const std::string MAIN_WINDOW_TITLE = "Zarvelin Device Configurator 5.3";

// User plus system time of `pid` in clock ticks, -1 when it cannot be read.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  // After the command's closing parenthesis: state is field 3, utime 14, stime 15.
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  long utime = -1, stime = -1;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stol(field);
    if (n == 15) stime = std::stol(field);
  }
  return utime < 0 || stime < 0 ? -1 : utime + stime;
}

class ConfiguratorProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    home = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/jastel-process-");
    ASSERT_TRUE(wxRemoveFile(home) && wxMkdir(home, 0700));
  }

  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (display) XCloseDisplay(display);
    if (!home.empty()) wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
  }

  void Start() {
    const std::string folder = home.ToStdString();
    pid = fork();
    if (pid == 0) {
      setenv("HOME", folder.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
      setenv("NO_AT_BRIDGE", "1", 1);
      execl(JASTEL_PROGRAM_PATH, JASTEL_PROGRAM_PATH, static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  // True once the program ended by itself; `status` holds how.
  bool Ended(int& status) {
    if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return false;
    pid = -1;
    return true;
  }

  Display* display = nullptr;
  wxString home;
  pid_t pid = -1;
};

// A session that ends sends its programs SIGTERM while they sit idle: the
// settings are kept and the window closes, although no window event follows.
TEST_F(ConfiguratorProcessTest, AnIdleConfiguratorSavesAndClosesOnSigterm) {
  Start();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitFor([&] { return WindowShown(display, MAIN_WINDOW_TITLE); }, 30000));
  // Idle: its processor time no longer grows over a fifth of a second.
  long previous = -2;
  auto sampled = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - sampled < std::chrono::milliseconds(200)) return false;
        sampled = now;
        const long ticks = CpuTicks(pid);
        const bool quiet = ticks >= 0 && ticks == previous;
        previous = ticks;
        return quiet;
      },
      30000));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_TRUE(WaitFor([&] { return Ended(status); }, 20000)) << "the window stayed open";
  EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal instead of closing";
  EXPECT_TRUE(wxFileName::FileExists(home + "/.config/Zarvelin/jastel.conf"));
}

}  // namespace
