// The controller's engine with its control socket, against twelve simulated
// stack switch controllers: does the service cost the ports anything?
//
// Three runs of the same ten seconds, the main window's timer ticking on this
// thread: the service off; the service on with no client; the service on with
// four clients watching every port and one asking a port's status ten times
// a second, while every device changes its status twice a second. Each run
// prints the status polls per second per port and the engine's processor time
// (its workers and the timer thread); the runs with the service also print the
// service thread's processor time, and the last the watch lines received and
// the time a status request takes. The simulated devices answer at once,
// without the 19200-baud line's timing, so the figures are the engine's own.
// Exits non-zero only when something fails to work; PASS/MISS marks each bar.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "control_service.h"
#include "controller_kinds.h"
#include "ctl_connection.h"
#include "headless_panel.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "simulated_stack_switch.h"

namespace {

using namespace bench_support;
using namespace std::chrono_literals;

constexpr int PORTS = TPomrikPortArray::PORT_COUNT;
constexpr auto RUN_TIME = 10s;
constexpr auto TIMER_PERIOD = 55ms;
constexpr auto STATUS_CHANGE_PERIOD = 500ms;
constexpr auto STATUS_REQUEST_PERIOD = 100ms;
constexpr int WATCHERS = 4;

struct Figures {
  double minPolls = 0, meanPolls = 0;
  double engineShare = 0;   // workers and timer, % of one core
  double serviceShare = 0;  // the service's thread
};

struct Bench {
  TCtrlDeviceArray kinds;
  std::unique_ptr<TPomrikPortArray> ports;
  std::unique_ptr<TControlService> service;
  std::vector<std::unique_ptr<SimulatedStackSwitch>> devices;
  std::string socket;

  bool SetUp(const std::string& runtime) {
    CreateCtrlDevicesList(kinds);
    for (size_t k = 0; k < kinds.GetCount(); ++k)
      kinds[k]->SetRemotePanelFactory([](wxWindow*, TPomrikPort*) -> TRemotePanelView* { return new THeadlessPanel; });
    ports = std::make_unique<TPomrikPortArray>(kinds);
    service = std::make_unique<TControlService>(ports->GetDirectory(), ports->GetStateNotifier());
    socket = runtime + "/zarvelin/pomrik.sock";
    for (int n = 0; n < PORTS; ++n) {
      ports->Add(new TPomrikPort(n));
      devices.push_back(std::make_unique<SimulatedStackSwitch>());
      const std::string error = devices.back()->SetupError() + devices.back()->LinkAsPort(n + 1);
      if (!error.empty()) {
        std::printf("FAILED: simulated device %d: %s\n", n + 1, error.c_str());
        return false;
      }
      (*ports)[n]->SetDevice(PT_QDR, static_cast<uint16_t>(0x0100 + n));
      (*ports)[n]->Enable();
    }
    if (TickUntil(*ports, [](TPomrikPort& port) { return port.IsActive(); }, 15s)) return true;
    std::printf("FAILED: not every port activated\n");
    return false;
  }

