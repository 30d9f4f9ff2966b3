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
// Then the service under attack, one attack at a time for a few seconds
// each (idle clients taking every place, pipelining with and without
// reading, watchers that never read, long lines, clients sending a byte at a
// time, connections made and dropped, a flood of button presses): the status
// round trip of a second client, asking twenty times a second.
// Last, the program without a display as systemd runs it, set up through its
// socket against one simulated device: from its start to the manager told it
// is ready, a status request's round trip on a quiet port, an enable to the
// first status poll on the port, and SIGTERM to its end.
// Exits non-zero only when something fails to work; PASS/MISS marks each bar.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "child_end.h"
#include "control_service.h"
#include "controller_kinds.h"
#include "ctl_connection.h"
#include "headless_panel.h"
#include "notify_socket.h"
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
    service = std::make_unique<TControlService>(*ports);
    // A line per press would only fill the figures' page; the program's own
    // run below writes its log.
    ports->GetActionLog().SetSink([](const std::string& text) { (void)TActionLog::StandardErrorLine(text); });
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

// ---------------------------------------------------------------- attacks

constexpr auto ATTACK_TIME = 3s;
constexpr auto ASK_PERIOD = 50ms;

// A connection of an attacking client: blocking or not, nothing more.
int Connect(const std::string& path, bool nonBlocking = false) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// Sends what the socket takes within `wait`; false when the service closed it.
bool SendSome(int fd, const std::string& bytes, size_t& done, std::chrono::milliseconds wait) {
  pollfd ready{fd, POLLOUT, 0};
  if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
  const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
  if (n > 0) done += static_cast<size_t>(n);
  return true;
}

// Reads and drops whatever has come; false when the service closed it.
bool Drain(int fd, std::chrono::milliseconds wait) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
  char chunk[64 * 1024];
  const ssize_t n = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
  return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
}

// One attacking client's life: runs until `stop`, then closes what it opened.
using AttackerBody = std::function<void(const std::string& socket, const std::atomic<bool>& stop)>;

struct Attack {
  const char* name;
  int clients;
  AttackerBody body;
};

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

const std::vector<Attack>& Attacks() {
  static const std::vector<Attack> attacks = {
      {"64 clients connected that send nothing", 64,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const int fd = Connect(socket);
         while (!stop) std::this_thread::sleep_for(20ms);
         if (fd >= 0) close(fd);
       }},
      {"a client pipelining 1,000 status requests a write, reading the answers", 1,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const std::string burst = Repeated(R"({"cmd":"status","port":"COM7"})" "\n", 1000);
         int fd = -1;
         size_t done = burst.size();
         while (!stop) {
           if (fd < 0) fd = Connect(socket, true);
           if (done == burst.size()) done = 0;
           if (fd < 0 || !SendSome(fd, burst, done, 1ms) || !Drain(fd, 1ms)) {
             if (fd >= 0) close(fd);
             fd = -1;
           }
         }
         if (fd >= 0) close(fd);
       }},
      {"8 clients pipelining status requests that never read", 8,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const std::string burst = Repeated(R"({"cmd":"status","port":"COM7"})" "\n", 4000);
         const int fd = Connect(socket, true);
         size_t done = 0;
         while (!stop && fd >= 0 && done < burst.size() && SendSome(fd, burst, done, 10ms)) {
         }
         while (!stop) std::this_thread::sleep_for(20ms);
         if (fd >= 0) close(fd);
       }},
      {"8 watchers that never read", 8,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const int fd = Connect(socket);
         if (fd >= 0) send(fd, "{\"cmd\":\"watch\"}\n", 16, MSG_NOSIGNAL);
         while (!stop) std::this_thread::sleep_for(20ms);
         if (fd >= 0) close(fd);
       }},
      {"60 clients sending 55 KB lines", 60,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const std::string line = R"({"cmd":"ports","id":")" + std::string(55 * 1024, 'x') + "\"}\n";
         int fd = -1;
         size_t done = line.size();
         while (!stop) {
           if (fd < 0) fd = Connect(socket, true);
           if (done == line.size()) done = 0;
           if (fd < 0 || !SendSome(fd, line, done, 1ms) || !Drain(fd, 1ms)) {
             if (fd >= 0) close(fd);
             fd = -1;
             std::this_thread::sleep_for(1ms);
           }
         }
         if (fd >= 0) close(fd);
       }},
      {"32 clients sending a byte every 10 ms", 32,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const int fd = Connect(socket, true);
         const std::string slow = R"({"cmd":"ports","id":")" + std::string(10000, 'x');
         size_t at = 0;
         while (!stop && fd >= 0 && at < slow.size()) {
           if (send(fd, slow.data() + at, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++at;
           std::this_thread::sleep_for(10ms);
         }
         if (fd >= 0) close(fd);
       }},
      {"2,000 connections made and dropped", 1,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         for (int i = 0; i < 2000 && !stop; ++i) {
           const int fd = Connect(socket);
           if (fd >= 0) close(fd);
         }
       }},
      {"a client pipelining 300 taps a write", 1,
       [](const std::string& socket, const std::atomic<bool>& stop) {
         const std::string burst = Repeated(R"({"cmd":"press","port":"COM7","button":"ant2"})" "\n", 300);
         int fd = -1;
         size_t done = burst.size();
         while (!stop) {
           if (fd < 0) fd = Connect(socket, true);
           if (done == burst.size()) done = 0;
           if (fd < 0 || !SendSome(fd, burst, done, 1ms) || !Drain(fd, 1ms)) {
             if (fd >= 0) close(fd);
             fd = -1;
           }
         }
         if (fd >= 0) close(fd);
       }},
  };
  return attacks;
}

