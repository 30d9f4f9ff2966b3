// The control socket against simulated stack switch controllers: requests
// from the socket to the frames on the wire and back, the watch, many
// clients, hostile and slow clients, the socket's folder and file, and the
// controller without a display.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/filename.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Qdr_device_state.h"
#include "control_service.h"
#include "deadline.h"
#include "headless_controller.h"
#include "pomrik_engine_test_support.h"
#include "settings_store.h"
#include "simulated_stack_switch.h"
#include "socket_client.h"
#include "zarvelin_version.h"

namespace {

using namespace pomrik_test;

constexpr int PORT = 4;  // COM5

// A fresh runtime folder of the test's own.
class RuntimeFolder {
 public:
  RuntimeFolder() {
    char pattern[] = "/tmp/zarvelin-service-XXXXXX";
    if (const char* made = mkdtemp(pattern)) path = made;
  }
  ~RuntimeFolder() {
    if (!path.empty()) wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
  }
  std::string Folder() const { return path + "/zarvelin"; }
  std::string Socket() const { return Folder() + "/pomrik.sock"; }

  std::string path;
};

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char digits[3];
  for (uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    text += digits;
  }
  return text;
}

std::vector<uint8_t> Bytes(const SimStackEvent& event) {
  return {event.id, event.parameter[0], event.parameter[1], event.parameter[2], event.parameter[3]};
}

class ServiceTest : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runtime.path.empty());
    std::string why;
    ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
  }

  // A stack switch behind COM5, its port enabled and active.
  SimulatedStackSwitch& ConnectedStackSwitch() {
    device = std::make_unique<SimulatedStackSwitch>();
    EXPECT_EQ(device->LinkAsPort(PORT + 1), "");
    Port(PORT).SetDevice(PT_QDR, 0);
    Port(PORT).Enable();
    EXPECT_TRUE(TickUntil([&] { return Port(PORT).IsActive(); }));
    EXPECT_TRUE(WaitFor([&] {
      TStatus_Qdr polled;
      return QdrState().GetPolledStatus(polled);
    }));
    return *device;
  }
  TDeviceState_Qdr& QdrState() { return dynamic_cast<TDeviceState_Qdr&>(*Port(PORT).GetDeviceState()); }

  // A client connected to the service.
  std::unique_ptr<SocketClient> Client() {
    auto client = std::make_unique<SocketClient>();
    EXPECT_TRUE(client->Connect(runtime.Socket()));
    return client;
  }

  // The device's events after it has logged `count` of them.
  std::vector<std::vector<uint8_t>> DeviceEvents(size_t count) {
    EXPECT_TRUE(device->WaitForEvents(count, test_time::Scaled(5s))) << device->EventCount();
    std::vector<std::vector<uint8_t>> events;
    for (const SimStackEvent& event : device->Events()) events.push_back(Bytes(event));
    return events;
  }

  RuntimeFolder runtime;
  std::unique_ptr<SimulatedStackSwitch> device;
  // After the ports: stopped before they go.
  TControlService service{ports.GetDirectory(), ports.GetStateNotifier()};
};

using EventList = std::vector<std::vector<uint8_t>>;

TEST_F(ServiceTest, PortsAndStatusAnswerForTheDevice) {
  SimulatedStackSwitch& sim = ConnectedStackSwitch();
  SimStackStatus status;
  status.aux = 0x81;
  status.rx = 0x03;
  status.tx = 0x01;
  status.flags = SimStackStatus::PTT;
  status.led_shadow = 0x9E;
  status.mix_shadow = 0x05;
  status.out_shadow = 0x23;
  sim.SetStatus(status);
  ASSERT_TRUE(WaitFor([&] { return QdrState().GetStatus().GetStatusRx() == 0x03; }));
  ASSERT_EQ(Hex(sim.Status().Bytes()), "81000301049E0523");

  auto client = Client();
  EXPECT_EQ(client->Ask(R"({"cmd":"ports","id":1})"),
            R"({"id":1,"ok":true,"ports":[{"port":"COM5","kind":"stack switch","enabled":true,)"
            R"("connected":true,"serial":258,"version":"2.01","message":""}]})");
  // The bytes as the device sent them, and what the panel shows of them.
  EXPECT_EQ(client->Ask(R"({"cmd":"status","port":"com5"})"),
            R"({"ok":true,"port":"COM5","raw":"81000301049E0523",)"
            R"("rx":{"antennas":[1,2],"bop":false},"tx":{"antennas":[1],"bop":false},"split":true,)"
            R"("aux":[1],"ptt":true,"lights":["yellow","red","green","red","red","off","green"],)"
            R"("text":"AUX(1)    TX: 1    RX: 1+2"})");
  EXPECT_EQ(client->Ask(R"({"cmd":"status","port":"COM6"})"), R"({"ok":false,"error":"COM6 is not enabled"})");
  EXPECT_EQ(client->Ask(R"({"cmd":"status","port":"COM13"})"),
            R"({"ok":false,"error":"unknown port; the ports are COM1 to COM12"})");
}

