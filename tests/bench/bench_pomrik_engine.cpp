// The controller's engine under the load of a full station: twelve enabled
// ports, each with its own simulated stack switch controller. Prints status
// polls per second per port, the time from pushing an event to the device
// receiving it, and the engine's processor time (its workers and the thread
// that runs the main window's timer; the simulated devices are not counted),
// with devices that answer at once, so that the figures are the engine's own.
// Then the lines are paced at 19200 baud, as a real device's: the polls at
// rest, the time from pushing an event at a random moment to its frame's last
// byte reaching the device, and bursts of three events pushed within 10 ms.
// Last, the processor time while every port retries a device that is gone.
// Exits non-zero only when the engine fails to work; PASS/MISS marks each bar.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Qdr_device_state.h"
#include "bench_support.h"
#include "windowless_panel_host.h"
#include "comm_thread.h"
#include "controller_kinds.h"
#include "device_state.h"
#include "panel_host.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "remote_panel_view.h"
#include "simulated_stack_switch.h"

namespace {

using namespace bench_support;
using namespace std::chrono_literals;

constexpr int PORTS = TPomrikPortArray::PORT_COUNT;
constexpr auto RUN_TIME = 10s;
constexpr auto TIMER_PERIOD = 55ms;
// Each port gets an event about every half second, one at a time.
constexpr auto EVENT_PERIOD = 500ms;
constexpr double PUSH_TO_DEVICE_BAR_MS = 25;
// Paced line: a port's next event is pushed this long after its last one,
// plus a random part, so that pushes meet every moment of the worker's cycle,
// and never before the last one has arrived.
constexpr auto PACED_GAP = 100ms;
constexpr int PACED_GAP_RANDOM_MS = 200;
constexpr auto PACED_REST_TIME = 5s;
constexpr int BURST_ROUNDS = 20;
constexpr auto BURST_SPACING = 3ms;  // three pushes within 10 ms
constexpr double BURST_BAR_MS = 60;
// Marks in parameter 1 of the EV_NOP events the paced run sends (the device
// ignores them); parameters 0 and 2 carry a sequence number.
constexpr uint8_t SINGLE_MARK = 0xA1;
constexpr uint8_t BURST_MARK = 0xB2;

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

using BenchHost = WindowlessPanelHost;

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
  const double p95 = Percentile(latencies, 0.95);
  const double share = cpuUsed / wall * 100;

  std::printf("Connected: %d ports, %.1f s, %zu engine threads measured\n", PORTS, wall, cpu.Threads());
  std::printf("  status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", minRate,
              sumRate / PORTS, Mark(minRate >= 9));
  std::printf("  event push to device: %zu events, median %.1f ms, p95 %.1f ms, max %.1f ms (bar p95 <= %.0f ms)  %s\n",
              latencies.size(), Percentile(latencies, 0.5), p95, latencies.back(), PUSH_TO_DEVICE_BAR_MS,
              Mark(p95 <= PUSH_TO_DEVICE_BAR_MS));
  std::printf("  engine CPU: %.2f %% of one core (workers %.2f %%, timer %.2f %%) (bar <= 2 %%)  %s\n",
              share, (cpuUsed - timerUsed) / wall * 100, timerUsed / wall * 100, Mark(share <= 2));
  return ok;
}

TDeviceState_Qdr* QdrState(Bench& bench, int n) {
  return dynamic_cast<TDeviceState_Qdr*>((*bench.ports)[n]->GetDeviceState());
}

// Sequence number -> arrival of the EV_NOP frames with `mark` from `since` on,
// and the sequence numbers in the order they arrived.
struct MarkedArrivals {
  std::map<unsigned, Clock::time_point> at;
  std::vector<unsigned> order;
};

MarkedArrivals ArrivalsOf(const SimulatedStackSwitch& device, uint8_t mark, Clock::time_point since) {
  MarkedArrivals arrivals;
  for (const SimFrame& frame : device.Frames()) {
    if (frame.command != QDR_EVENT || frame.arrival < since || frame.payload.size() != 5 ||
        frame.payload[0] != EV_NOP || frame.payload[2] != mark)
      continue;
    const unsigned sequence = frame.payload[1] | frame.payload[3] << 8;
    arrivals.at[sequence] = frame.arrival;
    arrivals.order.push_back(sequence);
  }
  return arrivals;
}

