/*
 * Helpers and a fixture for the controller's GUI tests. Free functions build simulated device
 * events, push menu commands and key events straight into a window's handler, and fill the ports
 * folder with dangling links so no real serial port is reached. TTestApp notes how the start-up
 * main window looked, then hands the run to RunTestsInMainLoop and returns its result from OnRun.
 * ControllerTest works in a fixed order: SetUp closes any open window and deletes the settings
 * file, StartController writes the test's settings before opening the window, and TearDown closes
 * the window before it drops the simulated devices and blocks the ports again.
 */
#include "gui_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <string>

#include "intro_static_text.h"
#include "pomrik_ids.h"
#include "port_assignment.h"
#include "running_marker.h"
#include "settings_store.h"


// Prints the id in decimal and the four parameters in hex, then switches the stream back to
// decimal so later output is not affected.
void PrintTo(const SimStackEvent& event, std::ostream* out) {
  *out << "event " << int(event.id) << " (" << std::hex;
  for (int i = 0; i < 4; ++i) *out << (i ? ", 0x" : "0x") << int(event.parameter[i]);
  *out << ")" << std::dec;
}

SimStackEvent DeviceEvent(uint8_t id, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
  SimStackEvent event;
  event.id = id;
  event.parameter[0] = p0;
  event.parameter[1] = p1;
  event.parameter[2] = p2;
  event.parameter[3] = p3;
  return event;
}

// The four button values go into the parameters in the order now, pressed, held, clicked.
SimStackEvent ButtonEvent(uint8_t now, uint8_t pressed, uint8_t held, uint8_t clicked) {
  return DeviceEvent(EV_BUTTON_EVENT, now, pressed, held, clicked);
}

// ProcessEvent runs the handler before it returns, so the command has taken effect as soon as this
// call ends, just as if the menu item had been chosen.
void SendCommand(wxWindow* window, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// The window's own id is set on the event so that handlers bound to that id also match.
void SendKey(wxWindow* window, wxEventType type, int keyCode, bool shift) {
  wxKeyEvent event(type);
  event.m_keyCode = keyCode;
  event.m_shiftDown = shift;
  event.SetEventObject(window);
  event.SetId(window->GetId());
  window->GetEventHandler()->ProcessEvent(event);
}

// Only works when XDG_CONFIG_HOME is an absolute path, and does nothing otherwise. For COM1 to
// COM30 it links each missing entry to a path under no-serial-device that nothing creates. A
// failed create_directories is ignored, and a failed symlink is only reported through perror.
void BlockRealSerialPorts() {
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config == nullptr || *config != '/') return;
  const std::string folder = std::string(config) + "/Zarvelin/ports";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (int n = 1; n <= 30; ++n) {
    const std::string entry = folder + "/COM" + std::to_string(n);
    struct stat info;
    // lstat does not follow the link, so an entry that is already there stays as it is, even a
    // dangling link or a simulator's link.
    if (::lstat(entry.c_str(), &info) == 0) continue;
    const std::string nowhere = std::string(config) + "/no-serial-device/COM" + std::to_string(n);
    if (::symlink(nowhere.c_str(), entry.c_str()) < 0) perror(entry.c_str());
  }
}

// ---------------------------------------------------------------- application

bool TTestApp::OnInit() {
  // If the normal start-up fails, no test runs.
  if (!TApp::OnInit()) return false;
  // The tests close and reopen main windows; the run ends when they are done.
  SetExitOnFrameDelete(false);
  wxImage::AddHandler(new wxPNGHandler);
  // The start-up window is noted now, before any test closes it.
  if (mainFrame) {
    startupTitle = mainFrame->GetTitle();
    startupSize = mainFrame->GetSize();
    startupPosition = mainFrame->GetPosition();
    startupIntroShown = mainFrame->GetIntroText()->IsShown();
    startupPanels = static_cast<int>(mainFrame->GetMainSizer()->GetItemCount());
    startupHorizontal = mainFrame->GetHorizontalLayout();
    startupOnTop = mainFrame->GetStayOnTop();
  }
  startupMarkerHeld = TRunningMarker::IsRunning(RUNNING_MARKER_NAME);
  RunTestsInMainLoop(*this, result);
  return true;
}

int TTestApp::OnRun() {
  // The base class's return value is dropped, and result becomes the exit code of the run.
  TApp::OnRun();
  return result;
}

// ---------------------------------------------------------------- expectations

// ---------------------------------------------------------------- fixture