// The status round trips of a second client while `attack` runs, and how many
// of the answers were refusals (a device lost under the load); false when a
// request went unanswered.
bool UnderAttack(Bench& bench, const Attack& attack, std::vector<double>& latencies, int& refusals, std::string& why) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> attackers;
  for (int i = 0; i < attack.clients; ++i)
    attackers.emplace_back([&] { attack.body(bench.socket, stop); });
  std::this_thread::sleep_for(300ms);  // the attack under way
  bool answered = true;
  {
    TCtlConnection client;
    std::string answer;
    answered = client.Open(bench.socket, why, 5000);
    const auto start = Clock::now();
    auto next = start;
    while (answered && Clock::now() - start < ATTACK_TIME) {
      next += ASK_PERIOD;
      std::this_thread::sleep_until(next);
      const auto sent = Clock::now();
      answered = client.SendLine(R"({"cmd":"status","port":"COM7"})", 5000) && client.ReadLine(answer, 5000) &&
                 answer.rfind(R"({"ok":)", 0) == 0;
      if (answered) {
        latencies.push_back(Milliseconds(Clock::now() - sent));
        if (answer.rfind(R"({"ok":true,)", 0) != 0) ++refusals;
      } else {
        why = answer.empty() ? "no answer" : answer.substr(0, 80);
      }
    }
  }
  stop = true;
  for (std::thread& attacker : attackers) attacker.join();
  return answered && !latencies.empty();
}

bool AttackRuns(Bench& bench) {
  std::printf("Service under attack, %.0f s each: status request to answer of a second client,"
              " %.0f requests a second\n",
              Seconds(ATTACK_TIME), 1000.0 / std::chrono::duration<double, std::milli>(ASK_PERIOD).count());
  bool ok = true;
  for (const Attack& attack : Attacks()) {
    // Every port connected again after the attack before.
    if (!TickUntil(*bench.ports, [](TPomrikPort& port) { return port.IsActive(); }, 15s)) {
      std::printf("  %s: FAILED: not every port is active before it\n", attack.name);
      ok = false;
      continue;
    }
    std::vector<double> latencies;
    std::string why;
    int refusals = 0;
    const bool answered = UnderAttack(bench, attack, latencies, refusals, why);
    if (!answered) {
      std::printf("  %s: FAILED: a status request went unanswered: %s\n", attack.name, why.c_str());
      ok = false;
      continue;
    }
    std::sort(latencies.begin(), latencies.end());
    const double p95 = Percentile(latencies, 0.95);
    std::printf("  %s: median %.2f ms, p95 %.2f ms, max %.2f ms (bar p95 <= 10 ms)  %s\n", attack.name,
                Percentile(latencies, 0.5), p95, latencies.back(), Mark(p95 <= 10));
    if (refusals > 0)
      std::printf("    %d of %zu answers said COM7 was not connected: the load kept its device from answering\n",
                  refusals, latencies.size());
  }
  return ok;
}

// ---------------------------------------------------------------- the program as a service

// One request and its answer line; empty when none came.
std::string Ask(TCtlConnection& client, const std::string& request) {
  std::string answer;
  if (!client.SendLine(request, 5000) || !client.ReadLine(answer, 5000)) return std::string();
  return answer;
}

