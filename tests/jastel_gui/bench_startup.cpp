// Start-up benchmark: how long jastel takes until its main window is on the
// screen, against a minimal wx frame program built the same way, and jastel's
// peak memory by then. Runs on the X display in DISPLAY (ctest wraps it in
// xvfb-run). A guard against regressions: what is left of the start is GTK's
// own work for the window the user sees, so the bars sit a little above the
// figures measured when they were set (1.5 to 1.6 times the minimal frame,
// 56 to 70 ms of processor time) and mark a start that has grown.
#include "x11_windows.h"
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double RATIO_BAR = 1.7;
// Processor time of jastel's best start until its window is shown, in ms.
constexpr double CPU_BAR_MS = 100;
constexpr int RUNS = 9;
constexpr auto WINDOW_TIMEOUT = std::chrono::seconds(30);
// How often a start that shows no window yet is asked whether it has ended.
constexpr auto EXIT_CHECK = std::chrono::milliseconds(100);

using Clock = std::chrono::steady_clock;

struct TRun {
  double milliseconds = -1;
  double cpuMilliseconds = 0;  // processor time of all its threads by then
  long peakKiB = 0;
};

// Processor time of every thread of `pid` so far, from the scheduler's own
// account in nanoseconds: unlike wall time, other programs' load does not add to it.
double CpuMilliseconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double nanoseconds = 0;
  if (DIR* dir = opendir(tasks.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      double onCpu = 0;
      if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    closedir(dir);
  }
  return nanoseconds / 1e6;
}

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Blocks until a top-level window of the display is mapped, unmapped or
// destroyed (the root window's structure events, selected in main()), or
// until `until`. False at the deadline.
bool WaitForWindowChange(Display* display, Clock::time_point until) {
  for (;;) {
    bool changed = false;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      changed = changed || event.type == MapNotify || event.type == UnmapNotify ||
                event.type == DestroyNotify;
    }
    if (changed) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()) + 1);
  }
}

// False when a window of that title is still shown after the time-out.
bool WaitUntilGone(Display* display, const std::string& title) {
  const auto deadline = Clock::now() + WINDOW_TIMEOUT;
  while (WindowShown(display, title))
    if (!WaitForWindowChange(display, deadline)) return !WindowShown(display, title);
  return true;
}

TRun StartOnce(Display* display, const std::string& program, const std::string& title,
               const std::string& home) {
  TRun run;
  const auto start = Clock::now();
  const auto deadline = start + WINDOW_TIMEOUT;
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return run;
  while (Clock::now() < deadline) {
    if (WindowShown(display, title)) {
      run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.cpuMilliseconds = CpuMilliseconds(pid);
      run.peakKiB = PeakKiB(pid);
      break;
    }
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) return run;  // it ended without a window
    WaitForWindowChange(display, std::min(deadline, Clock::now() + EXIT_CHECK));
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  // The window must be gone before the next start is timed.
  if (!WaitUntilGone(display, title)) {
    std::fprintf(stderr, "a window titled \"%s\" stays on the screen\n", title.c_str());
    run.milliseconds = -1;
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <jastel> <minimal_frame>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display (run under xvfb-run)\n");
    return 2;
  }
  // Another copy's window on this display would be taken for the one started here.
  for (const char* title : {"Minimal Frame", "Zarvelin Device Configurator 5.3"}) {
    if (WindowShown(display, title)) {
      std::fprintf(stderr, "a window titled \"%s\" is already on this display\n", title);
      return 1;
    }
  }
  // Each top-level window's mapping, unmapping and end wakes the waits above.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  char pattern[] = "/tmp/jastel-bench-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (!home) return 2;

  std::vector<double> jastel, minimal, jastelCpu, minimalCpu;
  long peakKiB = 0;
  // Alternate the two so that a busy moment of the machine hits both alike.
  for (int i = 0; i < RUNS; ++i) {
    const TRun small = StartOnce(display, argv[2], "Minimal Frame", home);
    const TRun large = StartOnce(display, argv[1], "Zarvelin Device Configurator 5.3", home);
    if (small.milliseconds < 0 || large.milliseconds < 0) {
      std::fprintf(stderr, "a program did not show its window\n");
      return 1;
    }
    minimal.push_back(small.milliseconds);
    jastel.push_back(large.milliseconds);
    minimalCpu.push_back(small.cpuMilliseconds);
    jastelCpu.push_back(large.cpuMilliseconds);
    peakKiB = std::max(peakKiB, large.peakKiB);
  }
  XCloseDisplay(display);
  std::string cleanup = std::string("rm -rf -- '") + home + "'";
  if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", home);

  // The best of several starts is what the programs cost; the machine is
  // shared, and a busy moment only ever adds time. Medians are shown beside.
  const double ratio = Best(jastel) / Best(minimal);
  std::printf("start-up until the main window is shown (%d starts each):\n", RUNS);
  std::printf("  jastel         best %8.1f ms, median %8.1f ms\n", Best(jastel), Median(jastel));
  std::printf("  minimal frame  best %8.1f ms, median %8.1f ms\n", Best(minimal), Median(minimal));
  std::printf("  ratio of the best   %6.2f (bar %.2f) %s, of the medians %.2f\n", ratio, RATIO_BAR,
              ratio <= RATIO_BAR ? "PASS" : "MISS", Median(jastel) / Median(minimal));
  // On a loaded machine the wall times wander; the processor time each
  // program used until its window was shown does not.
  std::printf("  processor time until shown: jastel best %.1f ms (bar %.0f ms) %s, minimal frame best %.1f ms,"
              " ratio %.2f\n",
              Best(jastelCpu), CPU_BAR_MS, Best(jastelCpu) <= CPU_BAR_MS ? "PASS" : "MISS", Best(minimalCpu),
              Best(jastelCpu) / Best(minimalCpu));
  std::printf("  jastel peak memory %.1f MiB\n", peakKiB / 1024.0);
  // A missed bar is a figure to look at, not a broken program.
  return 0;
}