// Waits until device n has received expected[n] events in all, for every n;
// false, with a line naming `what`, when one has not within 2 s.
bool WaitForAllEvents(Bench& bench, const std::vector<size_t>& expected, const char* what) {
  for (int n = 0; n < PORTS; ++n)
    if (!bench.devices[n]->WaitForEvents(expected[n], 2s)) {
      std::printf("FAILED: COM%d: %s did not arrive within 2 s\n", n + 1, what);
      return false;
    }
  return true;
}

TEvent_Qdr Marked(uint8_t mark, unsigned sequence) {
  return TEvent_Qdr(EV_NOP, static_cast<uint8_t>(sequence), mark, static_cast<uint8_t>(sequence >> 8), 0);
}

// Run 2: the lines paced at 19200 baud.
bool PacedRun(Bench& bench) {
  for (auto& device : bench.devices) device->SetLineRatePacing(true);
  // The pacing holds once every device has answered a few more polls.
  for (auto& device : bench.devices)
    if (!device->WaitForFrames(device->FrameCount() + 3, 5s)) {
      std::printf("FAILED: a device is not polled on the paced line\n");
      return false;
    }
  std::printf("Paced at 19200 baud: %d ports\n", PORTS);

  // At rest.
  std::vector<size_t> pollsBefore(PORTS);
  for (int n = 0; n < PORTS; ++n) pollsBefore[n] = bench.devices[n]->CountFrames(QDR_GET_STATUS);
  auto start = Clock::now();
  for (auto tick = start; Clock::now() - start < PACED_REST_TIME;) {
    tick += TIMER_PERIOD;
    std::this_thread::sleep_until(tick);
    bench.ports->OnTimer();
  }
  double wall = Seconds(Clock::now() - start);
  double minRate = 1e9, sumRate = 0;
  for (int n = 0; n < PORTS; ++n) {
    const double rate = (bench.devices[n]->CountFrames(QDR_GET_STATUS) - pollsBefore[n]) / wall;
    minRate = std::min(minRate, rate);
    sumRate += rate;
  }
  std::printf("  at rest: status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", minRate,
              sumRate / PORTS, Mark(minRate >= 9));

  // Single events at random moments, one in flight per port.
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> extra(0, PACED_GAP_RANDOM_MS);
  std::vector<std::vector<Clock::time_point>> pushed(PORTS);
  std::vector<Clock::time_point> next(PORTS);
  std::vector<size_t> eventsDone(PORTS, 0);
  start = Clock::now();
  for (int n = 0; n < PORTS; ++n) next[n] = start + std::chrono::milliseconds(extra(random));
  auto tick = start;
  while (Clock::now() - start < RUN_TIME) {
    // Until the next timer tick or the next port's tap: those moments are the load.
    std::this_thread::sleep_until(std::min(tick, *std::min_element(next.begin(), next.end())));
    const auto now = Clock::now();
    if (now >= tick) {
      bench.ports->OnTimer();
      tick += TIMER_PERIOD;
    }
    for (int n = 0; n < PORTS; ++n) {
      if (now < next[n]) continue;
      // One event in flight per port: a tap waits for the previous event to arrive.
      SimulatedStackSwitch& device = *bench.devices[n];
      if (!device.WaitForEvents(eventsDone[n], 2s)) {
        std::printf("FAILED: COM%d: an event did not arrive within 2 s\n", n + 1);
        return false;
      }
      TDeviceState_Qdr* state = QdrState(bench, n);
      if (state == nullptr) return false;
      eventsDone[n] = device.EventCount() + 1;
      pushed[n].push_back(Clock::now());
      state->PushEvent(Marked(SINGLE_MARK, static_cast<unsigned>(pushed[n].size() - 1)));
      next[n] = Clock::now() + PACED_GAP + std::chrono::milliseconds(extra(random));
    }
  }
  if (!WaitForAllEvents(bench, eventsDone, "the last event")) return false;
  std::vector<double> latencies;
  bool ok = true;
  for (int n = 0; n < PORTS; ++n) {
    const MarkedArrivals arrivals = ArrivalsOf(*bench.devices[n], SINGLE_MARK, start);
    for (size_t k = 0; k < pushed[n].size(); ++k) {
      const auto found = arrivals.at.find(static_cast<unsigned>(k));
      if (found == arrivals.at.end()) {
        std::printf("FAILED: COM%d: event %zu never reached the device\n", n + 1, k);
        ok = false;
        continue;
      }
      latencies.push_back(Milliseconds(found->second - pushed[n][k]));
    }
  }
  if (latencies.empty()) {
    std::printf("FAILED: no event reached a device on the paced line\n");
    return false;
  }
  std::sort(latencies.begin(), latencies.end());
  const double p95 = Percentile(latencies, 0.95);
  std::printf("  event push to its last byte at the device: %zu events, median %.1f ms, p95 %.1f ms, max %.1f ms"
              " (bar p95 <= %.0f ms)  %s\n",
              latencies.size(), Percentile(latencies, 0.5), p95, latencies.back(), PUSH_TO_DEVICE_BAR_MS,
              Mark(p95 <= PUSH_TO_DEVICE_BAR_MS));

  // Bursts: three events pushed within 10 ms on every port at once; the time
  // from the first push to the third event's arrival.
  std::vector<std::vector<Clock::time_point>> burstStart(PORTS);
  start = Clock::now();
  double widest = 0;
  for (int round = 0; round < BURST_ROUNDS; ++round) {
    // A random moment for each burst, and its pushes 3 ms apart: the pauses are the load.
    std::this_thread::sleep_for(PACED_GAP + std::chrono::milliseconds(extra(random)));
    bench.ports->OnTimer();
    std::vector<size_t> expected(PORTS);
    const auto first = Clock::now();
    for (int i = 0; i < 3; ++i) {
      if (i > 0) std::this_thread::sleep_for(BURST_SPACING);
      for (int n = 0; n < PORTS; ++n) {
        if (i == 0) {
          expected[n] = bench.devices[n]->EventCount() + 3;
          burstStart[n].push_back(Clock::now());
        }
        QdrState(bench, n)->PushEvent(Marked(BURST_MARK, static_cast<unsigned>(round * 3 + i)));
      }
    }
    widest = std::max(widest, Milliseconds(Clock::now() - first));
    if (!WaitForAllEvents(bench, expected, "a burst")) return false;
  }
  std::vector<double> bursts;
  bool inOrder = true;
  for (int n = 0; n < PORTS; ++n) {
    const MarkedArrivals arrivals = ArrivalsOf(*bench.devices[n], BURST_MARK, start);
    inOrder = inOrder && std::is_sorted(arrivals.order.begin(), arrivals.order.end()) &&
              arrivals.order.size() == static_cast<size_t>(3 * BURST_ROUNDS);
    for (int round = 0; round < BURST_ROUNDS; ++round) {
      const auto last = arrivals.at.find(static_cast<unsigned>(round * 3 + 2));
      if (last != arrivals.at.end()) bursts.push_back(Milliseconds(last->second - burstStart[n][round]));
    }
  }
  if (!inOrder) {
    std::printf("FAILED: the events of a burst reached a device out of order or not at all\n");
    ok = false;
  }
  std::sort(bursts.begin(), bursts.end());
  const double burstP95 = Percentile(bursts, 0.95);
  std::printf("  three events pushed within %.1f ms, in order: %zu bursts, the third at the device after median"
              " %.1f ms, p95 %.1f ms, max %.1f ms (bar p95 <= %.0f ms)  %s\n",
              widest, bursts.size(), Percentile(bursts, 0.5), burstP95, bursts.back(), BURST_BAR_MS,
              Mark(inOrder && burstP95 <= BURST_BAR_MS));

  for (auto& device : bench.devices) device->SetLineRatePacing(false);
  return ok;
}

