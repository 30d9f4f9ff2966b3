// The controller with its windows running, against simulated stack switch
// controllers, under Xvfb (ctest wraps it in xvfb-run).
//
// Run 1 runs the real application object in this process with twelve panels
// and measures the engine as the user meets it: status polls per second per
// port while the panels follow their devices, and the time from a key press in
// a panel (F5, recall memory 1) to the device receiving the event. Then the
// lines are paced at 19200 baud, as a real device's, and antenna keys are
// tapped at random moments in twelve panels and then in one: the time from
// the key going down to the event frame's last byte reaching the device, and
// to the panel's lights showing what the device made of it. Runs 2 and 3
// start the real pomrik program with one and with twelve panels and measure
// the whole process (its workers and its windows together) while it only
// watches the devices, with a client watching every port through its control
// socket: its processor time as a share of one core, from the kernel's account
// of the child, so that the load of other programs on the machine does not
// count; and its peak memory. Run 4 measures twelve panels again without the
// control socket (no runtime folder), for comparison with run 3.
// Apart from the paced taps, the simulated devices answer at once, without the
// 19200-baud line's timing. Exits non-zero only when the controller fails to work; PASS/MISS marks the bars.
#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Qdr_remote_panel.h"
#include "app.h"
#include "bench_support.h"
#include "child_end.h"
#include "ctl_connection.h"
#include "main_frame.h"
#include "panel_controls.h"
#include "remote_panel.h"
#include "simulated_stack_switch.h"

namespace {

using namespace bench_support;
using namespace std::chrono_literals;

constexpr int PORTS = TPomrikPortArray::PORT_COUNT;
constexpr int MEASURE_MS = 10000;
constexpr int SETTLE_MS = 2000;
// The program at rest is measured for longer: its share is a fraction of a
// percent, and the kernel counts processor time in 10 ms ticks.
constexpr int PROGRAM_MEASURE_MS = 30000;
// Share of one core the whole program may take while it watches its devices.
constexpr double CPU_BAR_ONE_PANEL = 0.5;
constexpr double CPU_BAR_ALL_PANELS = 2.0;
// What a watching client of the idle program's control socket may add: about
// three of the kernel's 10 ms ticks in the measuring window.
constexpr double SOCKET_CPU_BAR = 0.1;
// Each panel gets a key press about every 300 ms, one event in flight at a time.
constexpr auto KEY_PERIOD = 300ms;
// Paced taps: each panel's next tap comes this long after the last one was
// done with, plus a random part, so that taps meet every moment of the
// worker's cycle; a key is held down this long.
constexpr auto TAP_GAP = 150ms;
constexpr int TAP_GAP_RANDOM_MS = 200;
constexpr auto TAP_HOLD = 60ms;
constexpr int TAP_MEASURE_MS = 20000;
// A tap whose lights have not changed by then counts as lost.
constexpr auto TAP_TIMEOUT = 3s;
constexpr double KEY_TO_DEVICE_BAR_MS = 25;
constexpr double KEY_TO_LIGHTS_BAR_MS = 60;

double MiB(long kib) { return kib / 1024.0; }

struct Harness {
  std::string home;
  std::vector<std::unique_ptr<SimulatedStackSwitch>> devices;
  std::set<pid_t> deviceThreads;  // the simulated devices' threads in this process
  bool ok = true;
};

Harness* harness = nullptr;

// ---------------------------------------------------------------- measuring

long StatusKiB(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return 0;
}

std::set<pid_t> Threads() {
  std::set<pid_t> tids;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') tids.insert(static_cast<pid_t>(std::atoi(entry->d_name)));
    closedir(dir);
  }
  return tids;
}

double ThreadCpuSeconds(pid_t tid) {
  // The kernel's clock of one thread of this process.
  const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned long>(tid) << 3) | 6);
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0;
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Processor time of this process without the simulated devices' threads.
double ProgramCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  double seconds = t.tv_sec + t.tv_nsec / 1e9;
  for (pid_t tid : harness->deviceThreads) seconds -= ThreadCpuSeconds(tid);
  return seconds;
}

