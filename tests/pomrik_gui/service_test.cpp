// The control socket in the real controller: it opens with the main window
// and closes with it, a client's press leaves the panel's own keys and focus
// alone, and the program without a display serves the saved ports and ends
// cleanly on a signal.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <pwd.h>
#include <errno.h>
#include <unistd.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Qdr_remote_panel.h"
#include "child_end.h"
#include "deadline.h"
#include "gui_test_support.h"
#include "intro_static_text.h"
#include "mem_button.h"
#include "pomrik_ids.h"
#include "socket_client.h"

namespace {

using namespace std::chrono_literals;

std::string SocketPath() { return std::string(getenv("XDG_RUNTIME_DIR")) + "/zarvelin/pomrik.sock"; }

bool SocketExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

TEST_F(ControllerTest, ASocketClientsPressLeavesThePanelsKeysAndFocusAlone) {
  SimulatedStackSwitch& device = AddStackSwitch(3, 0x0A01);
  StartController("[ports/port002]\ndevice=2\nenabled=1\n");
  ASSERT_TRUE(WaitUntilActive(3));
  EXPECT_EQ(wxGetApp().GetService().SocketPath(), SocketPath());
  auto* panel = PanelOf<TRemotePanel_Qdr>(3);
  ASSERT_NE(panel, nullptr);
  panel->TakeFocus();
  wxWindow* holder = panel->GetInvisibleFocusableChild();
  ASSERT_TRUE(WaitFor([holder] { return wxWindow::FindFocus() == holder; }));
  device.ClearEvents();

  // F1 goes down on the panel; a client taps antenna 2 meanwhile.
  SendKey(holder, wxEVT_KEY_DOWN, WXK_F1);
  ASSERT_TRUE(WaitForDeviceEvents(device, 1));
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketPath()));
  EXPECT_EQ(client.Ask(R"({"cmd":"press","port":"COM3","button":"ant2"})"), R"({"ok":true})");
  ASSERT_TRUE(WaitForDeviceEvents(device, 3));
  SendKey(holder, wxEVT_KEY_UP, WXK_F1);
  ASSERT_TRUE(WaitForDeviceEvents(device, 4));

  const std::vector<SimStackEvent> events = device.Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], ButtonEvent(0x80, 0x80, 0, 0));
  // The client's tap is its own: the panel's F1 is not among its buttons.
  EXPECT_EQ(events[1], ButtonEvent(0x40, 0x40, 0, 0));
  EXPECT_EQ(events[2], ButtonEvent(0, 0, 0, 0x40));
  // The panel's release of F1, as if no client had pressed anything: a
  // click, or held when the machine took longer than 600 ms.
  EXPECT_TRUE(events[3] == ButtonEvent(0, 0, 0, 0x80) || events[3] == ButtonEvent(0, 0, 0x80, 0))
      << ::testing::PrintToString(events[3]);
  EXPECT_EQ(wxWindow::FindFocus(), holder);
}

TEST_F(ControllerTest, ExitClosesTheClientsAndRemovesTheSocket) {
  StartController();
  ASSERT_TRUE(SocketExists(SocketPath()));
  SocketClient watcher;
  ASSERT_TRUE(watcher.Connect(SocketPath()));
  EXPECT_EQ(watcher.Ask(R"({"cmd":"watch"})"), R"({"ok":true})");
  CloseController();
  EXPECT_TRUE(watcher.WaitForClose());
  EXPECT_FALSE(SocketExists(SocketPath()));
}

// The answer to `request`, with the event loop running meanwhile: the window's
// thread carries out what changes a port.
std::string AskLooping(SocketClient& client, const std::string& request) {
  if (!client.Send(request + "\n")) return "(not sent)";
  std::string answer;
  if (!WaitFor([&] { return client.ReadLine(answer, 1ms); }, 10000)) return "(no answer)";
  return answer;
}

// The action log's lines, caught while the test runs.
class LogCatcher {
 public:
  LogCatcher() {
    wxGetApp().GetPorts().GetActionLog().SetSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(line);
    });
  }
  ~LogCatcher() { wxGetApp().GetPorts().GetActionLog().SetSink(nullptr); }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
  }

 private:
  std::mutex mutex;
  std::vector<std::string> lines;
};

// How the log names this test program as a client.
std::string Me() {
  const passwd* user = getpwuid(getuid());
  return std::string(program_invocation_short_name).substr(0, 15) + " (pid " + std::to_string(getpid()) + ", user " +
         (user ? user->pw_name : "?") + ")";
}

