// The configurator's application object.
#pragma once

#include <wx/app.h>

#include <memory>

#include "running_marker.h"
#include "zarvelin_version.h"

class TMainFrame;

class TApp : public wxApp {
 public:
  static constexpr const char* RUNNING_MARKER_NAME = "jastelIsRunning";
  static constexpr const char* MAIN_WINDOW_TITLE = ZARVELIN_CONFIGURATOR_NAME " " ZARVELIN_RELEASE;

  bool OnInit() override;
  int OnExit() override;

  // Creates and shows the main window.
  TMainFrame* CreateMainFrame();

  // SIGTERM (the session ends), SIGINT and SIGHUP close the main window as
  // "Exit" does, so that the settings are kept; called from the main loop.
  static void OnTerminationSignal(int signal);

 private:
  std::unique_ptr<TRunningMarker> runningMarker;
};
