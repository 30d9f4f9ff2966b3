// Start-up and settings: the first start, stored ports and devices, and what
// "Exit" leaves in the settings store.
#include <errno.h>
#include <signal.h>
#include <string.h>

#include <wx/display.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include "Qdr_remote_panel.h"
#include "app.h"
#include "controller_kinds.h"
#include "gui_test_support.h"
#include "intro_static_text.h"
#include "mem_button.h"
#include "panel_controls.h"
#include "pomrik_ids.h"
#include "remote_panel_none.h"
#include "running_marker.h"
#include "settings_store.h"

namespace {

bool ReadBool(wxFileConfig& store, const wxString& key) {
  bool value = false;
  EXPECT_TRUE(store.Read(key, &value)) << key;
  return value;
}

long ReadLong(wxFileConfig& store, const wxString& key) {
  long value = -1;
  EXPECT_TRUE(store.Read(key, &value)) << key;
  return value;
}

}  // namespace

TEST_F(ControllerTest, FirstStartShowsTheIntroductionInASmallCentredWindow) {
  const TTestApp& app = wxGetApp();
  EXPECT_EQ(app.startupTitle, "Zarvelin Device Controller 5.3");
  EXPECT_EQ(app.startupSize, wxSize(250, 100));
  const wxRect screen = wxDisplay(0u).GetClientArea();
  EXPECT_EQ(app.startupPosition, wxPoint(screen.x + (screen.width - 250) / 2, screen.y + (screen.height - 100) / 2));
  EXPECT_TRUE(app.startupIntroShown);
  EXPECT_EQ(app.startupPanels, 0);
  EXPECT_FALSE(app.startupHorizontal);
  EXPECT_FALSE(app.startupOnTop);
  EXPECT_TRUE(app.startupMarkerHeld);

  StartController();
  EXPECT_EQ(frame->GetMinSize(), wxSize(200, 50));
  EXPECT_FALSE(frame->HasFlag(wxCAPTION));
  EXPECT_TRUE(frame->HasFlag(wxRESIZE_BORDER));
  EXPECT_GT(frame->GetIcons().GetIconCount(), 0u);
  EXPECT_TRUE(frame->GetIntroText()->IsShown());
  EXPECT_TRUE(frame->GetIntroText()->GetLabel().StartsWith(" --- Zarvelin Remote Controller ---\n"));
  // The text fits the window.
  EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(frame->GetIntroText()->GetRect()));

  const TPomrikPortArray& ports = wxGetApp().GetPorts();
  const TCtrlDeviceArray& kinds = ports.GetCtrlDevices();
  ASSERT_EQ(kinds.GetCount(), 2u);
  EXPECT_EQ(kinds[0]->GetLabel(), "No device");
  EXPECT_EQ(kinds[1]->GetLabel(), "Quadrix");
  ASSERT_EQ(ports.GetCount(), 12u);
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(ports[n]->GetLabel(), wxString::Format("COM%d", n + 1));
    EXPECT_FALSE(ports[n]->IsEnabled());
  }
}

TEST_F(ControllerTest, AStoredStackSwitchPortGetsItsPanelWithTheDevicesOptions) {
  StartController(
      "[ports/port005]\ndevice=2\nserial_number=4660\nenabled=1\n"
      "[devices/Qdr/1234]\nhideHeader=1\nhideStatusLine=1\nuseButtonLabels=0\n"
      "[devices/Qdr/0000/port005]\nhideAntennaButtons=1\n");
  for (int com = 1; com <= 12; ++com) EXPECT_EQ(Port(com)->IsEnabled(), com == 6) << "COM" << com;
  auto* panel = PanelOf<TRemotePanel_Qdr>(6);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Port(6)->GetSerialNumber(), 0x1234);
  EXPECT_EQ(panel->GetConfigSection(), "/devices/Qdr/1234");
  EXPECT_TRUE(panel->IsHideHeader());
  EXPECT_TRUE(panel->IsHideStatusLine());
  EXPECT_FALSE(panel->IsHideAntennaButtons());
  EXPECT_FALSE(panel->IsUseButtonLabels());
  EXPECT_TRUE(panel->IsDisplayRxTxSimultaneously());
  EXPECT_FALSE(frame->GetIntroText()->IsShown());
  // Greyed until a device answers; no line behind COM6 in this test.
  EXPECT_FALSE(panel->GetAntennaButton(0)->IsEnabled());
  EXPECT_EQ(panel->GetAntennaButton(0)->GetLabel(), "1");
  EXPECT_EQ(panel->GetMemoryButton(3)->GetLabel(), "M4");
  // The last line says where COM6 leads: the test's link to nowhere.
  const wxString target = wxString(L"COM6 \u2192 ") + getenv("XDG_CONFIG_HOME") + "/no-serial-device/COM6 (missing)";
  EXPECT_TRUE(WaitFor([&] { return panel->GetToolTipText() == "Quadrix on COM6, Port \\\\.\\COM6 is not available\n" + target; }))
      << panel->GetToolTipText();
}