TEST_F(ControllerTest, ASocketClientsEnableAndDisableAddAndRemoveThePanelAtOnce) {
  AddStackSwitch(3, 0x0A01);
  StartController();
  ASSERT_TRUE(frame->GetIntroText()->IsShown());
  LogCatcher log;
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketPath()));
  SocketClient watcher;
  ASSERT_TRUE(watcher.Connect(SocketPath()));
  ASSERT_EQ(watcher.Ask(R"({"cmd":"watch"})"), R"({"ok":true})");

  // As "Add device panel" then "Set device type": the panel is there when the answer comes.
  EXPECT_EQ(AskLooping(client, R"({"cmd":"enable","port":"COM3"})"), R"({"ok":true})");
  ASSERT_NE(PanelOf<TRemotePanel_Qdr>(3), nullptr);
  EXPECT_EQ(frame->GetMainSizer()->GetItemCount(), 1u);
  EXPECT_FALSE(frame->GetIntroText()->IsShown());
  EXPECT_TRUE(ReadSettings()->ReadBool("/ports/port002/enabled", false));
  ASSERT_TRUE(WaitUntilActive(3));
  EXPECT_TRUE(SaveScreenshot(frame, "pomrik_enabled_from_the_socket"));

  // A second port beside it, then the first goes as "Remove device panel" takes it.
  AddStackSwitch(4, 0x0A02);
  EXPECT_EQ(AskLooping(client, R"({"cmd":"enable","port":"COM4"})"), R"({"ok":true})");
  EXPECT_EQ(frame->GetMainSizer()->GetItemCount(), 2u);
  EXPECT_EQ(AskLooping(client, R"({"cmd":"disable","port":"COM3"})"), R"({"ok":true})");
  EXPECT_EQ(Port(3)->GetRemotePanel(), nullptr);
  EXPECT_EQ(frame->GetMainSizer()->GetItemCount(), 1u);
  EXPECT_FALSE(ReadSettings()->ReadBool("/ports/port002/enabled", true));
  EXPECT_TRUE(ReadSettings()->ReadBool("/ports/port003/enabled", false));

  // The menus go the same way, and say so too.
  AddPanelFromMenu(3);
  ASSERT_NE(PanelOf<TRemotePanel_Qdr>(3), nullptr);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "COM3: enabled (Quadrix) by " + Me());
  EXPECT_EQ(lines[1].rfind("COM3: connected: Quadrix, serial 2561, on ", 0), 0u) << lines[1];
  for (const std::string& expected : {"COM3: disabled by " + Me(), std::string("COM3: enabled (Quadrix) by the panel")})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  // The watcher heard it too, with who did it (the worker may have found the
  // device before the action's line reaches the watchers).
  std::string line;
  const std::string enabled = R"({"event":"enabled","port":"COM3","kind":"stack switch","origin":{"by":"client","pid":)";
  for (int n = 0; n < 4 && watcher.ReadLine(line) && line.rfind(enabled, 0) != 0; ++n) {
  }
  EXPECT_EQ(line.rfind(enabled, 0), 0u) << line;
}

TEST_F(ControllerTest, PressesFromThePanelAndFromASocketClientAreLoggedWithTheirOrigin) {
  SimulatedStackSwitch& device = AddStackSwitch(3, 0x0A01);
  StartController("[ports/port002]\ndevice=2\nenabled=1\n");
  ASSERT_TRUE(WaitUntilActive(3));
  auto* panel = PanelOf<TRemotePanel_Qdr>(3);
  ASSERT_NE(panel, nullptr);
  device.ClearEvents();
  LogCatcher log;

  SendKey(panel->GetInvisibleFocusableChild(), wxEVT_KEY_DOWN, WXK_F2);
  SendKey(panel->GetInvisibleFocusableChild(), wxEVT_KEY_UP, WXK_F2);
  wxCommandEvent click(wxEVT_BUTTON, ID_QDR_MEMORY_BUTTON_FIRST + 1);
  click.SetEventObject(panel->GetMemoryButton(1));
  panel->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(WaitForDeviceEvents(device, 3));
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketPath()));
  EXPECT_EQ(client.Ask(R"({"cmd":"press","port":"COM3","button":"aux","hold_ms":700})"), R"({"ok":true})");
  EXPECT_EQ(client.Ask(R"({"cmd":"store","port":"COM3","memory":4})"), R"({"ok":true})");

  const std::vector<std::string> lines = log.Lines();
  // A key let go within the hold time is a click; on a slow machine it may be held.
  const bool held = !lines.empty() && lines[0].find("held") != std::string::npos;
  EXPECT_EQ(lines, (std::vector<std::string>{
                       held ? "COM3: pressed ant2, held, by the panel" : "COM3: pressed ant2 by the panel",
                       "COM3: recalled memory 2 by the panel",
                       "COM3: pressed aux for 700 ms by " + Me(),
                       "COM3: stored into memory 4 by " + Me(),
                   }));
}

