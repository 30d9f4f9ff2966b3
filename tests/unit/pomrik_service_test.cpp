// The control socket against simulated stack switch controllers: requests
// from the socket to the frames on the wire and back, the watch, many
// clients, hostile and slow clients, the socket's folder and file, and the
// controller without a display.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/filename.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Qdr_device_state.h"
#include "control_service.h"
#include "ctl_connection.h"
#include "deadline.h"
#include "headless_controller.h"
#include "pomrik_engine_test_support.h"
#include "pomrik_settings.h"
#include "settings_store.h"
#include "simulated_stack_switch.h"
#include "socket_client.h"
#include "zarvelin_version.h"

namespace {

using namespace pomrik_test;

// A zero-based index into the ports; port names count from 1, so the device is linked with PORT +
// 1 and answers name it COM5.
constexpr int PORT = 4;  // COM5

// A fresh runtime folder of the test's own.
class RuntimeFolder {
 public:
  // mkdtemp fills in the XXXXXX in place and returns null on failure, which leaves path empty;
  // ServiceTest::SetUp asserts against that.
  RuntimeFolder() {
    char pattern[] = "/tmp/zarvelin-service-XXXXXX";
    if (const char* made = mkdtemp(pattern)) path = made;
  }
  // Removes the whole tree, including the socket folder and anything the service left; skipped
  // when no folder was made.
  ~RuntimeFolder() {
    if (!path.empty()) wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
  }
  // Only the name; the folder itself is made by the service's Start with mode 0700, as
  // ControlSocketPlaceTest checks.
  std::string Folder() const { return path + "/zarvelin"; }
  std::string Socket() const { return Folder() + "/pomrik.sock"; }

  std::string path;
};

// Two uppercase hex digits per byte, with no separators; for example, {0x81, 0x0A} gives "810A".
// The buffer holds two digits and the terminating NUL that snprintf writes.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char digits[3];
  for (uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    text += digits;
  }
  return text;
}

// Lays an event out as id followed by its four parameters, the same order as the EventList rows
// the tests expect.
std::vector<uint8_t> Bytes(const SimStackEvent& event) {
  return {event.id, event.parameter[0], event.parameter[1], event.parameter[2], event.parameter[3]};
}

// The thread that owns the ports, as the tests run it: the tasks the service
// hands in wait until the test carries them out (RunPending).
class TaskQueue : public TControllerThread {
 public:
  // Called from the service's threads; the task is only stored, so nothing the service hands in
  // runs until the test calls RunPending.
  void Post(std::function<void()> task) override {
    std::lock_guard<std::mutex> lock(mutex);
    tasks.push_back(std::move(task));
  }
  // Swaps the list out under the lock and runs the tasks after releasing it, so a task may call
  // Post without deadlocking. Tasks posted while these run wait for the next call.
  void RunPending() {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard<std::mutex> lock(mutex);
      due.swap(tasks);
    }
    for (const auto& task : due) task();
  }

 private:
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

// Builds on EngineTest's ports and its tick and wait helpers, and starts a service on a private
// socket for every test.
class ServiceTest : public EngineTest {
 protected:
  // The limits and the controller thread are set before Start. A subclass that sets its own limits
  // first sets limitsSet, so they are not overwritten here.
  void SetUp() override {
    ASSERT_FALSE(runtime.path.empty());
    // A client that stops reading is dropped soon; one idle waits long.
    if (!limitsSet) service.SetLimits({test_time::Scaled(20s), test_time::Scaled(1500ms)});
    // Requests that must run on the controller's thread are answered only after RunPending, so
    // tests that send them use AskTicking.
    service.SetControllerThread(&tasks);
    std::string why;
    ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
  }

  // Sends the request and runs the controller's thread (its tasks and its
  // timer) until the answer comes.
  std::string AskTicking(SocketClient& client, const std::string& request) {
    // The marker strings make a failed send or a timeout show up plainly in EXPECT_EQ output.
    if (!client.Send(request + "\n")) return "(not sent)";
    std::string answer;
    const auto deadline = Clock::now() + test_time::Scaled(10s);
    while (Clock::now() < deadline) {
      // Each round runs the queued tasks and the ports' timer, then waits up to 20 ms for the
      // answer, until the scaled 10 s run out.
      tasks.RunPending();
      ports.OnTimer();
      if (client.ReadLine(answer, 20ms)) return answer;
    }
    return "(no answer)";
  }

  // A stack switch behind COM5, its port enabled and active.
  SimulatedStackSwitch& ConnectedStackSwitch() {
    // LinkAsPort returns an error text, which is empty on success, so a failed link shows its
    // reason in the expectation.
    device = std::make_unique<SimulatedStackSwitch>();
    EXPECT_EQ(device->LinkAsPort(PORT + 1), "");
    Port(PORT).SetDevice(PT_QDR, 0);
    Port(PORT).Enable();
    // Active is not enough: status requests need at least one polled status, so the helper also
    // waits for that.
    EXPECT_TRUE(TickUntil([&] { return Port(PORT).IsActive(); }));
    EXPECT_TRUE(WaitFor([&] {
      TStatus_Qdr polled;
      return QdrState().GetPolledStatus(polled);
    }));
    return *device;
  }
  // A reference dynamic_cast throws std::bad_cast if the port's device state is of another type,
  // so the test fails loudly instead of misreading memory.
  TDeviceState_Qdr& QdrState() { return dynamic_cast<TDeviceState_Qdr&>(*Port(PORT).GetDeviceState()); }

  // A client connected to the service.
  std::unique_ptr<SocketClient> Client() {
    // A failed connect is recorded as a test failure, but the client is still returned, so later
    // calls fail in their own expectations.
    auto client = std::make_unique<SocketClient>();
    EXPECT_TRUE(client->Connect(runtime.Socket()));
    return client;
  }

  // The device's events after it has logged `count` of them.
  std::vector<std::vector<uint8_t>> DeviceEvents(size_t count) {
    // Waits until at least count events are logged, showing the count on timeout, then returns
    // every logged event, which may be more than count.
    EXPECT_TRUE(device->WaitForEvents(count, test_time::Scaled(5s))) << device->EventCount();
    std::vector<std::vector<uint8_t>> events;
    for (const SimStackEvent& event : device->Events()) events.push_back(Bytes(event));
    return events;
  }

  RuntimeFolder runtime;
  std::unique_ptr<SimulatedStackSwitch> device;
  // Set by a subclass before ServiceTest::SetUp runs, to keep the limits it chose.
  bool limitsSet = false;
  // Declared before service, so it outlives the service that posts into it.
  TaskQueue tasks;
  // After the ports: stopped before they go.
  TControlService service{ports};
};

using EventList = std::vector<std::vector<uint8_t>>;

// The status is set on the device, and the test waits until the polled state shows the new rx
// value, so the answers below see it.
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
  // The device's raw status bytes; the "raw" member of the status answer must repeat them
  // unchanged.
  ASSERT_EQ(Hex(sim.Status().Bytes()), "81000301049E0523");

  auto client = Client();
  // The list holds only COM5, the one enabled port. The serial and version come from the simulated
  // device.
  EXPECT_EQ(client->Ask(R"({"cmd":"ports","id":1})"),
            R"({"id":1,"ok":true,"ports":[{"port":"COM5","kind":"stack switch","enabled":true,)"
            R"("connected":true,"serial":258,"version":"2.01","message":""}]})");
  // The bytes as the device sent them, and what the panel shows of them.
  EXPECT_EQ(client->Ask(R"({"cmd":"status","port":"com5"})"),
            R"({"ok":true,"port":"COM5","raw":"81000301049E0523",)"
            R"("rx":{"antennas":[1,2],"bop":false},"tx":{"antennas":[1],"bop":false},"split":true,)"
            R"("aux":[1],"ptt":true,"lights":["yellow","red","green","red","red","off","green"],)"
            R"("text":"AUX(1)    TX: 1    RX: 1+2"})");
  // COM6 is a known port that is not enabled; COM13 is outside COM1 to COM12. The two get
  // different reasons.
  EXPECT_EQ(client->Ask(R"({"cmd":"status","port":"COM6"})"), R"({"ok":false,"error":"COM6 is not enabled"})");
  EXPECT_EQ(client->Ask(R"({"cmd":"status","port":"COM13"})"),
            R"({"ok":false,"error":"unknown port; the ports are COM1 to COM12"})");
}

