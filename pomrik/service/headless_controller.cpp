#include "headless_controller.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "controller_kinds.h"
#include "headless_panel.h"
#include "pomrik_settings.h"
#include "running_marker.h"

THeadlessController::THeadlessController() {
  CreateCtrlDevicesList(kinds);
  for (size_t i = 0; i < kinds.GetCount(); ++i)
    kinds[i]->SetRemotePanelFactory([](wxWindow*, TPomrikPort*) -> TRemotePanelView* { return new THeadlessPanel; });
  for (int n = 0; n < TPomrikPortArray::PORT_COUNT; ++n) ports.Add(new TPomrikPort(n));
}

THeadlessController::~THeadlessController() {
  if (started) Finish();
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
  const timespec tick{0, TICK_MS * 1000000L};
  for (;;) {
    controller.Tick();
    const int signal = sigtimedwait(&endSignals, nullptr, &tick);
    if (signal > 0) break;
    if (signal < 0 && errno != EAGAIN && errno != EINTR) {
      std::perror("pomrik: waiting for signals");
      status = 1;
      break;
    }
  }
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
      std::fprintf(stderr, "pomrik: control socket %s\n", controller.GetService().SocketPath().c_str());
      status = Serve(controller, endSignals);
    } else {
      std::fprintf(stderr, "pomrik: cannot run without a display: the control socket is off: %s\n", why.c_str());
      status = 1;
    }
  }
  wxEntryCleanup();
  return status;
}
