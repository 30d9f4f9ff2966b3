#include "headless_controller.h"

#include <signal.h>
#include <time.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cerrno>
#include <cstdio>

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

void THeadlessController::Start() {
  if (started) return;
  started = true;
  runningMarker = std::make_unique<TRunningMarker>(TPomrikSettings::RUNNING_MARKER_NAME);
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  TPomrikSettings::LoadPorts(*store, ports);
  std::string why;
  if (service.Start(why))
    std::fprintf(stderr, "pomrik: control socket %s\n", service.SocketPath().c_str());
  else
    std::fprintf(stderr, "pomrik: the control socket is off: %s\n", why.c_str());
}

void THeadlessController::Finish() {
  if (!started) return;
  started = false;
  // One last look at the workers, so that a device found since the last tick
  // is saved too; then the settings, kept even if a worker is slow to end.
  Tick();
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  TPomrikSettings::SavePorts(*store, ports);
  TPomrikSettings::Save(*store);
  service.Stop();
  ports.Shutdown();
  runningMarker.reset();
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
    controller.Start();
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
    controller.Finish();
  }
  wxEntryCleanup();
  return status;
}