TEST_F(ServiceTest, PressesReachTheWireAsThePanelsTapAndHold) {
  ConnectedStackSwitch();
  device->ClearEvents();
  auto client = Client();

  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"ant2","id":"tap"})"),
            R"({"id":"tap","ok":true})");
  EXPECT_EQ(DeviceEvents(2), (EventList{{15, 0x40, 0x40, 0, 0}, {15, 0, 0, 0, 0x40}}));

  // A hold: the answer comes when the button is let go, after the hold.
  const auto pressed = Clock::now();
  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"aux","hold_ms":700})"), R"({"ok":true})");
  EXPECT_GE(Clock::now() - pressed, 700ms);
  EXPECT_EQ(DeviceEvents(4), (EventList{{15, 0x40, 0x40, 0, 0},
                                         {15, 0, 0, 0, 0x40},
                                         {15, 0x02, 0x02, 0, 0},
                                         {15, 0, 0, 0x02, 0}}));

  // Shorter than 600 ms: a click again.
  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"tr","hold_ms":150})"), R"({"ok":true})");
  EXPECT_EQ(DeviceEvents(6).back(), (std::vector<uint8_t>{15, 0, 0, 0, 0x08}));
}

TEST_F(ServiceTest, RecallAndStoreSendTheMemoryEvents) {
  ConnectedStackSwitch();
  device->ClearEvents();
  auto client = Client();
  EXPECT_EQ(client->Ask(R"({"cmd":"recall","port":"COM5","memory":2})"), R"({"ok":true})");
  EXPECT_EQ(client->Ask(R"({"cmd":"store","port":"COM5","memory":4})"), R"({"ok":true})");
  EXPECT_EQ(DeviceEvents(2), (EventList{{2, 1, 0, 0, 0}, {1, 3, 0, 0, 0}}));
  // As frames on the wire: command, length, id and parameters.
  std::vector<std::vector<uint8_t>> frames;
  for (const SimFrame& frame : device->Frames())
    if (frame.command == QDR_EVENT) frames.push_back(frame.payload);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2], (std::vector<uint8_t>{2, 1, 0, 0, 0}));
  EXPECT_EQ(frames.back(), (std::vector<uint8_t>{1, 3, 0, 0, 0}));
}

TEST_F(ServiceTest, AReconnectingDeviceRefusesAndQueuesNothing) {
  ConnectedStackSwitch();
  device->SetSilent(true);
  ASSERT_TRUE(TickUntil([&] { return !QdrState().IsConnected(); }));
  auto client = Client();
  const std::string notConnected = R"({"ok":false,"error":"COM5 is not connected (Reading the status from device )";
  for (const char* request : {R"({"cmd":"status","port":"COM5"})", R"({"cmd":"press","port":"COM5","button":"ant1"})",
                              R"({"cmd":"recall","port":"COM5","memory":1})", R"({"cmd":"store","port":"COM5","memory":1})"}) {
    const std::string answer = client->Ask(request);
    EXPECT_EQ(answer.substr(0, notConnected.size()), notConnected) << request;
  }
  EXPECT_EQ(QdrState().GetWaitingEventCount(), 0u);

  // Back again: served as before.
  device->SetSilent(false);
  ASSERT_TRUE(TickUntil([&] {
    TStatus_Qdr polled;
    return QdrState().IsConnected() && QdrState().GetPolledStatus(polled);
  }));
  EXPECT_EQ(client->Ask(R"({"cmd":"recall","port":"COM5","memory":3})"), R"({"ok":true})");
}

TEST_F(ServiceTest, ErrorsKeepTheConnectionServing) {
  auto client = Client();
  ASSERT_TRUE(client->Send("not json\n{\"cmd\":\"ports\",\"id\":[1,\"x\"]}\n\n   \n{\"cmd\":\"jump\",\"id\":2}\r\n"
                           "{\"cmd\":\"\xC3\x28\"}\n{\"cmd\":\"ports\"}"));
  ::shutdown(client->Fd(), SHUT_WR);  // the last request without its line feed
  std::string line;
  std::vector<std::string> lines;
  while (client->ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"ok":false,"error":"request is not valid JSON"})",
                       R"({"id":[1,"x"],"ok":true,"ports":[]})",
                       R"({"id":2,"ok":false,"error":"unknown command; the commands are ports, status, press, recall, store and watch"})",
                       R"({"ok":false,"error":"request is not valid UTF-8"})",
                       R"({"ok":true,"ports":[]})",
                   }));
}

