// The controller's engine under the load of a full station: twelve enabled
// ports, each with its own simulated stack switch controller. Prints status
// polls per second per port, the time from pushing an event to the device
// receiving it, and the engine's processor time (its workers and the thread
// that runs the main window's timer; the simulated devices are not counted),
// then the processor time while every port retries a device that is gone.
// The simulated devices answer at once, without the 19200-baud line's timing,
// so the figures are the engine's own. Exits non-zero only when the engine
// fails to work; PASS/MISS marks each bar.
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Qdr_device_state.h"
#include "comm_thread.h"
#include "controller_kinds.h"
#include "device_state.h"
#include "panel_host.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "remote_panel_view.h"
#include "simulated_stack_switch.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int PORTS = TPomrikPortArray::PORT_COUNT;
constexpr auto RUN_TIME = 10s;
constexpr auto TIMER_PERIOD = 55ms;
// Each port gets an event about every half second, one at a time.
constexpr auto EVENT_PERIOD = 500ms;

// A panel that reads the state as the stack switch panel does on every tick.
class BenchPanel : public TRemotePanelView {
 public:
  explicit BenchPanel(TPomrikPort* port) : port(port) {}
  void Activate() override { UpdateStatus(); }
  void Deactivate() override {}
  void UpdateStatus() override {
    if (auto* state = dynamic_cast<TDeviceState_Qdr*>(port->GetDeviceState())) {
      const TStatus_Qdr status = state->GetStatus();
      const TConfiguration_Qdr cfg = state->GetCfg();
      const TVersion version = state->GetVersion();
      checksum += status.GetStatusRx() + cfg.GetStackType() + version.appl_ver_major;
    }
  }
  void SetMessage(const wxString& text) override { message = text; }
  void SetRemotePanelToolTip() override {}
  void LoadConfig() override {}
  void SaveConfig() override {}
  void LoadConfig(wxConfigBase*) override {}
  void SaveConfig(wxConfigBase*) override {}
  wxWindow* GetPanelWindow() override { return nullptr; }
  void DestroyPanel() override { delete this; }

  unsigned checksum = 0;

 private:
  TPomrikPort* port;
  wxString message;
};

class BenchHost : public TPanelHost {
 public:
  wxWindow* GetPanelParent() override { return nullptr; }
  void RemoveRemotePanels() override {}
  void AddRemotePanels() override {}
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const char* Mark(bool pass) { return pass ? "PASS" : "MISS"; }

// Processor time of the engine's threads: the workers plus the calling thread,
// which runs the timer.
class EngineCpuClock {
 public:
  explicit EngineCpuClock(TPomrikPortArray& ports) {
    for (size_t i = 0; i < ports.GetCount(); ++i) {
      TCommThread* worker = ports[i]->GetCommThread();
      clockid_t clock;
      if (worker && worker->IsRunning() && pthread_getcpuclockid(worker->GetNativeHandle(), &clock) == 0)
        clocks.push_back(clock);
    }
    clocks.push_back(CLOCK_THREAD_CPUTIME_ID);
  }
  size_t Threads() const { return clocks.size(); }
  double Now() const { return Workers() + Timer(); }
  double Workers() const {
    double sum = 0;
    for (size_t i = 0; i + 1 < clocks.size(); ++i) sum += CpuSeconds(clocks[i]);
    return sum;
  }
  double Timer() const { return CpuSeconds(clocks.back()); }

 private:
  std::vector<clockid_t> clocks;
};

struct Bench {
  TCtrlDeviceArray kinds;
  BenchHost host;
  std::unique_ptr<TPomrikPortArray> ports;
  std::vector<std::unique_ptr<SimulatedStackSwitch>> devices;

  bool SetUp() {
    CreateCtrlDevicesList(kinds);
    kinds[1]->SetRemotePanelFactory(
        [](wxWindow*, TPomrikPort* port) -> TRemotePanelView* { return new BenchPanel(port); });
    ports = std::make_unique<TPomrikPortArray>(kinds);
    ports->SetPanelHost(&host);
    for (int n = 0; n < PORTS; ++n) {
      ports->Add(new TPomrikPort(n));
      devices.push_back(std::make_unique<SimulatedStackSwitch>());
      const std::string error = devices.back()->LinkAsPort(n + 1);
      if (!devices.back()->SetupError().empty() || !error.empty()) {
        std::printf("FAILED: simulated device %d: %s%s\n", n + 1, devices.back()->SetupError().c_str(),
                    error.c_str());
        return false;
      }
      (*ports)[n]->SetDevice(PT_QDR, static_cast<uint16_t>(0x0100 + n));
    }
    return true;
  }