// A tap gives two events: a press, then a release with the bit in the last parameter.
TEST_F(ServiceTest, PressesReachTheWireAsThePanelsTapAndHold) {
  ConnectedStackSwitch();
  device->ClearEvents();
  auto client = Client();

  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"ant2","id":"tap"})"),
            R"({"id":"tap","ok":true})");
  // Both events of the "ant2" tap, the press with 0x40 set twice and the release with it in the
  // last parameter.
  EXPECT_EQ(DeviceEvents(2), (EventList{{15, 0x40, 0x40, 0, 0}, {15, 0, 0, 0, 0x40}}));

  // A hold: the answer comes when the button is let go, after the hold.
  const auto pressed = Clock::now();
  // Ask returns only when the answer line arrives, so its time measures the hold.
  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"aux","hold_ms":700})"), R"({"ok":true})");
  EXPECT_GE(Clock::now() - pressed, 700ms);
  // The 700 ms hold's release carries the bit in parameter 2, where the tap's release used
  // parameter 3.
  EXPECT_EQ(DeviceEvents(4), (EventList{{15, 0x40, 0x40, 0, 0},
                                         {15, 0, 0, 0, 0x40},
                                         {15, 0x02, 0x02, 0, 0},
                                         {15, 0, 0, 0x02, 0}}));

  // Shorter than 600 ms: a click again.
  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"tr","hold_ms":150})"), R"({"ok":true})");
  // The 150 ms hold's release has the tap's layout, with the bit in the last parameter.
  EXPECT_EQ(DeviceEvents(6).back(), (std::vector<uint8_t>{15, 0, 0, 0, 0x08}));
}

TEST_F(ServiceTest, RecallAndStoreSendTheMemoryEvents) {
  ConnectedStackSwitch();
  device->ClearEvents();
  auto client = Client();
  // Memory n is sent with n - 1 as its first parameter: recall of 2 gives event 2 with 1, and
  // store of 4 gives event 1 with 3.
  EXPECT_EQ(client->Ask(R"({"cmd":"recall","port":"COM5","memory":2})"), R"({"ok":true})");
  EXPECT_EQ(client->Ask(R"({"cmd":"store","port":"COM5","memory":4})"), R"({"ok":true})");
  EXPECT_EQ(DeviceEvents(2), (EventList{{2, 1, 0, 0, 0}, {1, 3, 0, 0, 0}}));
  // As frames on the wire: command, length, id and parameters.
  std::vector<std::vector<uint8_t>> frames;
  // Only QDR_EVENT frames are kept; their payload must equal the event bytes.
  for (const SimFrame& frame : device->Frames())
    if (frame.command == QDR_EVENT) frames.push_back(frame.payload);
  // Only the last two event frames are compared, so any earlier frames in the log do not matter.
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2], (std::vector<uint8_t>{2, 1, 0, 0, 0}));
  EXPECT_EQ(frames.back(), (std::vector<uint8_t>{1, 3, 0, 0, 0}));
}

// A silent device makes the port lose its connection. Every device command must then be refused at
// once and none left queued, and it is served again once the device answers.
TEST_F(ServiceTest, AReconnectingDeviceRefusesAndQueuesNothing) {
  ConnectedStackSwitch();
  device->SetSilent(true);
  ASSERT_TRUE(TickUntil([&] { return !QdrState().IsConnected(); }));
  auto client = Client();
  // Only this prefix is fixed; the rest of the message is not checked.
  const std::string notConnected = R"({"ok":false,"error":"COM5 is not connected (Reading the status from device )";
  for (const char* request : {R"({"cmd":"status","port":"COM5"})", R"({"cmd":"press","port":"COM5","button":"ant1"})",
                              R"({"cmd":"recall","port":"COM5","memory":1})", R"({"cmd":"store","port":"COM5","memory":1})"}) {
    const std::string answer = client->Ask(request);
    EXPECT_EQ(answer.substr(0, notConnected.size()), notConnected) << request;
  }
  // The refused press, recall and store must not be waiting to reach the device once it answers
  // again.
  EXPECT_EQ(QdrState().GetWaitingEventCount(), 0u);

  // Back again: served as before.
  device->SetSilent(false);
  // Served again only once the worker is connected and has a polled status.
  ASSERT_TRUE(TickUntil([&] {
    TStatus_Qdr polled;
    return QdrState().IsConnected() && QdrState().GetPolledStatus(polled);
  }));
  EXPECT_EQ(client->Ask(R"({"cmd":"recall","port":"COM5","memory":3})"), R"({"ok":true})");
}

// One write holds seven lines. An empty line and a line of spaces get no answer, a CRLF line is
// answered, and the connection answers each of the others in order, errors included.
TEST_F(ServiceTest, ErrorsKeepTheConnectionServing) {
  auto client = Client();
  // The last request has no line feed; it is answered only after the shutdown shows the stream has
  // ended.
  ASSERT_TRUE(client->Send("not json\n{\"cmd\":\"ports\",\"id\":[1,\"x\"]}\n\n   \n{\"cmd\":\"jump\",\"id\":2}\r\n"
                           "{\"cmd\":\"\xC3\x28\"}\n{\"cmd\":\"ports\"}"));
  ::shutdown(client->Fd(), SHUT_WR);  // the last request without its line feed
  std::string line;
  std::vector<std::string> lines;
  while (client->ReadLine(line)) lines.push_back(line);
  // Five answers for seven lines; the "ports" lists are empty because no port is enabled in this
  // test.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"ok":false,"error":"request is not valid JSON"})",
                       R"({"id":[1,"x"],"ok":true,"ports":[]})",
                       R"({"id":2,"ok":false,"error":"unknown command; the commands are ports, status, press, recall, store, watch, devices, assign, unassign, enable and disable"})",
                       R"({"ok":false,"error":"request is not valid UTF-8"})",
                       R"({"ok":true,"ports":[]})",
                   }));
}