bool ServiceProgramRun(const std::string& program, const std::string& runtime) {
  std::printf("The program without a display as a service (%s)\n", program.c_str());
  SimulatedStackSwitch device;
  if (!device.SetupError().empty()) {
    std::printf("FAILED: simulated device: %s\n", device.SetupError().c_str());
    return false;
  }
  NotifySocket notify(runtime + "/notify");
  if (!notify.ok) {
    std::printf("FAILED: no notification socket\n");
    return false;
  }
  std::vector<std::string> environment = notify.Environment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its log would only fill the figures' page.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--headless"), nullptr};
  pid_t pid = -1;
  const auto started = Clock::now();
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::printf("FAILED: cannot start %s\n", program.c_str());
    return false;
  }
  bool ok = true;
  const std::string socket = runtime + "/zarvelin/pomrik.sock";
  TCtlConnection client;
  std::string why;
  if (!notify.WaitFor("READY=1", 20s) || !client.Open(socket, why, 1000)) {
    std::printf("FAILED: not ready, or its socket did not answer when it said it was\n");
    ok = false;
  } else {
    std::printf("  start to ready: %.1f ms\n", Milliseconds(Clock::now() - started));
    const std::string assign = R"({"cmd":"assign","port":"COM3","path":")" + device.SlavePath() + R"("})";
    if (Ask(client, assign) != R"({"ok":true})") ok = false;
    // Enable, first poll; disable; again, a few times.
    std::vector<double> toFirstPoll;
    for (int round = 0; round < 10 && ok; ++round) {
      const size_t polls = device.CountFrames(QDR_GET_STATUS);
      const auto sent = Clock::now();
      if (Ask(client, R"({"cmd":"enable","port":"COM3"})") != R"({"ok":true})") ok = false;
      if (ok && !device.WaitForCommandFrames(QDR_GET_STATUS, polls + 1, 5s)) ok = false;
      toFirstPoll.push_back(Milliseconds(Clock::now() - sent));
      if (round + 1 < 10 && Ask(client, R"({"cmd":"disable","port":"COM3"})") != R"({"ok":true})") ok = false;
    }
    if (!ok) {
      std::printf("FAILED: enabling COM3 through the socket did not lead to a status poll\n");
    } else {
      std::sort(toFirstPoll.begin(), toFirstPoll.end());
      std::printf("  enable to the first status poll: %zu rounds, median %.1f ms, max %.1f ms (bar max <= 150 ms)  %s\n",
                  toFirstPoll.size(), Percentile(toFirstPoll, 0.5), toFirstPoll.back(), Mark(toFirstPoll.back() <= 150));
      // A client asking a quiet port's status, one request after the other.
      std::vector<double> latencies;
      std::string answer;
      const auto connectedBy = Clock::now() + 10s;
      do {
        answer = Ask(client, R"({"cmd":"status","port":"COM3"})");
      } while (answer.rfind(R"({"ok":true,)", 0) != 0 && Clock::now() < connectedBy);
      for (int i = 0; i < 2000 && answer.rfind(R"({"ok":true,)", 0) == 0; ++i) {
        const auto sent = Clock::now();
        answer = Ask(client, R"({"cmd":"status","port":"COM3"})");
        latencies.push_back(Milliseconds(Clock::now() - sent));
      }
      if (latencies.size() < 2000) {
        std::printf("FAILED: a status request was refused: %s\n", answer.c_str());
        ok = false;
      } else {
        std::sort(latencies.begin(), latencies.end());
        const double p95 = Percentile(latencies, 0.95);
        std::printf("  status request to answer: %zu requests, median %.3f ms, p95 %.3f ms (bar p95 <= 1 ms)  %s\n",
                    latencies.size(), Percentile(latencies, 0.5), p95, Mark(p95 <= 1));
      }
    }
  }
  // SIGTERM with the device connected, as "systemctl --user stop" sends it.
  const auto stopping = Clock::now();
  int status = 0;
  const bool ended = kill(pid, SIGTERM) == 0 && notify.WaitFor("STOPPING=1", 5s) &&
                     WaitForChildEnd(pid, std::chrono::milliseconds(5000), status);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::printf("FAILED: it did not end on SIGTERM\n");
    return false;
  }
  const double stopMs = Milliseconds(Clock::now() - stopping);
  std::printf("  SIGTERM to its end: %.1f ms, status %d (bar <= 1000 ms)  %s\n", stopMs,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1, Mark(stopMs <= 1000));
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
        ok = AttackRuns(bench) && ok;
        bench.service->Stop();
      }
      bench.ports->Shutdown();
    }
  }
#ifdef POMRIK_PROGRAM_PATH
  ok = ServiceProgramRun(POMRIK_PROGRAM_PATH, home.Runtime()) && ok;
#endif
  std::printf("%s\n", ok ? "bench_pomrik_service: done" : "bench_pomrik_service: FAILED");
  return ok ? 0 : 1;
}
