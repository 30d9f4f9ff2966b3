// Helpers of the controller's GUI tests: the test application derived from the
// real one, waiting on the event loop, message boxes answered by expectation,
// simulated stack switch controllers on the ports, and the fixture that starts
// and closes the real main window on a settings store of the test's choosing.
#pragma once

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "Qdr_configuration.h"
#include "gui_common.h"
#include "app.h"
#include "main_frame.h"
#include "simulated_stack_switch.h"

void PrintTo(const SimStackEvent& event, std::ostream* out);

// A menu command as the user's choice in a menu popped up over `window`
// would deliver it: to the window, then up through its parents.
void SendCommand(wxWindow* window, int id);
// A key as GTK delivers it to the window that has the focus.
void SendKey(wxWindow* window, wxEventType type, int keyCode, bool shift = false);

// Points every port COM1 ... COM30 without an entry in the port map at a path
// that does not exist, so that no test ever opens a serial device of the
// machine. Works before the toolkit starts.
void BlockRealSerialPorts();

// The test application: the real one, which then runs the tests in its main loop.
class TTestApp : public TApp {
 public:
  bool OnInit() override;
  int OnRun() override;

  // The main window the real start-up created, before any test closed it.
  wxString startupTitle;
  wxSize startupSize;
  wxPoint startupPosition;
  bool startupIntroShown = false;
  int startupPanels = -1;
  bool startupHorizontal = true;
  bool startupOnTop = true;
  bool startupMarkerHeld = false;

 private:
  int result = 1;
};
wxDECLARE_APP(TTestApp);

// A message box with this title whose text starts with `textStart`.
// Each test starts the real main window itself (StartController), on the
// settings store it wants, and the fixture closes it at the end.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `store` (settings file text) as the user's settings, then starts.
  TMainFrame* StartController(const wxString& store = wxString());
  // Closes the window (which saves the settings) and waits until it is gone.
  void CloseController();

  // A stack switch controller on COMn with this serial number; `configure`
  // may change its configuration before it goes into the device.
  SimulatedStackSwitch& AddStackSwitch(int com, uint16_t serial,
                                       const std::function<void(TConfiguration_Qdr&)>& configure = {});
  // Adds a panel for COMn through the context menu's "Add device panel".
  void AddPanelFromMenu(int com);
  bool WaitUntilActive(int com, int timeoutMs = 10000);
  // Waits until the device has logged `count` events in all.
  ::testing::AssertionResult WaitForDeviceEvents(SimulatedStackSwitch& device, size_t count,
                                                 int timeoutMs = 5000);

  static TPomrikPort* Port(int com) { return wxGetApp().GetPorts()[static_cast<size_t>(com - 1)]; }
  template <typename Panel>
  static Panel* PanelOf(int com) {
    return dynamic_cast<Panel*>(Port(com)->GetRemotePanel());
  }

  static wxString SettingsFilePath();
  // The settings as they are on disk now.
  static std::unique_ptr<wxFileConfig> ReadSettings();

  TMainFrame* frame = nullptr;
  std::vector<std::unique_ptr<SimulatedStackSwitch>> devices;
};

// An EV_BUTTON_EVENT as the device receives it.
SimStackEvent ButtonEvent(uint8_t now, uint8_t pressed, uint8_t held, uint8_t clicked);
SimStackEvent DeviceEvent(uint8_t id, uint8_t p0 = 0, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0);