// One watcher hears every port and one only COM6; "com6" shows that the watch's port name is
// matched without regard to case.
TEST_F(ServiceTest, WatchTellsStatusChangesAndConnections) {
  SimulatedStackSwitch& sim = ConnectedStackSwitch();
  auto watcher = Client();
  auto com6Watcher = Client();
  EXPECT_EQ(watcher->Ask(R"({"cmd":"watch","id":"w"})"), R"({"id":"w","ok":true})");
  EXPECT_EQ(com6Watcher->Ask(R"({"cmd":"watch","port":"com6"})"), R"({"ok":true})");
  // Having said all it will say, a watcher still reads.
  ::shutdown(watcher->Fd(), SHUT_WR);

  // Changes rx and tx on the device so that a status event must follow; the event's raw member
  // must match these bytes.
  SimStackStatus status = sim.Status();
  status.rx = status.tx = 0x08;
  status.led_shadow = 0x01;
  sim.SetStatus(status);
  const std::string raw = Hex(status.Bytes());
  std::string line;
  ASSERT_TRUE(watcher->ReadLine(line));
  const std::string statusEvent = R"({"event":"status","port":"COM5","raw":")" + raw + "\",";
  EXPECT_EQ(line.substr(0, statusEvent.size()), statusEvent);
  // With rx set to 0x08, the event is expected to show antenna 4 alone.
  EXPECT_NE(line.find(R"("rx":{"antennas":[4],"bop":false})"), std::string::npos) << line;

  // The port's panel removed: its connection ends.
  Port(PORT).Disable();
  ASSERT_TRUE(watcher->ReadLine(line));
  const std::string disconnected = R"({"event":"disconnected","port":"COM5","kind":"stack switch",)";
  EXPECT_EQ(line.substr(0, disconnected.size()), disconnected);
  // The COM6 watcher heard of none of it, but is still served.
  EXPECT_EQ(com6Watcher->Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

// Fills every place, has all of them ask at once, and shows that one more client is refused while
// they are all busy and accepted again once a place frees.
TEST_F(ServiceTest, ClientsUpToTheLimitAreServedAtOnceAndOneMoreIsTurnedAway) {
  ConnectedStackSwitch();
  std::vector<std::unique_ptr<SocketClient>> clients;
  for (size_t i = 0; i < TControlService::MAX_CLIENTS; ++i) clients.push_back(Client());
  // Every client's request goes out before any answer is read.
  for (size_t i = 0; i < clients.size(); ++i)
    ASSERT_TRUE(clients[i]->Send(R"({"cmd":"status","port":"COM5","id":)" + std::to_string(i) + "}\n"));
  // Each client must get its own id back, so answers are not crossed between connections.
  for (size_t i = 0; i < clients.size(); ++i) {
    std::string answer;
    ASSERT_TRUE(clients[i]->ReadLine(answer)) << i;
    const std::string expected = R"({"id":)" + std::to_string(i) + R"(,"ok":true,"port":"COM5",)";
    EXPECT_EQ(answer.substr(0, expected.size()), expected);
  }
  // Watching, none of them is idle: none gives way to a newcomer.
  for (auto& client : clients) ASSERT_EQ(client->Ask(R"({"cmd":"watch","port":"COM8"})"), R"({"ok":true})");
  // The refusal comes without any request from the newcomer, and then its connection closes.
  auto oneTooMany = Client();
  std::string refusal;
  ASSERT_TRUE(oneTooMany->ReadLine(refusal));
  EXPECT_EQ(refusal, R"({"ok":false,"error":"too many clients"})");
  EXPECT_TRUE(oneTooMany->WaitForClose());
  // Room again once one goes.
  clients.pop_back();
  // The place freed by destroying the last client is taken by this one; the 19-character prefix is
  // enough to show it was served.
  auto next = Client();
  EXPECT_EQ(next->Ask(R"({"cmd":"ports","id":"next"})").substr(0, 19), R"({"id":"next","ok":t)");
}

// The limit is 65536 bytes per line, not counting the line feed.
TEST_F(ServiceTest, ALineOfTheLimitIsTakenAndOneLongerClosesTheConnection) {
  auto client = Client();
  const std::string head = R"({"cmd":"ports","id":")";
  // The head is 21 characters, so 65513 x's and the closing two characters make exactly 65536
  // bytes.
  const std::string longest = head + std::string(65536 - head.size() - 2, 'x') + R"("})";
  ASSERT_EQ(longest.size(), 65536u);
  EXPECT_EQ(client->Ask(longest).substr(0, 12), R"({"id":"xxxxx)");

  // One byte more: 65537. The "ports" request sent after it in the same write is never answered,
  // because the connection closes.
  const std::string tooLong = head + std::string(65536 - head.size() - 1, 'x') + R"("})";
  ASSERT_TRUE(client->Send(tooLong + "\n" + R"({"cmd":"ports"})" + "\n"));
  std::string line;
  ASSERT_TRUE(client->ReadLine(line));
  EXPECT_EQ(line, R"({"ok":false,"error":"request line longer than 65536 bytes; the connection closes"})");
  EXPECT_TRUE(client->WaitForClose());
  // The others are served on.
  EXPECT_EQ(Client()->Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

// A watcher that never reads its answers is cut off, while another client is still served and the
// worker keeps polling the device.
TEST_F(ServiceTest, AClientThatDoesNotReadIsDroppedWithoutHoldingUpTheOthers) {
  ConnectedStackSwitch();
  auto slow = Client();
  ASSERT_EQ(slow->Ask(R"({"cmd":"watch"})"), R"({"ok":true})");
  // Requests whose answers it never reads: far more than the socket and the
  // service keep for it.
  std::string flood;
  // Each line is 31 bytes with its line feed, so the flood is 124,000 bytes.
  for (int i = 0; i < 4000; ++i) flood += R"({"cmd":"status","port":"COM5"})" "\n";
  auto other = Client();
  // Send may never finish, since the peer stops reading; it is bounded by its own 10 s and the 15
  // s deadline.
  ASSERT_TRUE(test_time::RunWithDeadline([&] { slow->Send(flood, 10s); }, 15s, "sending the flood"));
  // Held back, then dropped once it has read nothing for a while.
  EXPECT_TRUE(slow->WaitForHangUp(10s));
  EXPECT_EQ(other->Ask(R"({"cmd":"ports"})").substr(0, 20), R"({"ok":true,"ports":[)");
  // The worker kept polling all along.
  const size_t polls = device->CountFrames(QDR_GET_STATUS);
  EXPECT_TRUE(WaitFor([&] { return device->CountFrames(QDR_GET_STATUS) > polls; }));
}

// Stop must return within 2 s and close every client, including a watcher. The socket file is then
// gone, and a new connect fails.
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

// ---------------------------------------------------------------- ports from the socket

// What the controller writes of every action, and its settings file.
class PortChangeTest : public ServiceTest {
 protected:
  // The sink is installed before the service starts, so no log line is missed; lines may come from
  // other threads, hence the lock.
  void SetUp() override {
    ports.GetActionLog().SetSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(logMutex);
      logLines.push_back(line);
    });
    ServiceTest::SetUp();
  }
  // The sink captures this, so it is removed before the fixture goes.
  void TearDown() override { ports.GetActionLog().SetSink(nullptr); }

  // Returns a copy taken under the lock, so the caller can compare it while the log keeps growing.
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> lock(logMutex);
    return logLines;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> lock(logMutex);
    logLines.clear();
  }

  // The settings file as it is on disk now, read whole.
  static std::unique_ptr<wxFileConfig> Settings() { return TSettingsStore(ZARVELIN_VENDOR, "pomrik").Open(); }
  static std::string SettingsText() {
    std::ifstream in(TSettingsStore(ZARVELIN_VENDOR, "pomrik").UserFilePath().utf8_string());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The port map entry for COM n, under XDG_CONFIG_HOME, which the test environment must set.
  static std::string EntryPath(int com) {
    return std::string(getenv("XDG_CONFIG_HOME")) + "/Zarvelin/ports/COM" + std::to_string(com);
  }

  // How this test's connections name their client.
  static std::string Me() {
    const passwd* user = getpwuid(getuid());
    return std::string(program_invocation_short_name).substr(0, 15) + " (pid " + std::to_string(getpid()) + ", user " +
           (user ? user->pw_name : "?") + ")";
  }
  // The same process id, user and program, as the "origin" object that watch events carry.
  static std::string MyOrigin() {
    const passwd* user = getpwuid(getuid());
    return R"("origin":{"by":"client","pid":)" + std::to_string(getpid()) + R"(,"uid":)" + std::to_string(getuid()) +
           R"(,"user":")" + (user ? user->pw_name : "?") + R"(","program":")" +
           std::string(program_invocation_short_name).substr(0, 15) + R"("})";
  }

 private:
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

