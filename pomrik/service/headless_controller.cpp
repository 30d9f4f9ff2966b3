#include "headless_controller.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "controller_kinds.h"
#include "headless_panel.h"
#include "pomrik_settings.h"
#include "running_controller.h"
#include "running_marker.h"

THeadlessController::THeadlessController() {
  CreateCtrlDevicesList(kinds);
  for (size_t i = 0; i < kinds.GetCount(); ++i)
    kinds[i]->SetRemotePanelFactory([](wxWindow*, TPomrikPort*) -> TRemotePanelView* { return new THeadlessPanel; });
  for (int n = 0; n < TPomrikPortArray::PORT_COUNT; ++n) ports.Add(new TPomrikPort(n));
  taskFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  service.SetControllerThread(this);
}

THeadlessController::~THeadlessController() {
  if (started) Finish();
  if (taskFd >= 0) close(taskFd);
}

void THeadlessController::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(taskMutex);
  tasks.push_back(std::move(task));
  if (taskFd >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(taskFd, &one, sizeof one);
  }
}

void THeadlessController::RunTasks() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(taskMutex);
    due.swap(tasks);
    if (taskFd >= 0) {
      uint64_t count;
      [[maybe_unused]] const ssize_t n = read(taskFd, &count, sizeof count);
    }
  }
  for (const auto& task : due) task();
}

void THeadlessController::Tick() {
  RunTasks();
  ports.OnTimer();
}

bool THeadlessController::Start(std::string& why) {
  if (started) return true;
  // The socket is this mode's only door: without it the controller would hold
  // the serial lines for nobody, perhaps against the copy that serves them.
  if (!service.Listen(why)) return false;
  started = true;
  runningMarker = std::make_unique<TRunningMarker>(TPomrikSettings::RUNNING_MARKER_NAME);
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  TPomrikSettings::LoadPorts(*store, ports);
  // A client that connected meanwhile finds the ports enabled.
  return service.Serve(why);
}

bool THeadlessController::Finish(std::chrono::milliseconds patience) {
  if (!started) return true;
  started = false;
  // One last look at the workers, so that a device found since the last tick
  // is saved too; then the settings, kept even if a worker is slow to end.
  Tick();
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  TPomrikSettings::SavePorts(*store, ports);
  TPomrikSettings::Save(*store);
  service.Stop();
  runningMarker.reset();
  // All at once, so that they wind down in parallel.
  ports.RequestWorkerStops();
  if (patience != std::chrono::milliseconds::max()) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (ports.AnyWorkerRunning()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ports.Shutdown();
  return true;
}

int THeadlessController::Serve(THeadlessController& controller, const sigset_t& endSignals) {
  int status = 0;
  const int signals = signalfd(-1, &endSignals, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signals < 0) {
    std::perror("pomrik: waiting for signals");
    status = 1;
  }
  // The ports follow their workers every tick; a task handed in by the
  // control socket is carried out at once.
  auto nextTick = std::chrono::steady_clock::now();
  while (signals >= 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextTick) {
      controller.Tick();
      nextTick = now + std::chrono::milliseconds(TICK_MS);
    }
    pollfd ready[2] = {{signals, POLLIN, 0}, {controller.TaskFd(), POLLIN, 0}};
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - std::chrono::steady_clock::now());
    const int result = poll(ready, 2, static_cast<int>(std::max<long long>(wait.count() + 1, 0)));
    if (result < 0 && errno != EINTR) {
      std::perror("pomrik: waiting for signals");
      status = 1;
      break;
    }
    if (result > 0 && (ready[0].revents & POLLIN)) break;
    if (result > 0 && (ready[1].revents & POLLIN)) controller.RunTasks();
  }
  if (signals >= 0) close(signals);
  // Under systemd: the manager knows the end has begun.
  sd_notify(0, "STOPPING=1");
  if (!controller.Finish(END_PATIENCE)) {
    // A worker still waits for a silent device. Everything that matters is
    // done: the settings are saved, the socket is gone; the system closes
    // the lines.
    std::fprintf(stderr, "pomrik: ending without waiting for a device that does not answer\n");
    std::fflush(nullptr);
    _exit(status);
  }
  return status;
}

int THeadlessController::Main(int argc, char** argv) {
  // Blocked before any thread starts, so that every thread inherits the mask
  // and the signals wait for the loop below, which takes them in turn.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&endSignals, signal);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

  // wxBase without the windows: no display is opened.
  wxAppConsole::SetInitializerFunction(nullptr);
  wxAppConsole::SetInstance(new wxAppConsole);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "pomrik: cannot initialise wxWidgets\n");
    return 1;
  }
  int status = 0;
  {
    THeadlessController controller;
    std::string why;
    if (controller.Start(why)) {
      const std::string path = controller.GetService().SocketPath();
      std::fprintf(stderr, "pomrik: control socket %s\n", path.c_str());
      // Under systemd: "systemctl start" returns now, with the socket answering.
      sd_notifyf(0, "READY=1\nSTATUS=Serving the control socket %s", path.c_str());
      status = Serve(controller, endSignals);
    } else {
      if (controller.GetService().IsTakenByAnother()) {
        const TRunningController running = TRunningController::Find(controller.GetService().AttemptedPath());
        if (running.found) why += " (" + running.Describe() + ")";
      }
      std::fprintf(stderr, "pomrik: cannot run without a display: the control socket is off: %s\n", why.c_str());
      status = 1;
    }
  }
  wxEntryCleanup();
  return status;
}