TEST_F(ControllerTest, AStoredCodeOfNoKnownKindGetsTheFallbackPanel) {
  StartController("[ports/port002]\ndevice=7\nserial_number=0\nenabled=1\n");
  auto* panel = PanelOf<TRemotePanel_none>(3);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetDeviceLabel()->GetLabel(), "No device");
  EXPECT_EQ(panel->GetConfigSection(), "/devices/none/0000/port002");
  CloseController();
  std::unique_ptr<wxFileConfig> saved = ReadSettings();
  EXPECT_EQ(ReadLong(*saved, "/ports/port002/device"), 7);  // kept as found
}

TEST_F(ControllerTest, ExitWritesTheSettingsBeforeTheWindowGoes) {
  StartController();
  AddPanelFromMenu(1);
  AddPanelFromMenu(3);
  frame->SetHorizontalLayout(true);
  frame->SetStayOnTop(true);
  frame->SetSize(wxRect(100, 120, 520, 110));
  const wxSize size = frame->GetSize();
  wxWeakRef<TMainFrame> closing(frame);
  SendCommand(frame, ID_EXIT);
  ASSERT_TRUE(WaitFor([&closing] { return !closing; }));
  frame = nullptr;

  std::unique_ptr<wxFileConfig> saved = ReadSettings();
  for (int n = 0; n < 12; ++n) {
    const wxString section = wxString::Format("/ports/port%03d/", n);
    EXPECT_EQ(ReadBool(*saved, section + "enabled"), n == 0 || n == 2) << section;
    EXPECT_EQ(ReadLong(*saved, section + "device"), 0) << section;
    EXPECT_EQ(ReadLong(*saved, section + "serial_number"), 0) << section;
  }
  EXPECT_TRUE(ReadBool(*saved, "/frames/frame001/horizontalLayout"));
  EXPECT_TRUE(ReadBool(*saved, "/frames/frame001/stayOnTop"));
  EXPECT_EQ(ReadLong(*saved, "/frames/frame001/x"), 100);
  EXPECT_EQ(ReadLong(*saved, "/frames/frame001/y"), 120);
  EXPECT_EQ(ReadLong(*saved, "/frames/frame001/width"), size.x);
  EXPECT_EQ(ReadLong(*saved, "/frames/frame001/height"), size.y);
  EXPECT_TRUE(ReadBool(*saved, "/devices/none/0000/port000/hideHeader") == false);

  // The keys of a port section in their order.
  wxFile file(SettingsFilePath());
  wxString text;
  ASSERT_TRUE(file.ReadAll(&text));
  EXPECT_NE(text.Find("[ports/port000]\ndevice=0\nserial_number=0\nenabled=1\n"), wxNOT_FOUND) << text;

  // And the next start puts everything back.
  StartController();
  EXPECT_TRUE(Port(1)->IsEnabled());
  EXPECT_TRUE(Port(3)->IsEnabled());
  EXPECT_TRUE(frame->GetHorizontalLayout());
  EXPECT_TRUE(frame->GetStayOnTop());
  EXPECT_EQ(frame->GetRect(), wxRect(wxPoint(100, 120), size));
}

TEST_F(ControllerTest, AWindowSavedOffTheScreensComesBackCentredAndWhole) {
  StartController("[frames/frame001]\nx=-30000\ny=99999\nwidth=-5\nheight=abc\n");
  const wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_TRUE(screen.Contains(frame->GetRect())) << frame->GetRect().x << "," << frame->GetRect().y;
  // The width below the minimum becomes the minimum, the unreadable height the default.
  EXPECT_EQ(frame->GetSize(), wxSize(200, 100));
}

TEST_F(ControllerTest, TheEndOfTheSessionClosesTheWindowAndKeepsTheSettings) {
  StartController();
  AddPanelFromMenu(5);
  wxWeakRef<TMainFrame> closing(frame);
  raise(SIGTERM);
  ASSERT_TRUE(WaitFor([&closing] { return !closing; }));
  frame = nullptr;
  EXPECT_FALSE(Port(5)->IsEnabled()) << "its worker stopped with the window";
  std::unique_ptr<wxFileConfig> saved = ReadSettings();
  bool enabled = false;
  EXPECT_TRUE(saved->Read("/ports/port004/enabled", &enabled));
  EXPECT_TRUE(enabled);
}