// Assigns, enables, uses, disables and unassigns COM5 using only socket requests, then checks that
// the watcher and the log each tell of every step, in order.
TEST_F(PortChangeTest, AStationIsSetUpFromTheSocketAlone) {
  SimulatedStackSwitch sim;
  ASSERT_EQ(sim.SetupError(), "");
  auto client = Client();
  auto watcher = Client();
  ASSERT_EQ(watcher->Ask(R"({"cmd":"watch","port":"COM5"})"), R"({"ok":true})");

  // Nothing assigned yet: COM5 leads nowhere of the user's choosing.
  const std::string devices = client->Ask(R"({"cmd":"devices"})");
  // Before any assign, COM5 has no entry in the port map.
  EXPECT_NE(devices.find(R"({"port":"COM5","entry":"none","target":null,"leads_to":"nothing assigned"})"),
            std::string::npos)
      << devices;

  // Assign runs on the controller's thread, hence AskTicking; it writes a symlink to the device,
  // but the port is not enabled by it.
  EXPECT_EQ(AskTicking(*client, R"({"cmd":"assign","port":"COM5","path":")" + sim.SlavePath() + R"(","id":1})"),
            R"({"id":1,"ok":true})");
  EXPECT_EQ(std::filesystem::read_symlink(EntryPath(5)).string(), sim.SlavePath());
  EXPECT_FALSE(Port(PORT).IsEnabled());
  const std::string assigned = client->Ask(R"({"cmd":"devices"})");
  // "leads_to" drops the first five characters of the path, so "/dev/pts/3" would show as "pts/3".
  EXPECT_NE(assigned.find(R"({"port":"COM5","entry":"link","target":")" + sim.SlavePath() + R"(","leads_to":")" +
                          sim.SlavePath().substr(5) + R"("})"),
            std::string::npos)
      << assigned;

  EXPECT_EQ(AskTicking(*client, R"({"cmd":"enable","port":"COM5"})"), R"({"ok":true})");
  ASSERT_TRUE(Port(PORT).IsEnabled());
  EXPECT_EQ(Port(PORT).GetDevice(), PT_QDR);
  // Saved at once, whole.
  std::unique_ptr<wxFileConfig> saved = Settings();
  EXPECT_TRUE(saved->ReadBool("/ports/port004/enabled", false));
  EXPECT_EQ(saved->ReadLong("/ports/port004/device", -1), PT_QDR);
  // Read with the opposite default, so port003 must be written as disabled, and port011 with
  // device 0; enabling one port saves every port.
  EXPECT_FALSE(saved->ReadBool("/ports/port003/enabled", true));
  EXPECT_EQ(saved->ReadLong("/ports/port011/device", -1), 0);

  std::string status;
  // Ticks, runs the queued tasks and asks again until the worker has connected and polled, within
  // 10 s.
  ASSERT_TRUE(TickUntil([&] {
    tasks.RunPending();
    status = client->Ask(R"({"cmd":"status","port":"COM5"})");
    return status.rfind(R"({"ok":true,"port":"COM5",)", 0) == 0;
  }, 10s)) << status;
  sim.ClearEvents();
  EXPECT_EQ(client->Ask(R"({"cmd":"press","port":"COM5","button":"ant3"})"), R"({"ok":true})");
  ASSERT_TRUE(sim.WaitForEvents(2, test_time::Scaled(5s)));
  // The "ant3" press reaches the device as bit 0x20.
  EXPECT_EQ(Bytes(sim.Events()[0]), (std::vector<uint8_t>{15, 0x20, 0x20, 0, 0}));

  EXPECT_EQ(AskTicking(*client, R"({"cmd":"disable","port":"COM5"})"), R"({"ok":true})");
  // Disable also ends the port's worker; no comm thread is left.
  EXPECT_FALSE(Port(PORT).IsEnabled());
  EXPECT_EQ(Port(PORT).GetCommThread(), nullptr);
  saved = Settings();
  EXPECT_FALSE(saved->ReadBool("/ports/port004/enabled", true));
  // The device it found stays recorded, as after "Remove device panel".
  EXPECT_EQ(saved->ReadLong("/ports/port004/serial_number", -1), 258);

  EXPECT_EQ(AskTicking(*client, R"({"cmd":"unassign","port":"com5"})"), R"({"ok":true})");
  struct stat info {};
  // Unassign removes the entry itself, so lstat fails.
  EXPECT_NE(lstat(EntryPath(5).c_str(), &info), 0);

  // The watcher heard every change, with who made it, and the connection.
  std::vector<std::string> events;
  std::string line;
  // Reads until seven non-status events have come or reading fails. Status events are skipped
  // because how many arrive depends on polling.
  while (events.size() < 7 && watcher->ReadLine(line)) {
    const std::string name = TJson::parse(line)["event"].get<std::string>();
    if (name != "status") events.push_back(line);
  }
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0], R"({"event":"assigned","port":"COM5","path":")" + sim.SlavePath() + "\"," + MyOrigin() + "}");
  EXPECT_EQ(events[1], R"({"event":"enabled","port":"COM5","kind":"stack switch",)" + MyOrigin() + "}");
  EXPECT_EQ(events[2].rfind(R"({"event":"connected","port":"COM5",)", 0), 0u) << events[2];
  EXPECT_EQ(events[3], R"({"event":"pressed","port":"COM5","button":"ant3",)" + MyOrigin() + "}");
  EXPECT_EQ(events[4].rfind(R"({"event":"disconnected","port":"COM5",)", 0), 0u) << events[4];
  EXPECT_EQ(events[5], R"({"event":"disabled","port":"COM5",)" + MyOrigin() + "}");
  EXPECT_EQ(events[6], R"({"event":"unassigned","port":"COM5",)" + MyOrigin() + "}");

  // And the log said the same, one line each.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "COM5: assigned to " + sim.SlavePath() + " by " + Me(),
                       "COM5: enabled (Quadrix) by " + Me(),
                       "COM5: connected: Quadrix, serial 258, on " + sim.SlavePath(),
                       "COM5: pressed ant3 by " + Me(),
                       "COM5: disconnected",
                       "COM5: disabled by " + Me(),
                       "COM5: unassigned by " + Me(),
                   }));
}

// Each wrong request gets one error line, changes nothing, and the
// connection goes on to the next request.
TEST_F(PortChangeTest, EveryWrongRequestIsRefusedWithOneLine) {
  // Sets up COM7's entry as a plain file, COM6's as a link to nothing, and COM6 enabled with no
  // device, so that every refusal below has something to run into.
  SimulatedStackSwitch sim;
  ASSERT_EQ(sim.SetupError(), "");
  std::filesystem::create_directories(std::filesystem::path(EntryPath(7)).parent_path());
  std::ofstream(EntryPath(7)) << "the user's own notes\n";
  // COM6 leads nowhere: its worker opens no serial device of the machine.
  std::filesystem::create_symlink(runtime.path + "/no-device", EntryPath(6));
  const std::string file = runtime.path + "/plain-file";
  std::ofstream(file) << "no device\n";
  auto client = Client();
  // COM6 is enabled with kind "none"; this is the only change that the log must show below.
  ASSERT_EQ(AskTicking(*client, R"({"cmd":"enable","port":"COM6","kind":"none"})"), R"({"ok":true})");
  const std::string ownFile = EntryPath(7) + " is not a link but a file of its own; ";

  // Each request is sent in turn on the same connection; each must get exactly its answer, and
  // none may change anything.
  const struct {
    std::string request;
    std::string answer;
  } cases[] = {
      {R"({"cmd":"enable","port":"COM13"})", R"({"ok":false,"error":"unknown port; the ports are COM1 to COM12"})"},
      {R"({"cmd":"assign","port":"COM0","path":"/dev/null"})",
       R"({"ok":false,"error":"unknown port; the ports are COM1 to COM12"})"},
      {R"({"cmd":"enable","port":"COM3","kind":"rotator","id":2})",
       R"({"id":2,"ok":false,"error":"unknown kind; the kinds are stack switch and none"})"},
      {R"({"cmd":"enable","port":"COM6"})", R"({"ok":false,"error":"COM6 is enabled already"})"},
      {R"({"cmd":"disable","port":"COM4"})", R"({"ok":false,"error":"COM4 is not enabled"})"},
      {R"({"cmd":"assign","port":"COM3","path":"/dev/null"})",
       R"({"ok":false,"error":"/dev/null is a character device but not a serial line."})"},
      {R"({"cmd":"assign","port":"COM3","path":")" + file + R"("})",
       R"({"ok":false,"error":")" + file + R"( is not a character device."})"},
      {R"({"cmd":"assign","port":"COM3","path":"/dev/no-such-tty"})",
       R"({"ok":false,"error":"There is no device at /dev/no-such-tty."})"},
      {R"({"cmd":"assign","port":"COM3","path":"ttyUSB0"})", R"({"ok":false,"error":"ttyUSB0 is not a device path."})"},
      {R"({"cmd":"assign","port":"COM7","path":")" + sim.SlavePath() + R"("})",
       R"({"ok":false,"error":")" + ownFile + R"(it is replaced only by force"})"},
      {R"({"cmd":"unassign","port":"COM7"})", R"({"ok":false,"error":")" + ownFile + R"(it is removed only by force"})"},
      {R"({"cmd":"unassign","port":"COM3"})", R"({"ok":false,"error":"COM3 has no entry in the port map"})"},
      {R"({"cmd":"assign","port":"COM3","path":")" + sim.SlavePath() + R"(","force":"yes"})",
       R"({"ok":false,"error":"field \"force\" must be true or false"})"},
  };
  // AskTicking runs the controller's tasks for each, since some refusals come from the controller,
  // not the parser.
  for (const auto& c : cases) EXPECT_EQ(AskTicking(*client, c.request), c.answer) << c.request;
  // Nothing changed meanwhile.
  EXPECT_TRUE(Port(5).IsEnabled());
  EXPECT_EQ(Port(5).GetDevice(), PT_NONE);
  for (int n : {2, 3, 11}) EXPECT_FALSE(Port(n).IsEnabled()) << n;
  std::ifstream own(EntryPath(7));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(own), {}), "the user's own notes\n");
  struct stat info {};
  // The refused assigns must not have made an entry for COM3.
  EXPECT_NE(lstat(EntryPath(3).c_str(), &info), 0);
  // The refusals write nothing to the log; only the one enable does.
  EXPECT_EQ(Log(), (std::vector<std::string>{"COM6: enabled (No device) by " + Me()}));

  // Forced, the user's file gives way; the same connection is still served.
  EXPECT_EQ(AskTicking(*client, R"({"cmd":"assign","port":"COM7","path":")" + sim.SlavePath() + R"(","force":true})"),
            R"({"ok":true})");
  EXPECT_EQ(std::filesystem::read_symlink(EntryPath(7)).string(), sim.SlavePath());
}