  // Ticks the timer until `done` holds for every port, or the time-out.
  bool TickUntil(bool (*done)(TPomrikPort&), std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      ports->OnTimer();
      bool all = true;
      for (int n = 0; n < PORTS; ++n) all = all && done(*(*ports)[n]);
      if (all) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(TIMER_PERIOD);
    }
  }
};

// Run 1: every port polls its device; events are pushed and timed.
bool ConnectedRun(Bench& bench) {
  std::vector<size_t> pollsBefore(PORTS), eventsBefore(PORTS);
  for (int n = 0; n < PORTS; ++n) {
    pollsBefore[n] = bench.devices[n]->CountFrames(QDR_GET_STATUS);
    eventsBefore[n] = bench.devices[n]->EventCount();
  }

  // One waiter per device notes when each event arrives.
  std::mutex timesMutex;
  std::vector<std::vector<Clock::time_point>> pushed(PORTS), received(PORTS);
  std::atomic<bool> running{true};
  std::vector<std::thread> waiters;
  for (int n = 0; n < PORTS; ++n) {
    waiters.emplace_back([&, n] {
      size_t seen = eventsBefore[n];
      while (running) {
        if (!bench.devices[n]->WaitForEvents(seen + 1, 50ms)) continue;
        const auto now = Clock::now();
        ++seen;
        std::lock_guard<std::mutex> lock(timesMutex);
        received[n].push_back(now);
      }
    });
  }

  const EngineCpuClock cpu(*bench.ports);
  const double cpuStart = cpu.Now();
  const double timerStart = cpu.Timer();
  const auto start = Clock::now();
  std::vector<Clock::time_point> nextEvent(PORTS);
  for (int n = 0; n < PORTS; ++n) nextEvent[n] = start + EVENT_PERIOD * n / PORTS;
  auto tick = start;
  while (Clock::now() - start < RUN_TIME) {
    tick += TIMER_PERIOD;
    std::this_thread::sleep_until(tick);
    bench.ports->OnTimer();
    const auto now = Clock::now();
    for (int n = 0; n < PORTS; ++n) {
      if (now < nextEvent[n]) continue;
      std::lock_guard<std::mutex> lock(timesMutex);
      if (received[n].size() < pushed[n].size()) continue;  // one in flight at a time
      auto* state = dynamic_cast<TDeviceState_Qdr*>((*bench.ports)[n]->GetDeviceState());
      if (state == nullptr) continue;
      pushed[n].push_back(Clock::now());
      state->PushEvent(TEvent_Qdr(EV_RETREIVE, 0));
      nextEvent[n] = now + EVENT_PERIOD;
    }
  }
  const double wall = Seconds(Clock::now() - start);
  const double cpuUsed = cpu.Now() - cpuStart;
  const double timerUsed = cpu.Timer() - timerStart;
  std::vector<size_t> polls(PORTS);
  for (int n = 0; n < PORTS; ++n) polls[n] = bench.devices[n]->CountFrames(QDR_GET_STATUS) - pollsBefore[n];

  // Let the last events arrive, then stop the waiters.
  const auto grace = Clock::now() + 2s;
  for (int n = 0; n < PORTS; ++n) {
    while (Clock::now() < grace) {
      {
        std::lock_guard<std::mutex> lock(timesMutex);
        if (received[n].size() >= pushed[n].size()) break;
      }
      bench.ports->OnTimer();
      std::this_thread::sleep_for(TIMER_PERIOD);
    }
  }
  running = false;
  for (auto& waiter : waiters) waiter.join();

  bool ok = true;
  double minRate = 1e9, sumRate = 0;
  for (int n = 0; n < PORTS; ++n) {
    const double rate = polls[n] / wall;
    minRate = std::min(minRate, rate);
    sumRate += rate;
    if (!(*bench.ports)[n]->IsActive()) {
      std::printf("FAILED: COM%d lost its device during the run\n", n + 1);
      ok = false;
    }
  }
  std::vector<double> latencies;
  for (int n = 0; n < PORTS; ++n) {
    if (received[n].size() != pushed[n].size()) {
      std::printf("FAILED: COM%d: %zu events pushed, %zu received\n", n + 1, pushed[n].size(),
                  received[n].size());
      ok = false;
    }
    for (size_t k = 0; k < std::min(pushed[n].size(), received[n].size()); ++k)
      latencies.push_back(Seconds(received[n][k] - pushed[n][k]) * 1000);
  }
  if (latencies.empty()) {
    std::printf("FAILED: no event reached a device\n");
    return false;
  }
  std::sort(latencies.begin(), latencies.end());
  const auto percentile = [&](double p) {
    return latencies[std::min(latencies.size() - 1, static_cast<size_t>(p * latencies.size()))];
  };
  const double p95 = percentile(0.95);
  const double share = cpuUsed / wall * 100;

  std::printf("Connected: %d ports, %.1f s, %zu engine threads measured\n", PORTS, wall, cpu.Threads());
  std::printf("  status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", minRate,
              sumRate / PORTS, Mark(minRate >= 9));
  std::printf("  event push to device: %zu events, median %.1f ms, p95 %.1f ms, max %.1f ms (bar p95 <= 150 ms)  %s\n",
              latencies.size(), percentile(0.5), p95, latencies.back(), Mark(p95 <= 150));
  std::printf("  engine CPU: %.2f %% of one core (workers %.2f %%, timer %.2f %%) (bar <= 2 %%)  %s\n",
              share, (cpuUsed - timerUsed) / wall * 100, timerUsed / wall * 100, Mark(share <= 2));
  return ok;
}