// utime + stime of a /proc stat file: of a whole process (its ended threads
// included) or of one of its threads.
double StatCpuSeconds(const std::string& path) {
  std::ifstream stat(path);
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  // Fields after the name: state is field 3; utime and stime are 14 and 15.
  std::vector<std::string> fields;
  size_t start = close + 2;
  while (start < text.size()) {
    const size_t end = text.find(' ', start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (fields.size() < 13) return 0;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;
}

double ChildCpuSeconds(pid_t pid) { return StatCpuSeconds("/proc/" + std::to_string(pid) + "/stat"); }

// The child's main thread: the user-interface thread with the windows and the timer.
double ChildMainThreadCpuSeconds(pid_t pid) {
  return StatCpuSeconds("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
}

std::vector<size_t> StatusPolls() {
  std::vector<size_t> polls;
  for (auto& device : harness->devices) polls.push_back(device->CountFrames(QDR_GET_STATUS));
  return polls;
}

// Minimum and mean status polls per second per port since `before`, over the
// first `count` ports (all of them by default).
std::pair<double, double> PollRates(const std::vector<size_t>& before, double seconds, int count = PORTS) {
  const std::vector<size_t> after = StatusPolls();
  const size_t ports = std::min(after.size(), static_cast<size_t>(count));
  double minimum = 1e9, sum = 0;
  for (size_t n = 0; n < ports; ++n) {
    const double rate = (after[n] - before[n]) / seconds;
    minimum = std::min(minimum, rate);
    sum += rate;
  }
  return {minimum, ports ? sum / ports : 0};
}

bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs) {
  wxStopWatch watch;
  while (!done()) {
    if (watch.Time() > timeoutMs) return false;
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->DispatchTimeout(10);
  }
  return true;
}

// Runs the toolkit's own event loop for `ms`: the thread sleeps until
// something happens, as in the program's main loop.
void RunEventLoopFor(int ms) {
  wxGUIEventLoop loop;
  wxTimer end;
  end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
  end.StartOnce(ms);
  loop.Run();
}

// A key going down or up in `window`, as the toolkit delivers it.
void SendKey(wxWindow* window, wxEventType type, int key) {
  wxKeyEvent event(type);
  event.m_keyCode = key;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

void PressKey(wxWindow* window, int key) {
  SendKey(window, wxEVT_KEY_DOWN, key);
  SendKey(window, wxEVT_KEY_UP, key);
}

// ---------------------------------------------------------------- run 1, paced

// One antenna key tapped in one panel: when it went down and when the
// panel's lights showed the device's new selection.
struct Tap {
  Clock::time_point down;
  Clock::time_point shown;
  bool lightsShown = false;
};

// The panel's lights show antenna `antenna` (0 or 1) alone of the first two.
bool ShowsAntenna(TRemotePanel_Qdr* panel, int antenna) {
  const TTLed* lit = panel->GetLed(antenna);
  const TTLed* other = panel->GetLed(1 - antenna);
  return lit->GetLight() != lit->LED_OFF && other->GetLight() == other->LED_OFF;
}

// The arrival times of the button events that pressed something (one per key
// going down), in the order the device received them, from `since` on.
std::vector<Clock::time_point> PressArrivals(const SimulatedStackSwitch& device, Clock::time_point since) {
  std::vector<Clock::time_point> arrivals;
  for (const SimFrame& frame : device.Frames())
    if (frame.command == QDR_EVENT && frame.arrival >= since && frame.payload.size() == 5 &&
        frame.payload[0] == EV_BUTTON_EVENT && frame.payload[2] != 0)
      arrivals.push_back(frame.arrival);
  return arrivals;
}

// Taps F1 and F2 by turns in the first `panels` panels, each at a random
// moment, one tap in flight per panel: it is done with once its lights have
// changed and the device has both of its events (press and click).
void MeasurePacedTaps(int panels) {
  const TPomrikPortArray& ports = TApp::Get()->GetPorts();
  std::vector<TRemotePanel_Qdr*> panel(panels);
  for (int n = 0; n < panels; ++n) {
    panel[n] = dynamic_cast<TRemotePanel_Qdr*>(ports[n]->GetRemotePanel());
    if (panel[n] == nullptr || !ports[n]->IsActive()) {
      std::printf("FAILED: COM%d has no live stack switch panel for the paced taps\n", n + 1);
      harness->ok = false;
      return;
    }
  }
  // The pacing holds once every device has answered a few more polls.
  for (int n = 0; n < panels; ++n) {
    const auto& device = harness->devices[n];
    if (!device->WaitForFrames(device->FrameCount() + 3, 5s)) {
      std::printf("FAILED: COM%d is not polled on the paced line\n", n + 1);
      harness->ok = false;
      return;
    }
  }
  std::printf("Run 1, paced at 19200 baud: antenna keys tapped at random moments in %d panel%s\n", panels,
              panels == 1 ? "" : "s");

  std::mt19937 random(20240 + panels);
  std::uniform_int_distribution<int> extra(0, TAP_GAP_RANDOM_MS);
  struct PanelTaps {
    std::vector<Tap> taps;
    int antenna = 0;          // the antenna of the tap in flight
    bool inFlight = false;
    bool keyUp = false;
    size_t eventsDone = 0;    // the device's event count once the tap is done with
    Clock::time_point next;
  };
  std::vector<PanelTaps> state(panels);
  const std::vector<size_t> polls = StatusPolls();
  const auto start = Clock::now();
  for (int n = 0; n < panels; ++n) state[n].next = start + std::chrono::milliseconds(extra(random));
  int lost = 0;
  RunLoopUntil([&] {
    const auto now = Clock::now();
    for (int n = 0; n < panels; ++n) {
      PanelTaps& p = state[n];
      SimulatedStackSwitch& device = *harness->devices[n];
      if (!p.inFlight) {
        if (now < p.next || now - start > std::chrono::milliseconds(TAP_MEASURE_MS)) continue;
        // The key whose antenna is not shown alone already: every tap changes the lights.
        p.antenna = ShowsAntenna(panel[n], 0) ? 1 : 0;
        p.eventsDone = device.EventCount() + 2;
        p.inFlight = true;
        p.keyUp = false;
        p.taps.push_back(Tap{Clock::now(), {}, false});
        SendKey(panel[n]->GetInvisibleFocusableChild(), wxEVT_KEY_DOWN, p.antenna == 0 ? WXK_F1 : WXK_F2);
        continue;
      }
      Tap& tap = p.taps.back();
      if (!tap.lightsShown && ShowsAntenna(panel[n], p.antenna)) {
        tap.shown = now;
        tap.lightsShown = true;
      }
      if (!p.keyUp && now - tap.down >= TAP_HOLD) {
        SendKey(panel[n]->GetInvisibleFocusableChild(), wxEVT_KEY_UP, p.antenna == 0 ? WXK_F1 : WXK_F2);
        p.keyUp = true;
      }
      const bool timedOut = now - tap.down > TAP_TIMEOUT;
      if (p.keyUp && ((tap.lightsShown && device.EventCount() >= p.eventsDone) || timedOut)) {
        if (!tap.lightsShown) ++lost;
        p.inFlight = false;
        p.next = now + TAP_GAP + std::chrono::milliseconds(extra(random));
      }
    }
    if (Clock::now() - start <= std::chrono::milliseconds(TAP_MEASURE_MS)) return false;
    for (const PanelTaps& p : state)
      if (p.inFlight) return false;
    return true;
  }, TAP_MEASURE_MS + 10000);
  const double wall = Seconds(Clock::now() - start);
  const auto rates = PollRates(polls, wall, panels);

  std::vector<double> toDevice, toLights;
  for (int n = 0; n < panels; ++n) {
    const std::vector<Tap>& taps = state[n].taps;
    const std::vector<Clock::time_point> arrivals = PressArrivals(*harness->devices[n], start);
    if (arrivals.size() != taps.size()) {
      std::printf("FAILED: COM%d: %zu keys went down, %zu presses reached the device\n", n + 1, taps.size(),
                  arrivals.size());
      harness->ok = false;
    }
    for (size_t k = 0; k < std::min(taps.size(), arrivals.size()); ++k)
      toDevice.push_back(Milliseconds(arrivals[k] - taps[k].down));
    for (const Tap& tap : taps)
      if (tap.lightsShown) toLights.push_back(Milliseconds(tap.shown - tap.down));
  }
  if (lost > 0) {
    std::printf("FAILED: %d taps never changed their panel's lights\n", lost);
    harness->ok = false;
  }
  if (toDevice.empty() || toLights.empty()) {
    std::printf("FAILED: no tap reached a device and its lights\n");
    harness->ok = false;
    return;
  }
  std::sort(toDevice.begin(), toDevice.end());
  std::sort(toLights.begin(), toLights.end());
  const double deviceP95 = Percentile(toDevice, 0.95);
  const double lightsP95 = Percentile(toLights, 0.95);
  std::printf("  status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", rates.first,
              rates.second, Mark(rates.first >= 9));
  std::printf("  key down to the event at the device: %zu taps, median %.1f ms, p95 %.1f ms, max %.1f ms"
              " (bar p95 <= %.0f ms)  %s\n",
              toDevice.size(), Percentile(toDevice, 0.5), deviceP95, toDevice.back(), KEY_TO_DEVICE_BAR_MS,
              Mark(deviceP95 <= KEY_TO_DEVICE_BAR_MS));
  std::printf("  key down to the lights showing the device's answer: median %.1f ms, p95 %.1f ms, max %.1f ms"
              " (bar p95 <= %.0f ms)  %s\n",
              Percentile(toLights, 0.5), lightsP95, toLights.back(), KEY_TO_LIGHTS_BAR_MS,
              Mark(lightsP95 <= KEY_TO_LIGHTS_BAR_MS));
}

// ---------------------------------------------------------------- run 1

void MeasureWithWindows() {
  TApp* app = TApp::Get();
  const TPomrikPortArray& ports = app->GetPorts();
  if (!RunLoopUntil([&ports] {
        for (int n = 0; n < PORTS; ++n)
          if (!ports[n]->IsActive()) return false;
        return true;
      }, 30000)) {
    std::printf("FAILED: not every panel went live\n");
    harness->ok = false;
    return;
  }
  std::printf("Run 1: the application in this process, %d live panels\n", PORTS);

  // Idle: the panels follow their devices, nobody presses anything. The
  // windows settle first: the last panels went live a moment ago.
  RunEventLoopFor(SETTLE_MS);
  std::vector<size_t> polls = StatusPolls();
  double cpu = ProgramCpuSeconds();
  const double uiCpu = ThreadCpuSeconds(gettid());
  auto start = Clock::now();
  RunEventLoopFor(MEASURE_MS);
  double wall = Seconds(Clock::now() - start);
  const double idleCpu = (ProgramCpuSeconds() - cpu) / wall * 100;
  const double idleUiCpu = (ThreadCpuSeconds(gettid()) - uiCpu) / wall * 100;
  const auto idleRates = PollRates(polls, wall);
  std::printf("  idle: status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", idleRates.first,
              idleRates.second, Mark(idleRates.first >= 9));
  std::printf("  idle: program CPU %.2f %% of one core, of which the user-interface thread %.2f %%"
              " (devices excluded)\n", idleCpu, idleUiCpu);

  // Key presses: F5 in each panel, the time until its device has the event.
  std::mutex timesMutex;
  std::vector<std::vector<Clock::time_point>> pushed(PORTS), received(PORTS);
  std::atomic<bool> waiting{true};
  std::vector<std::thread> waiters;
  for (int n = 0; n < PORTS; ++n) {
    waiters.emplace_back([&, n] {
      size_t seen = harness->devices[n]->EventCount();
      while (waiting) {
        if (!harness->devices[n]->WaitForEvents(seen + 1, 50ms)) continue;
        const auto now = Clock::now();
        ++seen;
        std::lock_guard<std::mutex> lock(timesMutex);
        received[n].push_back(now);
      }
    });
  }
  polls = StatusPolls();
  start = Clock::now();
  std::vector<Clock::time_point> nextPress(PORTS);
  for (int n = 0; n < PORTS; ++n) nextPress[n] = start + KEY_PERIOD * n / PORTS;
  RunLoopUntil([&] {
    const auto now = Clock::now();
    for (int n = 0; n < PORTS; ++n) {
      if (now < nextPress[n]) continue;
      {
        std::lock_guard<std::mutex> lock(timesMutex);
        if (received[n].size() < pushed[n].size()) continue;
        pushed[n].push_back(Clock::now());
      }
      auto* panel = dynamic_cast<TRemotePanel*>(ports[n]->GetRemotePanel());
      if (panel) PressKey(panel->GetInvisibleFocusableChild(), WXK_F5);
      nextPress[n] = now + KEY_PERIOD;
    }
    return Clock::now() - start > std::chrono::milliseconds(MEASURE_MS);
  }, MEASURE_MS + 1000);
  wall = Seconds(Clock::now() - start);
  const auto busyRates = PollRates(polls, wall);
  RunLoopUntil([&] {
    std::lock_guard<std::mutex> lock(timesMutex);
    for (int n = 0; n < PORTS; ++n)
      if (received[n].size() < pushed[n].size()) return false;
    return true;
  }, 3000);
  waiting = false;
  for (auto& waiter : waiters) waiter.join();

  std::vector<double> latencies;
  for (int n = 0; n < PORTS; ++n) {
    if (received[n].size() != pushed[n].size()) {
      std::printf("FAILED: COM%d: %zu key presses, %zu events at the device\n", n + 1, pushed[n].size(),
                  received[n].size());
      harness->ok = false;
    }
    for (size_t k = 0; k < std::min(pushed[n].size(), received[n].size()); ++k)
      latencies.push_back(Seconds(received[n][k] - pushed[n][k]) * 1000);
  }
  if (latencies.empty()) {
    std::printf("FAILED: no key press reached a device\n");
    harness->ok = false;
  } else {
    std::sort(latencies.begin(), latencies.end());
    const double p95 = Percentile(latencies, 0.95);
    std::printf("  keys: status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", busyRates.first,
                busyRates.second, Mark(busyRates.first >= 9));
    std::printf("  keys: key press to device: %zu events, median %.1f ms, p95 %.1f ms, max %.1f ms (bar p95 <= %.0f ms)  %s\n",
                latencies.size(), Percentile(latencies, 0.5), p95, latencies.back(), KEY_TO_DEVICE_BAR_MS,
                Mark(p95 <= KEY_TO_DEVICE_BAR_MS));
  }
  std::printf("  peak memory of this process: %.1f MiB (the simulated devices and the measuring included)\n",
              MiB(StatusKiB(getpid(), "VmHWM")));
  for (int n = 0; n < PORTS; ++n)
    if (!ports[n]->IsActive()) {
      std::printf("FAILED: COM%d lost its device during the run\n", n + 1);
      harness->ok = false;
    }

  for (auto& device : harness->devices) device->SetLineRatePacing(true);
  MeasurePacedTaps(PORTS);
  // One panel left: the others go with their workers.
  for (int n = 1; n < PORTS; ++n) ports[n]->Disable();
  MeasurePacedTaps(1);
  for (auto& device : harness->devices) device->SetLineRatePacing(false);
  if (app->mainFrame) app->mainFrame->Close(true);
}

// ---------------------------------------------------------------- runs 2 and 3

// The controller's settings: COM1 to COM`panels` enabled with their devices.
bool WriteSettings(int panels) {
  std::string settings;
  for (int n = 0; n < panels; ++n) {
    char section[128];
    std::snprintf(section, sizeof section, "[ports/port%03d]\ndevice=2\nserial_number=%u\nenabled=1\n", n,
                  0x0101u + n);
    settings += section;
  }
  wxFileOutputStream out(wxString(harness->home) + "/.config/Zarvelin/pomrik.conf");
  out.Write(settings.data(), settings.size());
  return out.IsOk() && out.Close();
}

// This process's environment for the program; without XDG_RUNTIME_DIR the
// program has no control socket.
std::vector<std::string> ProgramEnvironment(bool withSocket) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry)
    if (withSocket || std::string(*entry).rfind("XDG_RUNTIME_DIR=", 0) != 0) entries.push_back(*entry);
  return entries;
}

// A client of the program's control socket that watches every port and reads
// whatever it is told, as a station program would, while the program runs.
class SocketWatcher {
 public:
  ~SocketWatcher() { Stop(); }
  // The socket opens with the window, a moment after the program starts: the
  // watcher tries again at each `nextMoment`, which waits for something the
  // program does and is false once nothing more may come.
  bool Start(const std::string& socket, std::string& why, const std::function<bool()>& nextMoment) {
    std::string answer;
    while (!connection.Open(socket, why))
      if (!nextMoment()) return false;
    if (!connection.SendLine(R"({"cmd":"watch"})") || !connection.ReadLine(answer, 5000) ||
        answer != R"({"ok":true})") {
      why = "no answer to the watch: " + answer;
      return false;
    }
    reader = std::thread([this] {
      std::string line;
      while (reading)
        if (connection.ReadLine(line, 100)) ++lines;
    });
    return true;
  }
  void Stop() {
    reading = false;
    if (reader.joinable()) reader.join();
  }

 private:
  TCtlConnection connection;
  std::atomic<bool> reading{true};
  std::atomic<long> lines{0};
  std::thread reader;
};

// The share of one core the whole program took at rest, -1 when not measured.
double MeasureTheProgram(const char* program, int run, int panels, bool withSocket, double cpuBar) {
  if (!WriteSettings(panels)) {
    std::printf("FAILED: cannot write the settings for %d panels\n", panels);
    harness->ok = false;
    return -1;
  }
  const std::vector<size_t> before = StatusPolls();
  std::vector<std::string> environment = ProgramEnvironment(withSocket);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execle(program, program, static_cast<char*>(nullptr), envp.data());
    _exit(127);
  }
  if (pid < 0) {
    std::printf("FAILED: cannot start %s\n", program);
    harness->ok = false;
    return -1;
  }
  std::printf("Run %d: the pomrik program with %d live panel%s, %s, measured for %d s\n", run, panels,
              panels == 1 ? "" : "s", withSocket ? "a client watching through its socket" : "without its socket",
              PROGRAM_MEASURE_MS / 1000);
  SocketWatcher watcher;
  std::string why;
  // Each frame the program sends the first device is a moment to try again.
  const auto socketDeadline = Clock::now() + 10s;
  const auto nextFrame = [&] {
    const auto& device = harness->devices[0];
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(socketDeadline - Clock::now());
    return left.count() > 0 && device->WaitForFrames(device->FrameCount() + 1, left);
  };
  if (withSocket && !watcher.Start(harness->home + "/runtime/zarvelin/pomrik.sock", why, nextFrame)) {
    std::printf("FAILED: the control socket: %s\n", why.c_str());
    harness->ok = false;
  }
  double measured = -1;
  // The panels are live once every device is being polled: the worker polls
  // only a connected device, and the next 55 ms tick activates its panel.
  const auto deadline = Clock::now() + 30s;
  bool polled = true;
  for (int n = 0; polled && n < panels; ++n) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    polled = left.count() > 0 && harness->devices[n]->WaitForCommandFrames(QDR_GET_STATUS, before[n] + 10, left);
  }
  // The windows settle after the last activation while every device
  // answers ten more frames (about a second of polling).
  bool settled = polled;
  for (int n = 0; settled && n < panels; ++n) {
    const auto& device = harness->devices[n];
    settled = device->WaitForFrames(device->FrameCount() + 10, 30s);
  }
  if (!settled) {
    std::printf("FAILED: the program did not poll all %d devices\n", panels);
    harness->ok = false;
  } else {
    const std::vector<size_t> polls = StatusPolls();
    const double cpu = ChildCpuSeconds(pid);
    const double uiCpu = ChildMainThreadCpuSeconds(pid);
    const auto start = Clock::now();
    // The measuring window itself: the program runs untouched for this long.
    std::this_thread::sleep_for(std::chrono::milliseconds(PROGRAM_MEASURE_MS));
    const double wall = Seconds(Clock::now() - start);
    const double share = (ChildCpuSeconds(pid) - cpu) / wall * 100;
    const double uiShare = (ChildMainThreadCpuSeconds(pid) - uiCpu) / wall * 100;
    // The two clocks are read a moment apart: a quiet worker's share can come out a hair below 0.
    const double otherShare = std::max(0.0, share - uiShare);
    const auto rates = PollRates(polls, wall, panels);
    std::printf("  status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", rates.first, rates.second,
                Mark(rates.first >= 9));
    std::printf("  CPU of the whole process: %.2f %% of one core (bar <= %.1f %%)  %s;"
                " user-interface thread %.2f %%, other threads %.2f %%\n",
                share, cpuBar, Mark(share <= cpuBar), uiShare, otherShare);
    measured = share;
    std::printf("  peak memory (VmHWM): %.1f MiB, resident now %.1f MiB\n", MiB(StatusKiB(pid, "VmHWM")),
                MiB(StatusKiB(pid, "VmRSS")));
  }
  // The end of a session: the program closes its window and ends by itself.
  const auto stopAt = Clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  if (!WaitForChildEnd(pid, 10s, status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::printf("FAILED: the program did not end on SIGTERM\n");
    harness->ok = false;
  } else {
    std::printf("  ended on SIGTERM in %.0f ms with status %d\n", Seconds(Clock::now() - stopAt) * 1000,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) harness->ok = false;
  }
  return measured;
}