// ---------------------------------------------------------------- without a display

class HeadlessProgramTest : public ControllerTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    ControllerTest::TearDown();
  }

  // "pomrik --headless" with the test's settings and port map, its own
  // runtime folder and no display at all.
  void Start(const std::string& runtime) {
    std::vector<std::string> environment = {"HOME=" + std::string(getenv("HOME")),
                                            "XDG_CONFIG_HOME=" + std::string(getenv("XDG_CONFIG_HOME")),
                                            "XDG_CONFIG_DIRS=" + std::string(getenv("XDG_CONFIG_DIRS")),
                                            "XDG_RUNTIME_DIR=" + runtime, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char program[] = POMRIK_PROGRAM_PATH;
    char headless[] = "--headless";
    char* argv[] = {program, headless, nullptr};
    pid = fork();
    if (pid == 0) {
      execve(program, argv, envp.data());
      _exit(127);
    }
  }

  // The program with COM5 enabled for a stack switch; the path of its
  // socket, in a runtime folder of its own unless one is given.
  std::string StartWithCom5(std::string runtime = std::string()) {
    const wxFileName file(SettingsFilePath());
    wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFile out(file.GetFullPath(), wxFile::write);
    EXPECT_TRUE(out.Write(wxString("[ports/port004]\ndevice=2\nenabled=1\n[frames/frame001]\nwidth=321\n")));
    out.Close();
    if (runtime.empty()) runtime = std::string(getenv("HOME")) + "/headless-runtime";
    wxFileName::Mkdir(runtime, 0700, wxPATH_MKDIR_FULL);
    Start(runtime);
    return runtime + "/zarvelin/pomrik.sock";
  }

  // The program serving the window's own socket, with COM5 connected.
  void StartServingTheWindowsSocket(SimulatedStackSwitch& device) {
    const std::string socket = StartWithCom5(getenv("XDG_RUNTIME_DIR"));
    ASSERT_EQ(socket, SocketPath());
    SocketClient client;
    ASSERT_TRUE(Com5IsServed(client, socket));
    device.ClearEvents();
  }

  // Connects `client` and asks until the controller on `socket` answers for
  // COM5's device; the last answer when it never does.
  static ::testing::AssertionResult Com5IsServed(SocketClient& client, const std::string& socket) {
    std::string answer;
    if (WaitFor([&] {
          if (!client.Connect(socket)) return false;
          answer = client.Ask(R"({"cmd":"status","port":"COM5"})");
          return answer.rfind(R"({"ok":true,"port":"COM5",)", 0) == 0;
        }, 15000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << answer;
  }

  // The box's first lines: who serves the socket (and, after that, the
  // service it runs in when the tests run in one).
  std::string ServedBy() const {
    return "The serial ports are served by a controller that runs already:\n" + std::string(POMRIK_PROGRAM_PATH) +
           " --headless, pid " + std::to_string(pid);
  }

  // Sends the signal; the program must end by itself within a second, with
  // status 0, its client told and its socket gone.
  void ExpectEndWithinASecond(int signal, SocketClient& client, const std::string& socket) {
    wxStopWatch ending;
    ASSERT_EQ(kill(pid, signal), 0);
    const int status = WaitForEnd(1000ms);
    ASSERT_NE(status, -1) << "still running " << ending.Time() << " ms after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(client.WaitForClose());
    EXPECT_FALSE(SocketExists(socket));
  }

  // Waits for the program to end; its exit status, -1 when it did not end in time.
  int WaitForEnd(std::chrono::milliseconds timeout) {
    int status = 0;
    if (!WaitForChildEnd(pid, test_time::Scaled(timeout), status)) return -1;
    pid = -1;
    return status;
  }

  pid_t pid = -1;
};

TEST_P(HeadlessProgramTest, ServesTheSavedPortsAndEndsCleanlyOnTheSignal) {
  const int signal = GetParam();
  SimulatedStackSwitch& device = AddStackSwitch(5, 0x0A01);
  const std::string socket = StartWithCom5();
  ASSERT_GT(pid, 0);

  SocketClient client;
  ASSERT_TRUE(Com5IsServed(client, socket));
  EXPECT_EQ(client.Ask(R"({"cmd":"recall","port":"COM5","memory":3})"), R"({"ok":true})");
  EXPECT_TRUE(WaitForDeviceEvents(device, 1));
  EXPECT_EQ(device.Events().back(), DeviceEvent(EV_RETREIVE, 2));

  // Within a second of the signal, its settings saved.
  ExpectEndWithinASecond(signal, client, socket);
  std::unique_ptr<wxFileConfig> saved = ReadSettings();
  EXPECT_EQ(saved->ReadLong("/ports/port004/serial_number", -1), 0x0A01);
  EXPECT_TRUE(saved->ReadBool("/ports/port004/enabled", false));
  EXPECT_EQ(saved->ReadLong("/frames/frame001/width", -1), 321);
}

// A window started while the program without a display serves the ports:
// asked, the user takes them over; the other controller saves its settings
// and ends, and the window starts with them.
TEST_F(HeadlessProgramTest, AWindowStartedBesideARunningControllerTakesOverWhenAsked) {
  SimulatedStackSwitch& device = AddStackSwitch(5, 0x0A01);
  ASSERT_NO_FATAL_FAILURE(StartServingTheWindowsSocket(device));
  const pid_t running = pid;
  wxTEST_DIALOG(frame = wxGetApp().CreateMainFrame(),
                ExpectMessage(TApp::MAIN_WINDOW_TITLE, ServedBy(), false, wxID_YES));
  ASSERT_NE(frame, nullptr);
  int status = 0;
  ASSERT_TRUE(WaitForChildEnd(running, test_time::Scaled(5000ms), status));
  pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Its ports are the window's now: the device answers the window's panel.
  ASSERT_TRUE(WaitUntilActive(5));
  EXPECT_EQ(Port(5)->GetSerialNumber(), 0x0A01);
  EXPECT_TRUE(wxGetApp().GetService().IsRunning());
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketPath()));
  EXPECT_EQ(client.Ask(R"({"cmd":"recall","port":"COM5","memory":1})"), R"({"ok":true})");
  EXPECT_TRUE(WaitForDeviceEvents(device, 1));
}