wxString ControllerTest::SettingsFilePath() {
  return TSettingsStore(TApp::VENDOR, TApp::PROGRAM).UserFilePath();
}

// With no settings file this returns an empty configuration, so lookups in it fall back to their
// defaults instead of failing.
std::unique_ptr<wxFileConfig> ControllerTest::ReadSettings() {
  wxFileInputStream file(SettingsFilePath());
  if (!file.IsOk()) return std::make_unique<wxFileConfig>();
  return std::make_unique<wxFileConfig>(file, wxConvUTF8);
}

void ControllerTest::SetUp() {
  // The window of the real start-up (or of an earlier test) goes, and with
  // it the settings it saved.
  if (wxGetApp().mainFrame) {
    // The app's window is adopted here so that CloseController can close it and wait for it to go.
    frame = wxGetApp().mainFrame;
    CloseController();
  }
  // Removing the file means each test starts from the default settings unless StartController
  // writes its own.
  if (wxFileExists(SettingsFilePath())) wxRemoveFile(SettingsFilePath());
}

void ControllerTest::TearDown() {
  CloseController();
  // The workers have ended: now the devices may go (and their port map
  // entries with them).
  devices.clear();
  BlockRealSerialPorts();
}

TMainFrame* ControllerTest::StartController(const wxString& store) {
  // With an empty store nothing is written. Otherwise the folder is created with mode 0700 and the
  // text is written as UTF-8 bytes.
  if (!store.empty()) {
    const wxFileName file(SettingsFilePath());
    wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFileOutputStream out(file.GetFullPath());
    const wxScopedCharBuffer bytes = store.utf8_str();
    out.Write(bytes.data(), bytes.length());
  }
  frame = wxGetApp().CreateMainFrame();
  // A failed wait is only an EXPECT, so the test goes on with the frame even if it never appeared.
  EXPECT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
  return frame;
}

void ControllerTest::CloseController() {
  if (!frame) return;
  // The weak reference turns null once the frame is destroyed, which is what the wait checks.
  // Close(true) forces the close so it cannot be vetoed.
  wxWeakRef<TMainFrame> closing(frame);
  frame->Close(true);
  EXPECT_TRUE(WaitFor([&closing] { return !closing; })) << "the main window did not go away";
  frame = nullptr;
}

SimulatedStackSwitch& ControllerTest::AddStackSwitch(int com, uint16_t serial,
                                                     const std::function<void(TConfiguration_Qdr&)>& configure) {
  auto device = std::make_unique<SimulatedStackSwitch>();
  EXPECT_EQ(device->SetupError(), "");
  device->SetVersion(SimVersionOfProduct(PT_QDR, serial));
  // A configuration is stored and the device powered up only when a configure callback is given.
  // It takes CONFIG_SIZE bytes from the write query built from that configuration.
  if (configure) {
    TConfiguration_Qdr cfg;
    configure(cfg);
    TWriteConfQuery_Qdr query = TProtocol_Qdr::BuildWriteConfQuery(cfg);
    device->SetConfig(0, std::vector<uint8_t>(query.ConfigBytes(),
                                               query.ConfigBytes() + SimulatedStackSwitch::CONFIG_SIZE));
    device->PowerUp();
  }
  // The simulator links only where nothing is: the blocking link goes first.
  EXPECT_EQ(TPortAssignment(com).Remove(), "");
  EXPECT_EQ(device->LinkAsPort(com), "");
  // The devices are owned by the vector as unique_ptrs, so the reference returned here stays valid
  // as the vector grows, until TearDown clears it.
  devices.push_back(std::move(device));
  return *devices.back();
}

void ControllerTest::AddPanelFromMenu(int com) {
  // Menu ids count up from COM1, so COM3 sends ID_ADD_PANEL_FIRST + 2.
  SendCommand(frame, ID_ADD_PANEL_FIRST + com - 1);
  YieldEvents();
}

bool ControllerTest::WaitUntilActive(int com, int timeoutMs) {
  return WaitFor([com] { return Port(com)->IsActive(); }, timeoutMs);
}

::testing::AssertionResult ControllerTest::WaitForDeviceEvents(SimulatedStackSwitch& device, size_t count,
                                                               int timeoutMs) {
  // Using >= means extra events still pass. On failure the message gives the count actually
  // received.
  if (WaitFor([&] { return device.EventCount() >= count; }, timeoutMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the device received " << device.EventCount() << " events, not "
                                       << count;
}