// ---------------------------------------------------------------- set-up

bool SetUp(Harness& h) {
  char pattern[] = "/tmp/pomrik-bench-XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (folder == nullptr) return false;
  h.home = folder;
  for (const char* sub : {"/.config/Zarvelin/ports", "/runtime", "/.cache"})
    wxFileName::Mkdir(h.home + sub, 0700, wxPATH_MKDIR_FULL);
  setenv("HOME", h.home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (h.home + "/.config").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (h.home + "/etc-xdg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (h.home + "/runtime").c_str(), 1);
  setenv("XDG_CACHE_HOME", (h.home + "/.cache").c_str(), 1);
  setenv("GTK_USE_PORTAL", "0", 1);
  setenv("NO_AT_BRIDGE", "1", 1);

  const std::set<pid_t> before = Threads();
  for (int n = 0; n < PORTS; ++n) {
    h.devices.push_back(std::make_unique<SimulatedStackSwitch>());
    SimulatedStackSwitch& device = *h.devices.back();
    const uint16_t serial = static_cast<uint16_t>(0x0101 + n);
    device.SetVersion(SimVersionOfProduct(PT_QDR, serial));
    const std::string error = device.SetupError() + device.LinkAsPort(n + 1);
    if (!error.empty()) {
      std::printf("FAILED: simulated device %d: %s\n", n + 1, error.c_str());
      return false;
    }
  }
  for (pid_t tid : Threads())
    if (before.count(tid) == 0) h.deviceThreads.insert(tid);
  return WriteSettings(PORTS);
}

}  // namespace

class TBenchApp : public TApp {
 public:
  bool OnInit() override {
    if (!TApp::OnInit()) return false;
    SetExitOnFrameDelete(false);
    CallAfter([this] {
      MeasureWithWindows();
      RunLoopUntil([this] { return mainFrame == nullptr; }, 10000);
      ExitMainLoop();
    });
    return true;
  }
};

wxIMPLEMENT_APP_NO_MAIN(TBenchApp);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <pomrik program>\n", argv[0]);
    return 2;
  }
  if (getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "no X display (run under xvfb-run)\n");
    return 2;
  }
  const char* program = argv[1];
  Harness h;
  harness = &h;
  if (!SetUp(h)) return 1;
  std::printf("bench_pomrik_panels: %d panels against %d simulated stack switch controllers\n", PORTS, PORTS);
  int wxArgc = 1;
  if (wxEntry(wxArgc, argv) != 0) h.ok = false;
  MeasureTheProgram(program, 2, 1, true, CPU_BAR_ONE_PANEL);
  const double withSocket = MeasureTheProgram(program, 3, PORTS, true, CPU_BAR_ALL_PANELS);
  const double withoutSocket = MeasureTheProgram(program, 4, PORTS, false, CPU_BAR_ALL_PANELS);
  if (withSocket >= 0 && withoutSocket >= 0)
    std::printf("Control socket at rest: twelve panels %.2f %% of one core with a client watching, %.2f %% without"
                " the socket (bar: at most %.2f %% more)  %s\n",
                withSocket, withoutSocket, SOCKET_CPU_BAR, Mark(withSocket <= withoutSocket + SOCKET_CPU_BAR));
  h.devices.clear();
  wxFileName::Rmdir(h.home, wxPATH_RMDIR_RECURSIVE);
  std::printf("%s\n", h.ok ? "bench_pomrik_panels: done" : "bench_pomrik_panels: FAILED");
  return h.ok ? 0 : 1;
}
