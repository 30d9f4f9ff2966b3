// The controller's application object. It marks the program as running,
// builds the two lists the controller rests on (the device kinds it can
// control and the twelve ports it can watch), creates the main window and
// keeps the top level of the settings: which ports have a panel, which device
// each port saw last, and the window's layout, position and size.
#pragma once

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>

#include <memory>

#include "control_service.h"
#include "ctrl_device.h"
#include "pomrik_port_array.h"
#include "pomrik_settings.h"
#include "running_marker.h"
#include "zarvelin_version.h"

class TMainFrame;

class TApp : public wxApp {
 public:
  static constexpr const char* RUNNING_MARKER_NAME = TPomrikSettings::RUNNING_MARKER_NAME;
  static constexpr const char* MAIN_WINDOW_TITLE = ZARVELIN_CONTROLLER_NAME " " ZARVELIN_RELEASE;
  static constexpr const char* VENDOR = ZARVELIN_VENDOR;
  static constexpr const char* PROGRAM = TPomrikSettings::PROGRAM;
  static const wxSize MAIN_WINDOW_SIZE;

  // The running application, or null outside one (or in another program).
  static TApp* Get();

  bool OnInit() override;
  int OnExit() override;

  void CreateCtrlDevicesList();
  void CreatePortList();
  // Opens the control socket, creates the main window, restores the settings
  // into it, shows it and serves the socket. When another controller serves
  // the socket already, it holds the serial lines: the user is asked to stop
  // it and take over, or to quit; null when the user quits.
  TMainFrame* CreateMainFrame();
  void LoadConfig();
  void SaveConfig();

  // The controller's settings store (per user, machine-wide values as
  // fallback for reading); SaveSettings writes it to disk. When that fails the
  // user is told why in a box: at once, or, from a handler that must not be
  // held up by a modal box (the panel timer's), as soon as the loop is free.
  // The empty text when written, else why not.
  enum class TReport { NOW, LATER };
  static std::unique_ptr<wxFileConfig> OpenSettings();
  static wxString SaveSettings(wxFileConfig& store, TReport report = TReport::NOW);

  // SIGTERM (the session ends), SIGINT and SIGHUP close the main window as
  // "Exit" does, so that the settings are kept; called from the main loop.
  static void OnTerminationSignal(int signal);

  // COM1 to COM12, for the whole run.
  TPomrikPortArray& GetPorts() { return ports; }

  // The control socket; off (with a line on the standard error saying why)
  // when it cannot be opened. Stopped before the workers at exit.
  // OpenService listens before the ports are loaded; false when another
  // controller serves the socket and the user quits rather than stop it.
  bool OpenService();
  void StartService();
  void StopService() { service.Stop(); }
  // How long a running controller is given to end when the user stops it.
  static constexpr int STOP_PATIENCE_MS = 5000;
  const TControlService& GetService() const { return service; }

  TMainFrame* mainFrame = nullptr;

 private:
  // Tells the user why the settings could not be saved, once for the same
  // text (a signal saves before the close saves again; every lost device
  // saves its panel's options) until a save succeeds.
  void ReportSettingsFailure(const wxString& message);

  std::unique_ptr<TRunningMarker> hAppMutex;
  wxString reportedSettingsFailure;
  bool reportingSettingsFailure = false;
  // The device kinds, index 0 the fallback kind "No device"; then "Quadrix".
  TCtrlDeviceArray ctrlDevices;
  // After the kinds, which the ports use: the ports go first, and with them
  // their panels and states once every worker has ended.
  TPomrikPortArray ports{ctrlDevices};
  // After the ports, whose directory it reads: it goes first.
  TControlService service{ports};
};