// A disable while a client holds a button and the worker talks to the
// device: the button is let go on the device, the holder told, the worker
// gone when the answer comes, and no setting lost.
TEST_F(PortChangeTest, ADisableDuringAHoldEndsTheWorkerAndKeepsTheSettings) {
  // Writes a settings file with another port, a frame and device options before the ports load it,
  // so the saves caused by the disable can be checked for keeping them.
  const TSettingsStore files(ZARVELIN_VENDOR, "pomrik");
  ASSERT_TRUE(wxFileName::Mkdir(wxFileName(files.UserFilePath()).GetPath(), 0700, wxPATH_MKDIR_FULL));
  std::ofstream(files.UserFilePath().utf8_string())
      << "[ports/port002]\ndevice=2\nserial_number=513\n[frames/frame001]\nwidth=321\n"
         "[devices/Qdr/0102]\nhideHeader=1\nuseButtonLabels=0\n";
  // As the controller starts: the ports take what the settings recorded.
  TPomrikSettings::LoadPorts(*files.Open(), ports);
  SimulatedStackSwitch& sim = ConnectedStackSwitch();
  sim.ClearEvents();
  auto holder = Client();
  auto other = Client();
  // A 5000 ms hold from one client; the test waits only for the press to reach the device.
  ASSERT_TRUE(holder->Send(R"({"cmd":"press","port":"COM5","button":"bop","hold_ms":5000,"id":"h"})" "\n"));
  ASSERT_TRUE(sim.WaitForEvents(1, test_time::Scaled(5s)));

  // The disable comes from another client while the hold runs; by its answer the worker must be
  // gone.
  EXPECT_EQ(AskTicking(*other, R"({"cmd":"disable","port":"COM5"})"), R"({"ok":true})");
  EXPECT_EQ(Port(PORT).GetCommThread(), nullptr);
  std::string line;
  ASSERT_TRUE(holder->ReadLine(line));
  EXPECT_EQ(line, R"({"id":"h","ok":false,"error":"COM5 was disconnected during the press"})");
  const EventList events = DeviceEvents(2);
  ASSERT_EQ(events.size(), 2u);
  // Parameters 3 and 4 are ORed, so the release passes whichever of the two layouts carries the
  // bit.
  EXPECT_EQ(events[1][3] | events[1][4], 0x04) << "the release of BOP";
  // The line is closed: nothing more reaches the device.
  const size_t frames = sim.FrameCount();
  // WaitFor must time out: for the full 300 ms, not one more frame reaches the device.
  EXPECT_FALSE(WaitFor([&] { return sim.FrameCount() > frames; }, 300ms));

  std::unique_ptr<wxFileConfig> saved = Settings();
  EXPECT_FALSE(saved->ReadBool("/ports/port004/enabled", true));
  // The disabled port keeps the serial it found; the other port, the frame and the device options
  // must survive the save unchanged.
  EXPECT_EQ(saved->ReadLong("/ports/port004/serial_number", -1), 258);
  EXPECT_EQ(saved->ReadLong("/ports/port002/serial_number", -1), 513);
  EXPECT_EQ(saved->ReadLong("/frames/frame001/width", -1), 321);
  EXPECT_EQ(saved->ReadLong("/devices/Qdr/0102/useButtonLabels", -1), 0);
  EXPECT_TRUE(saved->ReadBool("/devices/Qdr/0102/hideHeader", false));
}

// ---------------------------------------------------------------- under abuse

// Runs pomrikctl with `arguments`; its exit status and what it wrote on its
// standard error.
struct CtlRun {
  // Stays -1 when the program could not be started or did not exit normally.
  int status = -1;
  std::string errors;
};