TEST_F(ServiceTest, WatchTellsStatusChangesAndConnections) {
  SimulatedStackSwitch& sim = ConnectedStackSwitch();
  auto watcher = Client();
  auto com6Watcher = Client();
  EXPECT_EQ(watcher->Ask(R"({"cmd":"watch","id":"w"})"), R"({"id":"w","ok":true})");
  EXPECT_EQ(com6Watcher->Ask(R"({"cmd":"watch","port":"com6"})"), R"({"ok":true})");

  SimStackStatus status = sim.Status();
  status.rx = status.tx = 0x08;
  status.led_shadow = 0x01;
  sim.SetStatus(status);
  const std::string raw = Hex(status.Bytes());
  std::string line;
  ASSERT_TRUE(watcher->ReadLine(line));
  const std::string statusEvent = R"({"event":"status","port":"COM5","raw":")" + raw + "\",";
  EXPECT_EQ(line.substr(0, statusEvent.size()), statusEvent);
  EXPECT_NE(line.find(R"("rx":{"antennas":[4],"bop":false})"), std::string::npos) << line;

  // The port's panel removed: its connection ends.
  Port(PORT).Disable();
  ASSERT_TRUE(watcher->ReadLine(line));
  const std::string disconnected = R"({"event":"disconnected","port":"COM5","kind":"stack switch",)";
  EXPECT_EQ(line.substr(0, disconnected.size()), disconnected);
  // The COM6 watcher heard of none of it, but is still served.
  EXPECT_EQ(com6Watcher->Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

TEST_F(ServiceTest, ClientsUpToTheLimitAreServedAtOnceAndOneMoreIsTurnedAway) {
  ConnectedStackSwitch();
  std::vector<std::unique_ptr<SocketClient>> clients;
  for (size_t i = 0; i < TControlService::MAX_CLIENTS; ++i) clients.push_back(Client());
  // Every client's request goes out before any answer is read.
  for (size_t i = 0; i < clients.size(); ++i)
    ASSERT_TRUE(clients[i]->Send(R"({"cmd":"status","port":"COM5","id":)" + std::to_string(i) + "}\n"));
  for (size_t i = 0; i < clients.size(); ++i) {
    std::string answer;
    ASSERT_TRUE(clients[i]->ReadLine(answer)) << i;
    const std::string expected = R"({"id":)" + std::to_string(i) + R"(,"ok":true,"port":"COM5",)";
    EXPECT_EQ(answer.substr(0, expected.size()), expected);
  }
  auto oneTooMany = Client();
  std::string refusal;
  ASSERT_TRUE(oneTooMany->ReadLine(refusal));
  EXPECT_EQ(refusal, R"({"ok":false,"error":"too many clients"})");
  EXPECT_TRUE(oneTooMany->WaitForClose());
  // Room again once one goes.
  clients.pop_back();
  auto next = Client();
  EXPECT_EQ(next->Ask(R"({"cmd":"ports","id":"next"})").substr(0, 19), R"({"id":"next","ok":t)");
}

TEST_F(ServiceTest, ALineOfTheLimitIsTakenAndOneLongerClosesTheConnection) {
  auto client = Client();
  const std::string head = R"({"cmd":"ports","id":")";
  const std::string longest = head + std::string(65536 - head.size() - 2, 'x') + R"("})";
  ASSERT_EQ(longest.size(), 65536u);
  EXPECT_EQ(client->Ask(longest).substr(0, 12), R"({"id":"xxxxx)");

  const std::string tooLong = head + std::string(65536 - head.size() - 1, 'x') + R"("})";
  ASSERT_TRUE(client->Send(tooLong + "\n" + R"({"cmd":"ports"})" + "\n"));
  std::string line;
  ASSERT_TRUE(client->ReadLine(line));
  EXPECT_EQ(line, R"({"ok":false,"error":"request line longer than 65536 bytes; the connection closes"})");
  EXPECT_TRUE(client->WaitForClose());
  // The others are served on.
  EXPECT_EQ(Client()->Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

TEST_F(ServiceTest, AClientThatDoesNotReadIsDroppedWithoutHoldingUpTheOthers) {
  ConnectedStackSwitch();
  auto slow = Client();
  ASSERT_EQ(slow->Ask(R"({"cmd":"watch"})"), R"({"ok":true})");
  // Requests whose answers it never reads: far more than the socket and the
  // service keep for it.
  std::string flood;
  for (int i = 0; i < 4000; ++i) flood += R"({"cmd":"status","port":"COM5"})" "\n";
  auto other = Client();
  ASSERT_TRUE(test_time::RunWithDeadline([&] { slow->Send(flood, 10s); }, 15s, "sending the flood"));
  // Dropped: reading now finds the end of what was sent before the drop.
  EXPECT_TRUE(slow->WaitForClose(10s));
  EXPECT_EQ(other->Ask(R"({"cmd":"ports"})").substr(0, 20), R"({"ok":true,"ports":[)");
  // The worker kept polling all along.
  const size_t polls = device->CountFrames(QDR_GET_STATUS);
  EXPECT_TRUE(WaitFor([&] { return device->CountFrames(QDR_GET_STATUS) > polls; }));
}

TEST_F(ServiceTest, StoppingClosesEveryConnectionAndRemovesTheSocket) {
  std::vector<std::unique_ptr<SocketClient>> clients;
  for (int i = 0; i < 3; ++i) clients.push_back(Client());
  EXPECT_EQ(clients[0]->Ask(R"({"cmd":"watch"})"), R"({"ok":true})");
  ASSERT_TRUE(test_time::RunWithDeadline([&] { service.Stop(); }, 2s, "stopping the service"));
  for (auto& client : clients) EXPECT_TRUE(client->WaitForClose());
  struct stat info {};
  EXPECT_NE(lstat(runtime.Socket().c_str(), &info), 0);
  SocketClient late;
  EXPECT_FALSE(late.Connect(runtime.Socket()));
}

// ---------------------------------------------------------------- the socket's place

TEST(ControlSocketPlaceTest, RefusesAFolderOthersMayEnterOrThatIsNoFolder) {
  RuntimeFolder runtime;
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService service(ports.GetDirectory(), ports.GetStateNotifier());
  std::string why;

  ASSERT_EQ(mkdir(runtime.Folder().c_str(), 0755), 0);
  ASSERT_EQ(chmod(runtime.Folder().c_str(), 0755), 0);  // whatever the umask
  EXPECT_FALSE(service.Start(runtime.Folder(), runtime.Socket(), why));
  EXPECT_EQ(why, "the folder " + runtime.Folder() + " is open to group or others (mode 0755, it must be 0700)");

  ASSERT_EQ(rmdir(runtime.Folder().c_str()), 0);
  ASSERT_EQ(symlink(runtime.path.c_str(), runtime.Folder().c_str()), 0);
  EXPECT_FALSE(service.Start(runtime.Folder(), runtime.Socket(), why));
  EXPECT_EQ(why, runtime.Folder() + " is not a folder");
  EXPECT_FALSE(service.IsRunning());

  // Made anew by the service: for the user alone.
  ASSERT_EQ(unlink(runtime.Folder().c_str()), 0);
  ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
  struct stat info {};
  ASSERT_EQ(lstat(runtime.Folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  ASSERT_EQ(lstat(runtime.Socket().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST(ControlSocketPlaceTest, ASecondServiceLeavesTheFirstOneItsSocket) {
  RuntimeFolder runtime;
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService first(ports.GetDirectory(), ports.GetStateNotifier());
  std::string why;
  ASSERT_TRUE(first.Start(runtime.Folder(), runtime.Socket(), why)) << why;

  TPomrikPortArray otherPorts(kinds);
  TControlService second(otherPorts.GetDirectory(), otherPorts.GetStateNotifier());
  EXPECT_FALSE(second.Start(runtime.Folder(), runtime.Socket(), why));
  EXPECT_EQ(why, "another copy of the program serves " + runtime.Socket());
  SocketClient client;
  ASSERT_TRUE(client.Connect(runtime.Socket()));
  EXPECT_EQ(client.Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

TEST(ControlSocketPlaceTest, AStaleSocketFileIsReplaced) {
  RuntimeFolder runtime;
  ASSERT_EQ(mkdir(runtime.Folder().c_str(), 0700), 0);
  {
    // A socket file left by a program that was killed.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", runtime.Socket().c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService service(ports.GetDirectory(), ports.GetStateNotifier());
  std::string why;
  ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
  SocketClient client;
  ASSERT_TRUE(client.Connect(runtime.Socket()));
  EXPECT_EQ(client.Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

TEST(ControlSocketPlaceTest, FollowsTheRuntimeFolderAndIsOffWithoutOne) {
  RuntimeFolder runtime;
  const std::string saved = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService service(ports.GetDirectory(), ports.GetStateNotifier());
  std::string why;

  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(service.Start(why));
  EXPECT_EQ(why, "XDG_RUNTIME_DIR is not set");
  setenv("XDG_RUNTIME_DIR", "relative/run", 1);
  EXPECT_FALSE(service.Start(why));
  EXPECT_EQ(why, "XDG_RUNTIME_DIR is not an absolute path");
  setenv("XDG_RUNTIME_DIR", (runtime.path + "/").c_str(), 1);
  EXPECT_TRUE(service.Start(why)) << why;
  EXPECT_EQ(service.SocketPath(), runtime.Socket());
  service.Stop();
  if (saved.empty())
    unsetenv("XDG_RUNTIME_DIR");
  else
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// ---------------------------------------------------------------- without a display

TEST(HeadlessControllerTest, ServesTheSavedPortsAndSavesThemAtTheEnd) {
  SimulatedStackSwitch sim;
  ASSERT_EQ(sim.LinkAsPort(PORT + 1), "");
  const TSettingsStore files(ZARVELIN_VENDOR, "pomrik");
  const wxFileName settings(files.UserFilePath());
  ASSERT_TRUE(wxFileName::Mkdir(settings.GetPath(), 0700, wxPATH_MKDIR_FULL));
  std::ofstream(files.UserFilePath().utf8_string())
      << "[ports/port004]\ndevice=2\nenabled=1\n[frames/frame001]\nwidth=321\n";
  const std::string socket = std::string(getenv("XDG_RUNTIME_DIR")) + "/zarvelin/pomrik.sock";

  {
    THeadlessController controller;
    std::string why;
    ASSERT_TRUE(controller.Start(why)) << why;
    ASSERT_TRUE(controller.GetService().IsRunning());
    SocketClient client;
    ASSERT_TRUE(client.Connect(socket));
    const auto deadline = Clock::now() + test_time::Scaled(10s);
    std::string answer;
    do {
      controller.Tick();
      answer = client.Ask(R"({"cmd":"status","port":"COM5"})");
    } while (answer.substr(0, 11) != R"({"ok":true,)" && Clock::now() < deadline);
    EXPECT_EQ(answer.substr(0, 25), R"({"ok":true,"port":"COM5",)") << answer;
    // The socket answers from the worker's state; the port itself may not have
    // taken the device's serial number yet: ending takes it before it saves.
    EXPECT_EQ(client.Ask(R"({"cmd":"press","port":"COM5","button":"bop"})"), R"({"ok":true})");
    EXPECT_TRUE(sim.WaitForEvents(2, test_time::Scaled(5s)));

    ASSERT_TRUE(test_time::RunWithDeadline([&] { controller.Finish(); }, 2s, "finishing"));
    EXPECT_TRUE(client.WaitForClose());
    struct stat info {};
    EXPECT_NE(lstat(socket.c_str(), &info), 0);
  }
  std::unique_ptr<wxFileConfig> saved = files.Open();
  EXPECT_EQ(saved->ReadLong("/ports/port004/serial_number", -1), 258);
  EXPECT_TRUE(saved->ReadBool("/ports/port004/enabled", false));
  EXPECT_FALSE(saved->ReadBool("/ports/port003/enabled", true));
  // What only the window uses is left as it was.
  EXPECT_EQ(saved->ReadLong("/frames/frame001/width", -1), 321);
}

TEST(HeadlessControllerTest, ASecondCopyStartsNothingAndLeavesTheSettingsAlone) {
  const TSettingsStore files(ZARVELIN_VENDOR, "pomrik");
  const wxFileName settings(files.UserFilePath());
  ASSERT_TRUE(wxFileName::Mkdir(settings.GetPath(), 0700, wxPATH_MKDIR_FULL));
  const std::string text = "[ports/port004]\ndevice=2\nenabled=1\n";
  std::ofstream(files.UserFilePath().utf8_string()) << text;

  THeadlessController first;
  std::string why;
  ASSERT_TRUE(first.Start(why)) << why;
  {
    THeadlessController second;
    EXPECT_FALSE(second.Start(why));
    EXPECT_NE(why.find("another copy"), std::string::npos) << why;
    EXPECT_FALSE(second.GetPorts()[4]->IsEnabled());
  }
  // The second copy neither took the first's socket nor wrote the settings.
  EXPECT_TRUE(first.GetService().IsRunning());
  std::ifstream in(files.UserFilePath().utf8_string());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  ASSERT_TRUE(test_time::RunWithDeadline([&] { first.Finish(); }, 2s, "finishing"));
}

}  // namespace