TEST_F(HeadlessProgramTest, AWindowStartedBesideARunningControllerLeavesItAlone) {
  SimulatedStackSwitch& device = AddStackSwitch(5, 0x0A01);
  ASSERT_NO_FATAL_FAILURE(StartServingTheWindowsSocket(device));
  TMainFrame* made = nullptr;
  wxTEST_DIALOG(made = wxGetApp().CreateMainFrame(),
                ExpectMessage(TApp::MAIN_WINDOW_TITLE, ServedBy(), false, wxID_NO));
  EXPECT_EQ(made, nullptr);
  EXPECT_FALSE(wxGetApp().GetService().IsRunning());
  // The other one still serves, and still holds the line.
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketPath()));
  EXPECT_EQ(client.Ask(R"({"cmd":"recall","port":"COM5","memory":2})"), R"({"ok":true})");
  EXPECT_TRUE(WaitForDeviceEvents(device, 1));
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessProgramTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Terminate" : "Interrupt");
                         });

TEST_F(HeadlessProgramTest, EndsWithinASecondWhileADeviceDoesNotAnswer) {
  SimulatedStackSwitch& device = AddStackSwitch(5, 0x0A01);
  device.SetSilent(true);
  const std::string socket = StartWithCom5();
  ASSERT_GT(pid, 0);
  SocketClient client;
  ASSERT_TRUE(WaitFor([&] { return client.Connect(socket); }, 15000));
  const std::string answer = client.Ask(R"({"cmd":"status","port":"COM5"})");
  EXPECT_EQ(answer.rfind(R"({"ok":false,"error":"COM5 is not connected)", 0), 0u) << answer;
  // The worker now waits for an answer to its version query, which takes
  // seconds to give up; the program does not wait for it.
  ASSERT_TRUE(WaitFor([&] { return device.CountFrames(GET_VER) >= 1; }));

  ExpectEndWithinASecond(SIGTERM, client, socket);
  EXPECT_TRUE(ReadSettings()->ReadBool("/ports/port004/enabled", false));
}