// Run 2: every adapter pulled out; the ports keep trying to open their lines.
bool UnpluggedRun(Bench& bench) {
  for (auto& device : bench.devices) device->Unplug();
  const bool retrying = bench.TickUntil(
      [](TPomrikPort& port) {
        const TDeviceState* state = port.GetDeviceState();
        return !port.IsActive() && !state->IsPortOpen() && state->GetMessage().StartsWith("Can't open");
      },
      10s);
  if (!retrying) {
    std::printf("FAILED: the ports did not drop to retrying after the devices were unplugged\n");
    return false;
  }
  const EngineCpuClock cpu(*bench.ports);
  const double cpuStart = cpu.Now();
  const auto start = Clock::now();
  auto tick = start;
  while (Clock::now() - start < RUN_TIME) {
    tick += TIMER_PERIOD;
    std::this_thread::sleep_until(tick);
    bench.ports->OnTimer();
  }
  const double wall = Seconds(Clock::now() - start);
  const double share = (cpu.Now() - cpuStart) / wall * 100;
  std::printf("Unplugged: %d ports retrying, %.1f s\n", PORTS, wall);
  std::printf("  engine CPU: %.2f %% of one core (bar <= 1 %%)  %s\n", share, Mark(share <= 1));

  // And back: every port finds its device again by itself.
  for (auto& device : bench.devices) device->Replug();
  if (!bench.TickUntil([](TPomrikPort& port) { return port.IsActive(); }, 15s)) {
    std::printf("FAILED: not every port came back after the devices were plugged in again\n");
    return false;
  }
  std::printf("  all ports active again after plugging back in\n");
  return true;
}

}  // namespace

int main() {
  // Never the user's own settings or port map.
  char pattern[] = "/tmp/zarvelin-bench-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (home == nullptr) return 2;
  setenv("HOME", home, 1);
  setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
  if (!wxInitialize()) return 2;

  bool ok = false;
  {
    Bench bench;
    if (bench.SetUp()) {
      for (int n = 0; n < PORTS; ++n) (*bench.ports)[n]->Enable();
      if (!bench.TickUntil([](TPomrikPort& port) { return port.IsActive(); }, 15s)) {
        std::printf("FAILED: not every port activated\n");
      } else {
        ok = ConnectedRun(bench);
        ok = UnpluggedRun(bench) && ok;
      }
      bench.ports->Shutdown();
    }
  }
  wxUninitialize();
  wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
  std::printf("%s\n", ok ? "bench_pomrik_engine: done" : "bench_pomrik_engine: FAILED");
  return ok ? 0 : 1;
}