// A folder where the settings file should be (this stops root too): a panel
// added saves at once and tells the user why, in one box; closing, by "Exit"
// or at the end of the session, fails the same way and says nothing more.
// Without a panel added, the close is the first to tell.
TEST_F(ControllerTest, SettingsThatCannotBeSavedAreReportedOnceWithTheReason) {
  ASSERT_TRUE(wxFileName::Mkdir(SettingsFilePath(), 0700, wxPATH_MKDIR_FULL));
  const wxString message = "The settings could not be saved to " + SettingsFilePath() + "\n" +
                           wxString(strerror(EISDIR), wxConvLibc);
  for (bool signal : {false, true}) {
    SCOPED_TRACE(signal ? "signal" : "Exit");
    StartController();
    wxTEST_DIALOG(
        {
          AddPanelFromMenu(2);
          YieldEvents();
        },
        ExpectMessage("Error", message));
    wxWeakRef<TMainFrame> closing(frame);
    if (signal)
      raise(SIGTERM);
    else
      SendCommand(frame, ID_EXIT);
    EXPECT_TRUE(WaitFor([&closing] { return !closing; }));
    frame = nullptr;
  }
  for (bool signal : {false, true}) {
    SCOPED_TRACE(signal ? "signal, no panel" : "Exit, no panel");
    StartController();
    wxWeakRef<TMainFrame> closing(frame);
    wxTEST_DIALOG(
        {
          if (signal)
            raise(SIGTERM);
          else
            SendCommand(frame, ID_EXIT);
          EXPECT_TRUE(WaitFor([&closing] { return !closing; }));
        },
        ExpectMessage("Error", message));
    frame = nullptr;
  }
  EXPECT_TRUE(wxDirExists(SettingsFilePath()));
  wxFileName::Rmdir(SettingsFilePath());
}

// A save from the panel timer (a lost device's options) tells its failure
// once the loop is free, not inside the timer; the same failure is told once,
// also when the window closes.
TEST_F(ControllerTest, ASaveFailureFromThePanelTimerIsToldAfterwardsAndOnce) {
  ASSERT_TRUE(wxFileName::Mkdir(SettingsFilePath(), 0700, wxPATH_MKDIR_FULL));
  const wxString message = "The settings could not be saved to " + SettingsFilePath() + "\n" +
                           wxString(strerror(EISDIR), wxConvLibc);
  StartController();
  wxTEST_DIALOG(
      {
        for (int save = 0; save < 2; ++save) {
          std::unique_ptr<wxFileConfig> store = TApp::OpenSettings();
          EXPECT_FALSE(TApp::SaveSettings(*store, TApp::TReport::LATER).empty());
        }
        YieldEvents();
      },
      ExpectMessage("Error", message));
  CloseController();  // no second box
  wxFileName::Rmdir(SettingsFilePath());
}

namespace {

// The session ends while the about box is open: the window waits for it.
class SignalWhileAboutIsOpen : public wxExpectModalBase<wxMessageDialog, SignalWhileAboutIsOpen> {
 public:
  explicit SignalWhileAboutIsOpen(const wxWeakRef<TMainFrame>& window) : window(window) {}

 protected:
  int OnInvoked(wxMessageDialog*) const override {
    TApp::OnTerminationSignal(SIGTERM);
    YieldEvents();
    EXPECT_TRUE(window) << "closed under the open about box";
    // Only the window waits: the settings are on disk already.
    wxFileInputStream file(TSettingsStore(TApp::VENDOR, TApp::PROGRAM).UserFilePath());
    EXPECT_TRUE(file.IsOk()) << "nothing saved";
    if (!file.IsOk()) return wxID_OK;
    wxFileConfig saved(file, wxConvUTF8);
    bool enabled = false;
    EXPECT_TRUE(saved.Read("/ports/port004/enabled", &enabled));
    EXPECT_TRUE(enabled);
    return wxID_OK;
  }

 private:
  const wxWeakRef<TMainFrame>& window;
};

}  // namespace

TEST_F(ControllerTest, TheEndOfTheSessionWaitsForTheAboutBoxButSavesAtOnce) {
  StartController();
  AddPanelFromMenu(5);
  wxWeakRef<TMainFrame> closing(frame);
  wxTEST_DIALOG(SendCommand(frame, ID_ABOUT); YieldEvents(), SignalWhileAboutIsOpen(closing));
  EXPECT_TRUE(WaitFor([&closing] { return !closing; }));
  frame = nullptr;
}