  // Ticks the timer for RUN_TIME, the devices changing their status when
  // `changing`; the polls per port and the processor time of the engine and
  // of the service's thread.
  Figures Run(bool changing) {
    const EngineCpuClock engine(*ports);
    const bool serviceOn = service->IsRunning();
    const clockid_t serviceClock = serviceOn ? ThreadClock(service->GetNativeHandle()) : CLOCK_THREAD_CPUTIME_ID;
    std::vector<size_t> pollsBefore(PORTS);
    for (int n = 0; n < PORTS; ++n) pollsBefore[n] = devices[n]->CountFrames(QDR_GET_STATUS);
    const double engineStart = engine.Now();
    const double serviceStart = serviceOn ? CpuSeconds(serviceClock) : 0;

    const auto start = Clock::now();
    auto tick = start;
    auto nextChange = start + STATUS_CHANGE_PERIOD;
    uint8_t antennas = 1;
    while (Clock::now() - start < RUN_TIME) {
      tick += TIMER_PERIOD;
      std::this_thread::sleep_until(tick);
      ports->OnTimer();
      if (changing && Clock::now() >= nextChange) {
        antennas = antennas == 1 ? 2 : 1;
        for (auto& device : devices) {
          SimStackStatus status = device->Status();
          status.rx = status.tx = antennas;
          device->SetStatus(status);
        }
        nextChange += STATUS_CHANGE_PERIOD;
      }
    }
    const double wall = Seconds(Clock::now() - start);
    Figures figures;
    figures.engineShare = (engine.Now() - engineStart) / wall * 100;
    if (serviceOn) figures.serviceShare = (CpuSeconds(serviceClock) - serviceStart) / wall * 100;
    double sum = 0;
    figures.minPolls = 1e9;
    for (int n = 0; n < PORTS; ++n) {
      const double rate = (devices[n]->CountFrames(QDR_GET_STATUS) - pollsBefore[n]) / wall;
      figures.minPolls = std::min(figures.minPolls, rate);
      sum += rate;
    }
    figures.meanPolls = sum / PORTS;
    return figures;
  }
};

void PrintFigures(const char* name, const Figures& f, const Figures* off) {
  std::printf("%s\n", name);
  if (off == nullptr) {
    std::printf("  status polls per second per port: min %.2f, mean %.2f (bar >= 9)  %s\n", f.minPolls, f.meanPolls,
                Mark(f.minPolls >= 9));
    std::printf("  engine CPU (workers and timer): %.2f %% of one core\n", f.engineShare);
    return;
  }
  // The service must not slow the polls: within 3 % of the run without it.
  const bool pollsKept = f.minPolls >= 9 && f.meanPolls >= off->meanPolls * 0.97;
  std::printf("  status polls per second per port: min %.2f, mean %.2f; without the service %.2f"
              " (bar >= 97 %% of it)  %s\n",
              f.minPolls, f.meanPolls, off->meanPolls, Mark(pollsKept));
  std::printf("  engine CPU (workers and timer): %.2f %% of one core; without the service %.2f %%\n", f.engineShare,
              off->engineShare);
}

// A client that reads every line it is sent until told to stop.
struct Watcher {
  TCtlConnection connection;
  std::thread reader;
  WaitableCount lines;
};

bool ServedRun(Bench& bench, const Figures& off) {
  std::vector<std::unique_ptr<Watcher>> watchers;
  std::atomic<bool> watching{true};
  for (int i = 0; i < WATCHERS; ++i) {
    auto watcher = std::make_unique<Watcher>();
    std::string why, answer;
    if (!watcher->connection.Open(bench.socket, why) || !watcher->connection.SendLine(R"({"cmd":"watch"})") ||
        !watcher->connection.ReadLine(answer, 5000) || answer != R"({"ok":true})") {
      std::printf("FAILED: watcher %d: %s%s\n", i, why.c_str(), answer.c_str());
      return false;
    }
    Watcher* w = watcher.get();
    w->reader = std::thread([w, &watching] {
      std::string line;
      while (watching)
        if (w->connection.ReadLine(line, 100)) w->lines.Add();
    });
    watchers.push_back(std::move(watcher));
  }
  std::atomic<bool> asking{true};
  std::vector<double> latencies;
  bool answered = true;
  std::thread asker([&] {
    TCtlConnection client;
    std::string why, answer;
    if (!client.Open(bench.socket, why)) {
      answered = false;
      return;
    }
    auto next = Clock::now();
    while (asking) {
      next += STATUS_REQUEST_PERIOD;
      std::this_thread::sleep_until(next);
      const auto sent = Clock::now();
      if (!client.SendLine(R"({"cmd":"status","port":"COM7"})") || !client.ReadLine(answer, 5000) ||
          answer.rfind(R"({"ok":true,)", 0) != 0) {
        answered = false;
        return;
      }
      latencies.push_back(Milliseconds(Clock::now() - sent));
    }
  });

  const Figures served = bench.Run(true);
  asking = false;
  asker.join();
  // Two changes a second on twelve ports, every one of them told to every watcher.
  const long changes = static_cast<long>(Seconds(RUN_TIME) / Seconds(STATUS_CHANGE_PERIOD)) * PORTS;
  // The last changes' lines may still be on their way.
  const auto linesDeadline = Clock::now() + 2s;
  for (auto& watcher : watchers) watcher->lines.WaitForAtLeast(changes, linesDeadline);
  watching = false;
  long fewest = -1;
  for (auto& watcher : watchers) {
    watcher->reader.join();
    const long lines = static_cast<long>(watcher->lines.Value());
    fewest = fewest < 0 ? lines : std::min(fewest, lines);
  }

  PrintFigures("Service on: 4 clients watching every port, 1 asking COM7's status 10 times a second,"
               " every device changing its status twice a second",
               served, &off);
  std::printf("  service thread CPU: %.2f %% of one core (bar <= 1 %%)  %s\n", served.serviceShare,
              Mark(served.serviceShare <= 1));
  std::printf("  watch lines per client: at least %ld for %ld status changes (bar: every change told)  %s\n", fewest,
              changes, Mark(fewest >= changes - PORTS));
  if (!answered || latencies.empty()) {
    std::printf("FAILED: a status request went unanswered\n");
    return false;
  }
  std::sort(latencies.begin(), latencies.end());
  const double p95 = Percentile(latencies, 0.95);
  std::printf("  status request to answer: %zu requests, median %.2f ms, p95 %.2f ms (bar p95 <= 20 ms)  %s\n",
              latencies.size(), Percentile(latencies, 0.5), p95, Mark(p95 <= 20));
  return true;
}

}  // namespace

int main() {
  const TemporaryHome home;
  if (!home.IsOk()) return 2;

  bool ok = false;
  {
    Bench bench;
    if (bench.SetUp(home.Runtime())) {
      std::printf("bench_pomrik_service: %d ports against %d simulated stack switch controllers, %.0f s per run\n",
                  PORTS, PORTS, Seconds(RUN_TIME));
      const Figures off = bench.Run(false);
      PrintFigures("Service off", off, nullptr);
      std::string why;
      if (!bench.service->Start(why)) {
        std::printf("FAILED: the service did not start: %s\n", why.c_str());
      } else {
        const Figures idle = bench.Run(false);
        PrintFigures("Service on, no client", idle, &off);
        std::printf("  service thread CPU: %.3f %% of one core (bar <= 0.05 %%)  %s\n", idle.serviceShare,
                    Mark(idle.serviceShare <= 0.05));
        ok = ServedRun(bench, off);
        bench.service->Stop();
      }
      bench.ports->Shutdown();
    }
  }
  std::printf("%s\n", ok ? "bench_pomrik_service: done" : "bench_pomrik_service: FAILED");
  return ok ? 0 : 1;
}