// Runs the program at POMRIKCTL_PROGRAM_PATH with its standard error on a pipe and its standard
// output on /dev/null, collects the error text until the pipe closes, then takes the exit status.
CtlRun RunCtl(const std::vector<std::string>& arguments) {
  CtlRun run;
  int pipeFds[2];
  // O_CLOEXEC keeps both pipe ends out of the child; dup2 gives the copy on STDERR_FILENO without
  // that flag, so it survives the exec.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // posix_spawn takes char* arguments but does not change them, so the const casts hold; the list
  // ends with the null that argv needs.
  std::vector<char*> argv{const_cast<char*>(POMRIKCTL_PROGRAM_PATH)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, POMRIKCTL_PROGRAM_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading, or read would never see end of file
  // after the child exits.
  close(pipeFds[1]);
  if (spawned == 0) {
    char chunk[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0) run.errors.append(chunk, static_cast<size_t>(n));
    int status = 0;
    // Reading everything before waitpid keeps a child with a full pipe from blocking forever.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  close(pipeFds[0]);
  return run;
}

// A listening socket that is not the controller: it answers as told, or never.
class FakeController {
 public:
  // `backlog` connections wait unaccepted at most.
  FakeController(const std::string& path, int backlog) : path(path) {
    // ok is false if any step fails; backlog goes to listen and bounds how many connections may
    // wait unaccepted.
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ok = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
         listen(fd, backlog) == 0;
  }
  // Joins the answering thread before closing the socket it uses, then removes the socket file.
  ~FakeController() {
    if (answering.joinable()) answering.join();
    if (fd >= 0) close(fd);
    unlink(path.c_str());
  }
  // Takes one connection, reads its request line and sends `answer`.
  void AnswerOnce(std::string answer) {
    // Call at most once per object: assigning a new thread while the last is still joinable ends
    // the program. The thread serves one connection and returns.
    answering = std::thread([this, answer = std::move(answer)] {
      const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      char byte;
      // Reads one byte at a time until the line feed, so nothing of the answer's timing depends on
      // how the request was split.
      while (recv(client, &byte, 1, 0) == 1 && byte != '\n') {
      }
      size_t done = 0;
      while (done < answer.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t n = send(client, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      // Until pomrikctl has read it all and gone.
      while (recv(client, &byte, 1, 0) > 0) {
      }
      close(client);
    });
  }

  bool ok = false;

 private:
  std::string path;
  int fd = -1;
  std::thread answering;
};

// What pomrikctl says when no controller is at the path.
TEST(CtlConnectionTest, SaysWhatIsAtThePath) {
  // Three paths that no controller answers at: none at all, a socket file left without a listener,
  // and a plain file. Each must get its own reason.
  RuntimeFolder runtime;
  const std::string nothing = runtime.path + "/none.sock";
  const std::string file = runtime.path + "/file";
  const std::string stale = runtime.path + "/stale.sock";
  std::ofstream(file) << "not a socket\n";
  {
    // A socket file whose listener is gone.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", stale.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {nothing, "no controller is running (nothing answers at " + nothing + ")"},
      {stale, "no controller is running (nothing answers at " + stale + ")"},
      {file, file + " is not a socket"},
  };
  for (const auto& c : cases) {
    TCtlConnection connection;
    std::string why;
    // Each case uses a fresh connection, so no state carries from one case to the next.
    EXPECT_FALSE(connection.Open(c.path, why, 1000));
    EXPECT_EQ(why, c.why);
  }
}

// Declared ahead so that AbuseCase can hold a pointer to one of its member functions.
class ServiceAbuseTest;

struct AbuseCase {
  const char* name;
  // Called on the fixture by IsWithstood; each case is one method of ServiceAbuseTest.
  void (ServiceAbuseTest::*reproduce)();
};

// Names a failing case by its name in gtest's output.
void PrintTo(const AbuseCase& c, std::ostream* os) { *os << c.name; }

// The trial's findings, each reproduced against a simulated stack switch and
// checked on the device's frame log and the clients' answers.
class ServiceAbuseTest : public ServiceTest, public ::testing::WithParamInterface<AbuseCase> {
 public:
  // Both limits are set short and marked as set, so ServiceTest::SetUp keeps them and starts the
  // service with them.
  void SetUp() override {
    service.SetLimits({test_time::Scaled(1500ms), test_time::Scaled(1500ms)});
    limitsSet = true;
    ServiceTest::SetUp();
  }

  // 64 clients that send nothing: a newcomer takes the place of the one idle
  // longest; the others are closed after the idle time. One that goes away
  // during a hold frees its place at once, and its press still ends.
  void IdleClientsLockNobodyOut() {
    // The last client asks once; the first stays the one idle longest, so it is the one the
    // newcomer displaces.
    ConnectedStackSwitch();
    device->ClearEvents();
    std::vector<std::unique_ptr<SocketClient>> idle;
    for (size_t i = 0; i < TControlService::MAX_CLIENTS; ++i) idle.push_back(Client());
    ASSERT_EQ(idle.back()->Ask(R"({"cmd":"ports"})").substr(0, 11), R"({"ok":true,)");
    auto newcomer = Client();
    EXPECT_EQ(newcomer->Ask(R"({"cmd":"status","port":"COM5"})").substr(0, 11), R"({"ok":true,)");
    std::string line;
    ASSERT_TRUE(idle.front()->ReadLine(line));
    // The displaced client is told why before its connection closes.
    EXPECT_EQ(line, R"({"ok":false,"error":"every place is taken and this client asks nothing; the connection closes"})");
    EXPECT_TRUE(idle.front()->WaitForClose());
    // The rest, newcomer included, once they have asked nothing for the idle time.
    const std::string seconds = std::to_string((test_time::Scaled(1500ms).count() + 999) / 1000);
    // The newcomer takes the first slot, so the loop checks every remaining client, the newcomer
    // included.
    idle.front() = std::move(newcomer);
    for (auto& client : idle) {
      ASSERT_TRUE(client->ReadLine(line, 10s));
      EXPECT_EQ(line, R"({"ok":false,"error":"no request for )" + seconds + R"( s; the connection closes"})");
      EXPECT_TRUE(client->WaitForClose());
    }

    // Every place taken by watchers and a client holding a button, which goes.
    std::vector<std::unique_ptr<SocketClient>> watchers;
    // MAX_CLIENTS - 1 watchers of COM7, which hears nothing, plus the holder take every place.
    for (size_t i = 1; i < TControlService::MAX_CLIENTS; ++i) {
      watchers.push_back(Client());
      ASSERT_EQ(watchers.back()->Ask(R"({"cmd":"watch","port":"COM7"})"), R"({"ok":true})");
    }
    auto holder = Client();
    ASSERT_TRUE(holder->Send(R"({"cmd":"press","port":"COM5","button":"ant3","hold_ms":3000})" "\n"));
    ASSERT_TRUE(device->WaitForEvents(1, test_time::Scaled(5s)));
    // The holder leaves while its 3000 ms hold runs.
    holder->Close();
    // Its place is free at once, and its press still ends on the device.
    auto late = Client();
    EXPECT_EQ(late->Ask(R"({"cmd":"ports","id":"late"})").substr(0, 19), R"({"id":"late","ok":t)");
    // When the late client is served, the device has seen only the press, so the place was freed
    // before the hold ended; DeviceEvents then waits for the release.
    EXPECT_EQ(device->EventCount(), 1u);
    EXPECT_EQ(DeviceEvents(2), (EventList{{15, 0x20, 0x20, 0, 0}, {15, 0, 0, 0x20, 0}}));
  }

  // One write of a store and 1,000 status requests: every answer, in order,
  // and the store once.
  void APipeliningClientGetsEveryAnswer() {
    // One write, then every answer read in order: the store first, then the thousand statuses by
    // id.
    ConnectedStackSwitch();
    device->ClearEvents();
    auto client = Client();
    // Memory 3 goes out as event 1 with parameter 2, and only once.
    std::string burst = R"({"cmd":"store","port":"COM5","memory":3,"id":"s"})" "\n";
    for (int i = 0; i < 1000; ++i) burst += R"({"cmd":"status","port":"COM5","id":)" + std::to_string(i) + "}\n";
    ASSERT_TRUE(client->Send(burst, 10s));
    std::string line;
    ASSERT_TRUE(client->ReadLine(line));
    EXPECT_EQ(line, R"({"id":"s","ok":true})");
    for (int i = 0; i < 1000; ++i) {
      ASSERT_TRUE(client->ReadLine(line)) << i;
      const std::string expected = R"({"id":)" + std::to_string(i) + R"(,"ok":true,"port":"COM5",)";
      ASSERT_EQ(line.substr(0, expected.size()), expected);
    }
    EXPECT_EQ(DeviceEvents(1), (EventList{{1, 2, 0, 0, 0}}));
  }

  // Taps waiting when the device goes are not sent when it is back; a hold
  // cut by the device's going is answered with an error, and its release,
  // which would store a memory, never reaches the device that comes back.
  void EventsDoNotOutliveTheirConnection() {
    // Line-rate pacing makes taps queue up faster than the device takes them, so some are still
    // waiting when it is unplugged.
    SimulatedStackSwitch& sim = ConnectedStackSwitch();
    sim.SetLineRatePacing(true);
    sim.ClearEvents();
    auto client = Client();
    std::string taps;
    for (int i = 0; i < 60; ++i) taps += R"({"cmd":"press","port":"COM5","button":"ant2"})" "\n";
    ASSERT_TRUE(client->Send(taps));
    std::string line;
    // Each tap is answered ok when it is queued, before it reaches the device.
    for (int i = 0; i < 60; ++i) {
      ASSERT_TRUE(client->ReadLine(line)) << i;
      EXPECT_EQ(line, R"({"ok":true})");
    }
    ASSERT_TRUE(sim.WaitForEvents(6, test_time::Scaled(5s)));
    sim.Unplug();
    ASSERT_TRUE(TickUntil([&] { return !QdrState().IsConnected(); }));
    const size_t received = sim.EventCount();
    // 60 taps make 120 events; fewer means some were still waiting at the unplug.
    EXPECT_LT(received, 120u);
    ASSERT_EQ(sim.Replug(), "");
    ReconnectedAndPolled();
    // After the replug, not one more event arrives, so the waiting taps were dropped rather than
    // sent late.
    EXPECT_EQ(sim.EventCount(), received);
    const std::vector<SimStackEvent> events = sim.Events();
    // Even and odd events alternate press and release, so no tap was cut in half.
    for (size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(Bytes(events[i]), (i % 2 == 0 ? std::vector<uint8_t>{15, 0x40, 0x40, 0, 0}
                                              : std::vector<uint8_t>{15, 0, 0, 0, 0x40}))
          << i;

    sim.SetLineRatePacing(false);
    sim.ClearEvents();
    // Keeps the device's memory contents to show afterwards that the hold's release never stored
    // anything.
    const std::vector<uint8_t> memoryBefore = sim.Config();
    auto holder = Client();
    const auto pressed = Clock::now();
    ASSERT_TRUE(holder->Send(R"({"cmd":"press","port":"COM5","button":"ant1","hold_ms":3000,"id":"h"})" "\n"));
    ASSERT_TRUE(sim.WaitForEvents(1, test_time::Scaled(5s)));
    sim.Unplug();
    // The holder is told as soon as the device goes, before the hold's 3000 ms end.
    ASSERT_TRUE(holder->ReadLine(line));
    EXPECT_EQ(line, R"({"id":"h","ok":false,"error":"COM5 was disconnected during the press"})");
    ASSERT_EQ(sim.Replug(), "");
    ReconnectedAndPolled();
    // Past the hold's end, on the device that came back.
    ASSERT_TRUE(WaitFor([&] { return Clock::now() - pressed > 3s; }, 5s));
    // Polls again after the hold's end, so a late release would have had time to reach the device.
    ReconnectedAndPolled();
    EXPECT_EQ(DeviceEvents(1), (EventList{{15, 0x80, 0x80, 0, 0}}));
    EXPECT_EQ(sim.Config(), memoryBefore);
  }

  // A press the device got is let go before its worker stops, and when the
  // service stops first.
  void AStopLetsGoOfAHeldButton() {
    // Ends one hold by stopping the service and another by disabling the port; in both the release
    // must reach the device.
    SimulatedStackSwitch& sim = ConnectedStackSwitch();
    sim.ClearEvents();
    auto client = Client();
    ASSERT_TRUE(client->Send(R"({"cmd":"press","port":"COM5","button":"tr","hold_ms":5000})" "\n"));
    ASSERT_TRUE(sim.WaitForEvents(1, test_time::Scaled(5s)));
    service.Stop();
    // Stop closes the holder's connection, and its release still reaches the device.
    EXPECT_TRUE(client->WaitForClose());
    EventList events = DeviceEvents(2);
    ASSERT_EQ(events.size(), 2u);
    // In the release, the press parameters are clear and the T/R bit is in parameter 3 or 4.
    EXPECT_EQ(events[1][1] | events[1][2], 0);
    EXPECT_EQ(events[1][3] | events[1][4], 0x08) << "the release of T/R";

    std::string why;
    // Stop leaves the service able to Start again on the same folder and socket.
    ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
    sim.ClearEvents();
    client = Client();
    ASSERT_TRUE(client->Send(R"({"cmd":"press","port":"COM5","button":"bop","hold_ms":5000})" "\n"));
    ASSERT_TRUE(sim.WaitForEvents(1, test_time::Scaled(5s)));
    // Disable must not wait out the 5000 ms hold; it has 1000 ms.
    ASSERT_TRUE(test_time::RunWithDeadline([&] { Port(PORT).Disable(); }, 1000ms, "disabling the port"));
    events = DeviceEvents(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1][3] | events[1][4], 0x04) << "the release of BOP";
    std::string line;
    ASSERT_TRUE(client->ReadLine(line));
    // Here the holder stays connected and is told of the cut press.
    EXPECT_EQ(line, R"({"ok":false,"error":"COM5 was disconnected during the press"})");
  }

  // 300 taps in one write: the queue takes what it holds and refuses the
  // rest as busy; every tap answered ok reaches the device whole, in order.
  void AFullQueueRefusesTheNewEvent() {
    // 300 aux taps in one write against a paced device; every answer must be ok or busy.
    SimulatedStackSwitch& sim = ConnectedStackSwitch();
    sim.SetLineRatePacing(true);
    sim.ClearEvents();
    auto client = Client();
    std::string taps;
    for (int i = 0; i < 300; ++i) taps += R"({"cmd":"press","port":"COM5","button":"aux"})" "\n";
    ASSERT_TRUE(client->Send(taps));
    size_t taken = 0, busy = 0;
    std::string line;
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(client->ReadLine(line)) << i;
      if (line == R"({"ok":true})")
        ++taken;
      else if (line == R"({"ok":false,"error":"busy: the events waiting for COM5 fill its queue; try again later"})")
        ++busy;
      else
        ADD_FAILURE() << line;
    }
    // The queue must have run full at least once.
    EXPECT_GT(busy, 0u);
    // Every accepted tap is a press and a release, so 2 × taken events, within 30 s.
    ASSERT_TRUE(sim.WaitForEvents(2 * taken, test_time::Scaled(30s))) << sim.EventCount() << " of " << 2 * taken;
    ASSERT_TRUE(WaitFor([&] { return !QdrState().IsSomeEventWaiting(); }));
    const std::vector<SimStackEvent> events = sim.Events();
    // Exactly 2 × taken: no refused tap reached the device, and the alternation check shows none
    // came out of order.
    ASSERT_EQ(events.size(), 2 * taken);
    for (size_t i = 0; i < events.size(); ++i)
      ASSERT_EQ(Bytes(events[i]), (i % 2 == 0 ? std::vector<uint8_t>{15, 0x02, 0x02, 0, 0}
                                              : std::vector<uint8_t>{15, 0, 0, 0, 0x02}))
          << i;
  }

  // An answer nested 200,000 deep: pomrikctl says so and ends with 1.
  void CtlRefusesADeepAnswer() {
    // The fake answer is 200,000 opening and 200,000 closing brackets and a line feed, 400,001
    // bytes.
    const std::string path = runtime.path + "/fake.sock";
    FakeController fake(path, 4);
    ASSERT_TRUE(fake.ok);
    fake.AnswerOnce(std::string(200000, '[') + std::string(200000, ']') + "\n");
    CtlRun run;
    // The program must end by itself within 10 s.
    ASSERT_TRUE(test_time::RunWithDeadline([&] { run = RunCtl({"--socket", path, "status", "COM5"}); }, 10s,
                                           "pomrikctl against a deep answer"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "pomrikctl: the controller's answer is nested too deeply\n");
  }

  // A controller that takes no connection: the client's wait is bounded.
  void CtlGivesUpOnAFrozenController() {
    // A listener with backlog 0 that never accepts.
    const std::string path = runtime.path + "/frozen.sock";
    FakeController frozen(path, 0);
    ASSERT_TRUE(frozen.ok);
    // Its queue of new connections filled.
    std::vector<int> waiting;
    for (int i = 0; i < 16; ++i) {
      // Non-blocking, so once the queue is full connect fails at once instead of waiting, and the
      // loop stops; at most 16 tries.
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
      const bool queued = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      // Kept even when connect failed, so every descriptor is closed at the end.
      waiting.push_back(fd);
      if (!queued) break;
    }
    TCtlConnection connection;
    std::string why;
    bool opened = true;
    // Open is given 300 and must give up within the 3 s deadline, with the reason below.
    ASSERT_TRUE(test_time::RunWithDeadline([&] { opened = connection.Open(path, why, 300); }, 3s,
                                           "connecting to a frozen controller"));
    EXPECT_FALSE(opened);
    EXPECT_EQ(why, "the controller at " + path + " does not take the connection");
    for (int fd : waiting) close(fd);
  }

 private:
  // The device answers again, and has been polled a few times since.
  void ReconnectedAndPolled() {
    // Connected with a polled status, then at least three more status polls counted in the frame
    // log, so the worker is running steadily again.
    ASSERT_TRUE(TickUntil([&] {
      TStatus_Qdr polled;
      return QdrState().IsConnected() && QdrState().GetPolledStatus(polled);
    }, 10s));
    const size_t polls = device->CountFrames(QDR_GET_STATUS);
    ASSERT_TRUE(WaitFor([&] { return device->CountFrames(QDR_GET_STATUS) >= polls + 3; }));
  }
};

// Calls the case's method on this fixture.
TEST_P(ServiceAbuseTest, IsWithstood) { (this->*GetParam().reproduce)(); }

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Trial, ServiceAbuseTest,
    ::testing::Values(AbuseCase{"IdleClients", &ServiceAbuseTest::IdleClientsLockNobodyOut},
                      AbuseCase{"Pipelining", &ServiceAbuseTest::APipeliningClientGetsEveryAnswer},
                      AbuseCase{"Unplugged", &ServiceAbuseTest::EventsDoNotOutliveTheirConnection},
                      AbuseCase{"StoppedDuringAHold", &ServiceAbuseTest::AStopLetsGoOfAHeldButton},
                      AbuseCase{"FullQueue", &ServiceAbuseTest::AFullQueueRefusesTheNewEvent},
                      AbuseCase{"DeepAnswer", &ServiceAbuseTest::CtlRefusesADeepAnswer},
                      AbuseCase{"FrozenController", &ServiceAbuseTest::CtlGivesUpOnAFrozenController}),
    [](const ::testing::TestParamInfo<AbuseCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the socket's place

TEST(ControlSocketPlaceTest, RefusesAFolderOthersMayEnterOrThatIsNoFolder) {
  // Uses its own ports and service, without EngineTest, to check the socket folder's mode and type
  // before anything is served.
  RuntimeFolder runtime;
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService service(ports);
  std::string why;

  ASSERT_EQ(mkdir(runtime.Folder().c_str(), 0755), 0);
  ASSERT_EQ(chmod(runtime.Folder().c_str(), 0755), 0);  // whatever the umask
  EXPECT_FALSE(service.Start(runtime.Folder(), runtime.Socket(), why));
  EXPECT_EQ(why, "the folder " + runtime.Folder() + " is open to group or others (mode 0755, it must be 0700)");

  ASSERT_EQ(rmdir(runtime.Folder().c_str()), 0);
  // The link points to a real folder, but is still refused: the service checks the entry itself,
  // not what it leads to.
  ASSERT_EQ(symlink(runtime.path.c_str(), runtime.Folder().c_str()), 0);
  EXPECT_FALSE(service.Start(runtime.Folder(), runtime.Socket(), why));
  EXPECT_EQ(why, runtime.Folder() + " is not a folder");
  // Both refusals leave the service not running.
  EXPECT_FALSE(service.IsRunning());

  // Made anew by the service: for the user alone.
  ASSERT_EQ(unlink(runtime.Folder().c_str()), 0);
  ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
  struct stat info {};
  ASSERT_EQ(lstat(runtime.Folder().c_str(), &info), 0);
  // The mask includes the setuid, setgid and sticky bits, so only exactly 0700 passes.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  ASSERT_EQ(lstat(runtime.Socket().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // The socket must give group and others no access.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

// A second service on the same socket must fail and leave the first one serving it.
TEST(ControlSocketPlaceTest, ASecondServiceLeavesTheFirstOneItsSocket) {
  RuntimeFolder runtime;
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService first(ports);
  std::string why;
  ASSERT_TRUE(first.Start(runtime.Folder(), runtime.Socket(), why)) << why;

  TPomrikPortArray otherPorts(kinds);
  TControlService second(otherPorts);
  EXPECT_FALSE(second.Start(runtime.Folder(), runtime.Socket(), why));
  EXPECT_EQ(why, "another copy of the program serves " + runtime.Socket());
  SocketClient client;
  ASSERT_TRUE(client.Connect(runtime.Socket()));
  // The empty list is the first service's answer, since its ports have none enabled.
  EXPECT_EQ(client.Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

// A socket file with no listener behind it must not keep the service from starting.
TEST(ControlSocketPlaceTest, AStaleSocketFileIsReplaced) {
  RuntimeFolder runtime;
  ASSERT_EQ(mkdir(runtime.Folder().c_str(), 0700), 0);
  {
    // A socket file left by a program that was killed.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", runtime.Socket().c_str());
    // Bound and closed without listening, as a killed program would leave it.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService service(ports);
  std::string why;
  ASSERT_TRUE(service.Start(runtime.Folder(), runtime.Socket(), why)) << why;
  SocketClient client;
  ASSERT_TRUE(client.Connect(runtime.Socket()));
  EXPECT_EQ(client.Ask(R"({"cmd":"ports"})"), R"({"ok":true,"ports":[]})");
}

// Start without a folder argument takes it from XDG_RUNTIME_DIR and refuses an unset or relative
// value; the variable is restored at the end.
TEST(ControlSocketPlaceTest, FollowsTheRuntimeFolderAndIsOffWithoutOne) {
  RuntimeFolder runtime;
  const std::string saved = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports(kinds);
  TControlService service(ports);
  std::string why;

  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(service.Start(why));
  EXPECT_EQ(why, "XDG_RUNTIME_DIR is not set");
  setenv("XDG_RUNTIME_DIR", "relative/run", 1);
  EXPECT_FALSE(service.Start(why));
  EXPECT_EQ(why, "XDG_RUNTIME_DIR is not an absolute path");
  setenv("XDG_RUNTIME_DIR", (runtime.path + "/").c_str(), 1);
  EXPECT_TRUE(service.Start(why)) << why;
  // The value had a trailing slash, yet the path equals runtime.Socket(), so no slash is doubled.
  EXPECT_EQ(service.SocketPath(), runtime.Socket());
  service.Stop();
  // An empty saved value is restored as unset.
  if (saved.empty())
    unsetenv("XDG_RUNTIME_DIR");
  else
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// ---------------------------------------------------------------- without a display

TEST(HeadlessControllerTest, ServesTheSavedPortsAndSavesThemAtTheEnd) {
  // The settings file enables port004 as device 2 with no serial; the controller must serve it on
  // the socket and save the serial it found when it finishes.
  SimulatedStackSwitch sim;
  ASSERT_EQ(sim.LinkAsPort(PORT + 1), "");
  const TSettingsStore files(ZARVELIN_VENDOR, "pomrik");
  const wxFileName settings(files.UserFilePath());
  ASSERT_TRUE(wxFileName::Mkdir(settings.GetPath(), 0700, wxPATH_MKDIR_FULL));
  std::ofstream(files.UserFilePath().utf8_string())
      << "[ports/port004]\ndevice=2\nenabled=1\n[frames/frame001]\nwidth=321\n";
  // The path the headless controller is expected to serve, under XDG_RUNTIME_DIR, which the test
  // environment must set.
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
    // Ticks at least once, then keeps ticking and asking until the answer is ok or the scaled 10 s
    // run out.
    do {
      controller.Tick();
      answer = client.Ask(R"({"cmd":"status","port":"COM5"})");
    } while (answer.substr(0, 11) != R"({"ok":true,)" && Clock::now() < deadline);
    EXPECT_EQ(answer.substr(0, 25), R"({"ok":true,"port":"COM5",)") << answer;
    // The socket answers from the worker's state; the port itself may not have
    // taken the device's serial number yet: ending takes it before it saves.
    EXPECT_EQ(client.Ask(R"({"cmd":"press","port":"COM5","button":"bop"})"), R"({"ok":true})");
    EXPECT_TRUE(sim.WaitForEvents(2, test_time::Scaled(5s)));

    // Finish must end within 2 s, close the client and remove the socket file.
    ASSERT_TRUE(test_time::RunWithDeadline([&] { controller.Finish(); }, 2s, "finishing"));
    EXPECT_TRUE(client.WaitForClose());
    struct stat info {};
    EXPECT_NE(lstat(socket.c_str(), &info), 0);
  }
  // Read after the controller's block has ended, so its destructor has run too.
  std::unique_ptr<wxFileConfig> saved = files.Open();
  EXPECT_EQ(saved->ReadLong("/ports/port004/serial_number", -1), 258);
  EXPECT_TRUE(saved->ReadBool("/ports/port004/enabled", false));
  EXPECT_FALSE(saved->ReadBool("/ports/port003/enabled", true));
  // What only the window uses is left as it was.
  EXPECT_EQ(saved->ReadLong("/frames/frame001/width", -1), 321);
}

// A second copy must fail to start, enable no port, and leave the settings file byte for byte as
// written.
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
    // The reason must name the other copy.
    EXPECT_FALSE(second.Start(why));
    EXPECT_NE(why.find("another copy"), std::string::npos) << why;
    // Index 4 is COM5, which the settings enable; the second copy must not have enabled it.
    EXPECT_FALSE(second.GetPorts()[4]->IsEnabled());
  }
  // The second copy neither took the first's socket nor wrote the settings.
  EXPECT_TRUE(first.GetService().IsRunning());
  std::ifstream in(files.UserFilePath().utf8_string());
  // The whole text is compared, so a rewrite that changed anything in the file would show.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  ASSERT_TRUE(test_time::RunWithDeadline([&] { first.Finish(); }, 2s, "finishing"));
}

}  // namespace