// Run 3: every adapter pulled out; the ports keep trying to open their lines.
bool UnpluggedRun(Bench& bench) {
  for (auto& device : bench.devices) device->Unplug();
  const bool retrying = TickUntil(*bench.ports,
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
  if (!TickUntil(*bench.ports, [](TPomrikPort& port) { return port.IsActive(); }, 15s)) {
    std::printf("FAILED: not every port came back after the devices were plugged in again\n");
    return false;
  }
  std::printf("  all ports active again after plugging back in\n");
  return true;
}

}  // namespace

int main() {
  const TemporaryHome home;
  if (!home.IsOk()) return 2;

  bool ok = false;
  {
    Bench bench;
    if (bench.SetUp()) {
      for (int n = 0; n < PORTS; ++n) (*bench.ports)[n]->Enable();
      if (!TickUntil(*bench.ports, [](TPomrikPort& port) { return port.IsActive(); }, 15s)) {
        std::printf("FAILED: not every port activated\n");
      } else {
        ok = ConnectedRun(bench);
        ok = PacedRun(bench) && ok;
        ok = UnpluggedRun(bench) && ok;
      }
      bench.ports->Shutdown();
    }
  }
  std::printf("%s\n", ok ? "bench_pomrik_engine: done" : "bench_pomrik_engine: FAILED");
  return ok ? 0 : 1;
}
