// What the controller's benchmarks share: times and processor times as
// figures, PASS/MISS beside a bar, the engine's processor-time clock, the
// timer run until the ports reach a state, and a home of their own so that they never touch the user's settings, port map or
// runtime folder.
#pragma once

#include <pthread.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comm_thread.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "state_change_waiter.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline const char* Mark(bool pass) { return pass ? "PASS" : "MISS"; }

// The value below which the share `p` of the sorted `values` lies.
inline double Percentile(const std::vector<double>& values, double p) {
  return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

// The processor-time clock of a running thread.
inline clockid_t ThreadClock(pthread_t thread) {
  clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
  pthread_getcpuclockid(thread, &clock);
  return clock;
}

// Processor time of the engine's threads: the workers plus the calling thread,
// which runs the timer.
class EngineCpuClock {
 public:
  explicit EngineCpuClock(TPomrikPortArray& ports) {
    for (size_t i = 0; i < ports.GetCount(); ++i) {
      TCommThread* worker = ports[i]->GetCommThread();
      if (worker && worker->IsRunning()) clocks.push_back(ThreadClock(worker->GetNativeHandle()));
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

using engine_wait::StateChangeCounter;
using engine_wait::WaitableCount;

// Runs the main window's timer as the window does: on every change a worker
// tells of, and once a second besides, until `done` holds for every port.
// False when it does not by `timeout`.
inline bool TickUntil(TPomrikPortArray& ports, const std::function<bool(TPomrikPort&)>& done,
                      std::chrono::milliseconds timeout) {
  StateChangeCounter changes(ports);
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const uint64_t seen = changes.Count();
    ports.OnTimer();
    bool all = true;
    for (size_t n = 0; all && n < ports.GetCount(); ++n) all = done(*ports[n]);
    if (all) return true;
    if (Clock::now() >= deadline) return false;
    changes.WaitBeyond(seen, std::min(deadline, Clock::now() + std::chrono::seconds(1)));
  }
}

// HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR in a temporary folder, and wxBase
// set up, for as long as it lives.
class TemporaryHome {
 public:
  TemporaryHome() {
    char pattern[] = "/tmp/zarvelin-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return;
    home = made;
    mkdir(Runtime().c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Runtime().c_str(), 1);
    initialised = wxInitialize();
  }
  ~TemporaryHome() {
    if (initialised) wxUninitialize();
    if (!home.empty()) wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  bool IsOk() const { return initialised; }
  std::string Runtime() const { return home + "/runtime"; }

 private:
  std::string home;
  bool initialised = false;
};

}  // namespace bench_support
