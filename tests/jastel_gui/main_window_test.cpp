// The main window: start-up, menus and toolbar, selections and their memory.
#include <errno.h>
#include <signal.h>
#include <string.h>

#include <vector>

#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include "Qdr_device_page.h"
#include "Zel_device_page.h"
#include "gui_test_support.h"
#include "qdr_summary_texts.h"
#include "running_marker.h"
#include "settings_text.h"

namespace {

using settings_text::SavedText;

// Returns the second entry of the frame's device list as the Qdr device. The dynamic_cast on a
// reference throws std::bad_cast if that slot holds another kind, so every test using this helper
// relies on the list order: Zel at index 0, Qdr at index 1.
TDevice_Qdr& StackSwitch(TMainFrame* frame) {
  return dynamic_cast<TDevice_Qdr&>(frame->GetDevices()[1]);
}

// Picks a stack type in the page's list as the user would.
void ChooseStackType(TMainFrame* frame, const wxString& caption) {
  // The cast yields null while no Qdr page exists, since GetDevicePanel is null after switching
  // away, so callers must select the Qdr kind first. A failing ASSERT_NE returns from this helper
  // only; the calling test goes on.
  auto* page = dynamic_cast<TDevicePanel_Qdr*>(StackSwitch(frame).GetDevicePanel());
  ASSERT_NE(page, nullptr);
  ChooseInList(page->GetStackTypeComboBox(), caption);
  // Lets the list's selection event reach the page and the configuration before the caller reads
  // either of them.
  YieldEvents();
}

// Selects by position, not by label: index 4 is the fifth port, which the restore test expects to
// read back as "COM5".
void ChoosePortInCombo(TMainFrame* frame, int index) {
  SelectInList(frame->GetPortComboBox(), index);
  YieldEvents();
}

// Scans all PORT_COUNT radio items of the Port menu and returns the index of the checked one, or
// -1 when none is checked.
int CheckedPortMenuItem(TMainFrame* frame) {
  int checked = -1;
  for (int i = 0; i < TMainFrame::PORT_COUNT; ++i)
    if (frame->GetPortMenu()->IsChecked(ID_SELECT_PORT + i)) {
      // EXPECT rather than ASSERT: a second checked item is recorded as a failure, the scan goes
      // on, and the last checked index is returned.
      EXPECT_EQ(checked, -1) << "two ports checked";
      checked = i;
    }
  return checked;
}

}  // namespace

using MainWindowTest = ConfiguratorTest;

TEST_F(MainWindowTest, RealStartUpShowsTheTitledWindowAndMarksTheProgramRunning) {
  EXPECT_EQ(wxGetApp().startupTitle, "Zarvelin Device Configurator 5.3");
  // 700 x 520, or larger where the theme's controls need more room.
  EXPECT_GE(wxGetApp().startupSize.x, 700);
  EXPECT_GE(wxGetApp().startupSize.y, 520);
  EXPECT_TRUE(wxGetApp().startupMarkerHeld);
  EXPECT_TRUE(TRunningMarker::IsRunning(TApp::RUNNING_MARKER_NAME));
  // A minimum size equal to the opening size means the window can never be shrunk below what it
  // opened with.
  EXPECT_EQ(frame->GetMinSize(), frame->GetSize());
  // The icons may be set only after the first events have run, so this waits for them instead of
  // reading at once.
  EXPECT_TRUE(WaitFor([this] { return frame->GetIcons().GetIconCount() > 0; }));
}

TEST_F(MainWindowTest, MenusCarryTheirItemsAndHelpTexts) {
  wxMenuBar* bar = frame->GetMenuBar();
  const char* const titles[] = {"&Device", "&Port", "&Configuration", "&Firmware", "&Help"};
  // ASSERT, because the loop below indexes exactly five titles.
  ASSERT_EQ(bar->GetMenuCount(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

  struct TItem {
    int id;
    const char* text;
    const char* help;
  };
  // The menu items' own identifiers, apart from the tools' (see the toolbar's test).
  const TItem items[] = {
      {1200, "Zeltrix", "Select Device"},
      {1201, "Quadrix", "Select Device"},
      {1001, "E&xit\tCtrl+Q", "Quit this program"},
      {1100, "COM&1", "Select Port"},
      {1109, "COM1&0", "Select Port"},
      {1129, "COM30", "Select Port"},
      {ID_ASSIGN_SERIAL_DEVICE, "Assign serial device...", "Choose the serial device the selected port leads to"},
      {1002, "Reset to &default", "Reset configuration to default"},
      {1003, "&Load from file...\tCtrl+O", "Load configuration from file"},
      {1004, "&Save to file...\tCtrl+S", "Save configuration to file"},
      {1005, "&Read from device", "Read configuration from device"},
      {1006, "&Write to device", "Write configuration to device"},
      {1007, "&Advanced settings", "Advanced settings dialog"},
      {1008, "Read &version", "Read version information from device"},
      {1009, "&Upgrade firmware...", "Upgrade firmware on device"},
      {1300, "Zarvelin &Home Page", "Open Zarvelin Home Page"},
      {1301, "Zarvelin &Download Page", "Open Zarvelin Download Page"},
      {1302, "&Update Configurator", "Download and install latest configurator version"},
      {wxID_ABOUT, "&About Configurator", "About Zarvelin Device Configurator 5.3"},
  };
  // Each item is looked up by id across the whole menu bar; the ASSERT stops the test at the first
  // missing id, and the streamed id names it.
  for (const TItem& item : items) {
    wxMenuItem* found = bar->FindItem(item.id);
    ASSERT_NE(found, nullptr) << item.id;
    EXPECT_EQ(found->GetItemLabel(), item.text) << item.id;
    EXPECT_EQ(found->GetHelp(), item.help) << item.id;
  }
  // The ports, a separator and the assignment of a device to the selected port.
  ASSERT_EQ(frame->GetPortMenu()->GetMenuItemCount(), 32u);
  EXPECT_TRUE(frame->GetPortMenu()->FindItemByPosition(30)->IsSeparator());
  EXPECT_EQ(frame->GetPortMenu()->FindItemByPosition(31)->GetId(), ID_ASSIGN_SERIAL_DEVICE);
  // The first port and the second kind are radio items, so checking one unchecks the others of its
  // group.
  EXPECT_TRUE(bar->FindItem(ID_SELECT_PORT + 0)->IsRadio());
  EXPECT_TRUE(bar->FindItem(1201)->IsRadio());
}

TEST_F(MainWindowTest, MenusListTheirItemsAndSeparatorsInOrder) {
  // "-" stands for a separator; the Port menu is checked above.
  struct TMenuItems {
    size_t menu;
    std::vector<wxString> items;
  };
  // The numbers are menu positions; position 1, the Port menu, is checked in the test above.
  const TMenuItems menus[] = {
      {0, {"Zeltrix", "Quadrix", "-", "E&xit\tCtrl+Q"}},
      {2,
       {"Reset to &default", "&Load from file...\tCtrl+O", "&Save to file...\tCtrl+S", "&Read from device",
        "&Write to device", "-", "&Advanced settings"}},
      {3, {"Read &version", "&Upgrade firmware..."}},
      {4, {"Zarvelin &Home Page", "Zarvelin &Download Page", "-", "&Update Configurator",
           "&About Configurator"}},
  };
  for (const TMenuItems& expected : menus) {
    const wxMenu* menu = frame->GetMenuBar()->GetMenu(expected.menu);
    std::vector<wxString> items;
    // Separators have no label, so they become "-", and each whole list, order included, is
    // compared in one EXPECT.
    for (const wxMenuItem* item : menu->GetMenuItems())
      items.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
    EXPECT_EQ(items, expected.items) << expected.menu;
  }
}

TEST_F(MainWindowTest, ToolbarHoldsKindsPortAndCommandsInOrder) {
  wxToolBar* tools = frame->GetMainToolBar();
  struct TTool {
    int id;
    int menuId;  // the menu item of the same command
    const char* label;
    const char* help;
  };
  // Tools use ids 1 to 9 and 200 to 201, distinct from the menu ids. A menuId of 0 marks
  // separators and the port control (id 9), which have no menu item.
  const TTool expected[] = {
      {200, 1200, "Zeltrix", "Select Zeltrix"},
      {201, 1201, "Quadrix", "Select Quadrix"},
      {wxID_SEPARATOR, 0, "", ""},
      {9, 0, "Port", ""},
      {wxID_SEPARATOR, 0, "", ""},
      {1, 1002, "Reset", "Reset configuration to default"},
      {2, 1003, "Load", "Load configuration from file"},
      {3, 1004, "Save", "Save configuration to file"},
      {4, 1005, "Read", "Read configuration from device"},
      {5, 1006, "Write", "Write configuration to device"},
      {6, 1007, "Advanced", "Advanced settings dialog"},
      {wxID_SEPARATOR, 0, "", ""},
      {7, 1008, "Version", "Read version information from device"},
      {8, 1009, "Upgrade", "Upgrade firmware on device"},
  };
  // ASSERT, so that GetToolByPos below stays in range.
  ASSERT_EQ(tools->GetToolsCount(), WXSIZEOF(expected));
  for (size_t i = 0; i < WXSIZEOF(expected); ++i) {
    const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
    if (expected[i].id == wxID_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(tool->GetId(), expected[i].id) << i;
    EXPECT_EQ(tool->GetLabel(), expected[i].label) << i;
    // Only buttons have help and bitmaps; this skips the port control, which has a label and
    // nothing more.
    if (tool->IsButton()) {
      EXPECT_EQ(tool->GetShortHelp(), expected[i].help) << i;
      EXPECT_TRUE(tool->GetNormalBitmapBundle().IsOk()) << i;
      // The command's menu item has an identifier of its own.
      EXPECT_NE(frame->GetMenuBar()->FindItem(expected[i].menuId), nullptr) << i;
      // No menu item may answer to a tool's id, so the menu and the toolbar never share an
      // identifier.
      EXPECT_EQ(frame->GetMenuBar()->FindItem(tool->GetId()), nullptr) << i;
    }
  }
  // The first kind tool is a radio tool, so choosing one kind tool releases the other.
  EXPECT_EQ(tools->GetToolByPos(0)->GetKind(), wxITEM_RADIO);
  EXPECT_TRUE(tools->GetToolByPos(1)->GetDisabledBitmapBundle().IsOk());
  wxComboBox* combo = frame->GetPortComboBox();
  // Thirty entries, one for each port item in the Port menu, from COM1 at 0 to COM30 at 29.
  ASSERT_EQ(combo->GetCount(), 30u);
  EXPECT_EQ(combo->GetString(0), "COM1");
  EXPECT_EQ(combo->GetString(29), "COM30");
  // Read-only: the user can pick only a listed port, never type a name of their own.
  EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
}

TEST_F(MainWindowTest, FirstStartWithEmptyStoreShowsBandDecoderOnCom1WithDefaults) {
  // An empty store yields the first kind (the band decoder, with its Zel page), the first port,
  // default configurations and no remembered files.
  EXPECT_EQ(frame->GetCurrentDeviceIndex(), 0);
  EXPECT_EQ(frame->GetCurrentPortIndex(), 0);
  EXPECT_EQ(frame->GetPortComboBox()->GetSelection(), 0);
  EXPECT_EQ(CheckedPortMenuItem(frame), 0);
  EXPECT_TRUE(frame->GetDeviceMenu()->IsChecked(ID_MENU_SELECT_DEVICE + 0));
  EXPECT_TRUE(frame->GetMainToolBar()->GetToolState(ID_SELECT_DEVICE + 0));
  EXPECT_FALSE(frame->GetMainToolBar()->GetToolState(ID_SELECT_DEVICE + 1));

  TDevicePanel* page = frame->CurrentDevice().GetDevicePanel();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetParent(), frame->GetMainPanel());
  EXPECT_NE(dynamic_cast<TDevicePanel_Zel*>(page), nullptr);
  // Two status fields: the welcome text in field 0, and field 1 empty because nothing has been
  // read yet.
  EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 2);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Welcome to Zarvelin device world!");
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
  EXPECT_EQ(frame->GetDataDirectory(), "");

  // Comparing the saved text of each configuration with that of a default-constructed one checks
  // all of its fields at once.
  EXPECT_EQ(SavedText(*StackSwitch(frame).GetConfiguration()), SavedText(TConfiguration_Qdr()));
  EXPECT_EQ(SavedText(*frame->GetDevices()[0].GetConfiguration()), SavedText(TConfiguration_Zel()));
  for (size_t i = 0; i < frame->GetDevices().GetCount(); ++i) {
    EXPECT_EQ(frame->GetDevices()[i].GetLastCfgFileName(), "");
    EXPECT_EQ(frame->GetDevices()[i].GetLastFirmwareFileName(), "");
  }
}

TEST_F(MainWindowTest, KindPortAndConfigurationsAreRestoredOnTheNextStart) {
  // The kind is chosen through its tool id here; the switching test below also uses the menu id.
  SendCommand(frame, ID_SELECT_DEVICE + 1);
  ChoosePortInCombo(frame, 4);
  ChooseStackType(frame, "Tarnis Four Square");
  // The text is taken before the restart and compared with the configuration afterwards.
  const wxString configuration = SavedText(*StackSwitch(frame).GetConfiguration());

  Restart();

  EXPECT_EQ(frame->GetCurrentDeviceIndex(), 1);
  EXPECT_EQ(frame->GetCurrentPortIndex(), 4);
  EXPECT_EQ(frame->CurrentPort().GetLabel(), "COM5");
  EXPECT_EQ(frame->GetPortComboBox()->GetValue(), "COM5");
  EXPECT_EQ(CheckedPortMenuItem(frame), 4);
  EXPECT_TRUE(frame->GetDeviceMenu()->IsChecked(ID_MENU_SELECT_DEVICE + 1));
  EXPECT_TRUE(frame->GetMainToolBar()->GetToolState(ID_SELECT_DEVICE + 1));
  EXPECT_EQ(SavedText(*StackSwitch(frame).GetConfiguration()), configuration);
  auto* page = dynamic_cast<TDevicePanel_Qdr*>(frame->CurrentDevice().GetDevicePanel());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetStackTypeComboBox()->GetValue(), "Tarnis Four Square");

  // Reads the settings file directly to pin down the key names. The two indices are top-level
  // keys; each kind keeps its own group, "Qdr" and "Zel".
  wxFileConfig stored(wxString(), wxString(), SettingsFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
  EXPECT_EQ(stored.ReadLong("currentDeviceIndex", -1), 1);
  EXPECT_EQ(stored.ReadLong("currentPortIndex", -1), 4);
  // Only the presence of these entries is checked here; the stored form of stack_type is checked
  // in the session-end test.
  EXPECT_TRUE(stored.HasEntry("Qdr/cfgAtExit/stack_type"));
  EXPECT_TRUE(stored.HasEntry("Zel/lastCfgFileName"));
}

TEST_F(MainWindowTest, PortComboAndPortMenuAlwaysAgree) {
  // The indices include the first (0) and the last (29) port. Each choice goes through the combo
  // and must check the matching menu item.
  for (int index : {4, 29, 0, 9}) {
    ChoosePortInCombo(frame, index);
    EXPECT_EQ(frame->GetCurrentPortIndex(), index);
    EXPECT_EQ(CheckedPortMenuItem(frame), index);
  }
  // The other direction: a menu command must move the combo's selection as well.
  for (int index : {12, 1, 29}) {
    SendCommand(frame, ID_SELECT_PORT + index);
    EXPECT_EQ(frame->GetCurrentPortIndex(), index);
    EXPECT_EQ(frame->GetPortComboBox()->GetSelection(), index);
    EXPECT_EQ(CheckedPortMenuItem(frame), index);
  }
}

TEST_F(MainWindowTest, SwitchingKindsReplacesThePageAndKeepsEachConfiguration) {
  SendCommand(frame, ID_SELECT_DEVICE + 1);
  ChooseStackType(frame, "Quenda Yagi Stack S2");
  const wxString configuration = SavedText(*StackSwitch(frame).GetConfiguration());
  // A wxWeakRef turns null when its window is destroyed, which shows whether switching away
  // destroys the old page.
  wxWeakRef<TDevicePanel> qdrPage(frame->CurrentDevice().GetDevicePanel());
  ASSERT_TRUE(qdrPage);

  // The kind's menu item here, its tool below: the menu and the tools agree.
  SendCommand(frame, ID_MENU_SELECT_DEVICE + 0);
  EXPECT_FALSE(qdrPage) << "the old page is destroyed, once";
  // The Qdr device holds no page while another kind is shown.
  EXPECT_EQ(StackSwitch(frame).GetDevicePanel(), nullptr);
  EXPECT_TRUE(frame->GetDeviceMenu()->IsChecked(ID_MENU_SELECT_DEVICE + 0));
  EXPECT_TRUE(frame->GetMainToolBar()->GetToolState(ID_SELECT_DEVICE + 0));
  EXPECT_FALSE(frame->GetMainToolBar()->GetToolState(ID_SELECT_DEVICE + 1));
  // A single child means the new page replaced the old one rather than being added beside it.
  EXPECT_EQ(frame->GetMainPanel()->GetChildren().size(), 1u);

  SendCommand(frame, ID_SELECT_DEVICE + 1);
  EXPECT_TRUE(frame->GetMainToolBar()->GetToolState(ID_SELECT_DEVICE + 1));
  EXPECT_TRUE(frame->GetDeviceMenu()->IsChecked(ID_MENU_SELECT_DEVICE + 1));
  // The configuration outlives its page: the page that is built again shows the settings that were
  // kept.
  EXPECT_EQ(SavedText(*StackSwitch(frame).GetConfiguration()), configuration);
  auto* page = dynamic_cast<TDevicePanel_Qdr*>(frame->CurrentDevice().GetDevicePanel());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetStackTypeComboBox()->GetValue(), "Quenda Yagi Stack S2");
  // The summary is rebuilt from the kept configuration too, not only the list's value.
  EXPECT_EQ(page->GetSummaryControl()->GetValue(), qdr_summary::QuendaS2("            "));
  EXPECT_EQ(frame->GetMainPanel()->GetChildren().size(), 1u);
}

TEST_F(MainWindowTest, EachKindsPageSetsOrClearsTheStatusLine) {
  SendCommand(frame, ID_SELECT_DEVICE + 1);
  // Marks the configuration as just read from the device; UpdateControls passes that state on to
  // the page and to status field 1.
  StackSwitch(frame).GetConfiguration_Qdr()->SetJustRead();
  StackSwitch(frame).UpdateControls();
  ASSERT_EQ(frame->GetStatusBar()->GetStatusText(1), "Configuration read from the device");

  SendCommand(frame, ID_SELECT_DEVICE + 0);  // a page that read nothing
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
  // The text returns with the kind, so the status line follows each kind's state rather than the
  // last text shown.
  SendCommand(frame, ID_SELECT_DEVICE + 1);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Configuration read from the device");
}

TEST_F(MainWindowTest, IndicesOutsideTheListsFromADamagedStoreFallBackToTheFirst) {
  // Each pair is a device index and a port index: one past the end (7, 30), negative, not a
  // number, and too large for 32 bits (2147483648 is one past the largest 32-bit int).
  const char* const cases[][2] = {{"7", "30"}, {"-1", "-3"}, {"x", "COM5"}, {"99999999999", "2147483648"}};
  for (const auto& values : cases) {
    // The store is written while the configurator is closed, so the program's own saving cannot
    // overwrite these values.
    CloseConfigurator();
    wxFileConfig store(wxString(), wxString(), SettingsFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    store.Write("currentDeviceIndex", wxString(values[0]));
    store.Write("currentPortIndex", wxString(values[1]));
    // An unusable stack type must also fall back, to ORVEL_STACK_SELECTOR, as checked below.
    store.Write("Qdr/cfgAtExit/stack_type", "250");
    // Flush writes the file before the next start reads it.
    ASSERT_TRUE(store.Flush());
    StartConfigurator();
    EXPECT_EQ(frame->GetCurrentDeviceIndex(), 0) << values[0];
    EXPECT_EQ(frame->GetCurrentPortIndex(), 0) << values[1];
    EXPECT_EQ(StackSwitch(frame).GetConfiguration_Qdr()->GetStackType(), ORVEL_STACK_SELECTOR);
  }
}

// The band decoder is a full kind: its configuration commands act on its own
// record and page (the device commands are exercised against the simulated
// band decoder elsewhere). Save and load come from their menu items here.
TEST_F(MainWindowTest, TheBandDecoderKindTakesTheFileCommands) {
  // The band decoder is the kind shown after the fixture's start; the reference cast throws if
  // another kind is current.
  auto& bandDecoder = dynamic_cast<TDevice_Zel&>(frame->CurrentDevice());
  TConfiguration_Zel* configuration = bandDecoder.GetConfiguration_Zel();
  // A value other than the default, so that both the reset and the load below make a visible
  // change.
  configuration->SetRigType(74);  // Icom IC-756 ProIII
  const wxString path = HomeFolder() + "/shack.Zel";
  // wxTEST_DIALOG answers the file dialog that the command opens with the given path, so the save
  // goes to that file.
  wxTEST_DIALOG(SendCommand(frame, ID_MENU_SAVE_CFG), ExpectFile(path));
  EXPECT_TRUE(wxFileExists(path));
  EXPECT_EQ(bandDecoder.GetLastCfgFileName(), path);

  // A reset restores the defaults in the record and refreshes the page's list to match.
  SendCommand(frame, ID_MENU_RESET_CFG);
  EXPECT_EQ(SavedText(*configuration), SavedText(TConfiguration_Zel()));
  auto* page = dynamic_cast<TDevicePanel_Zel*>(bandDecoder.GetDevicePanel());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetRigTypeComboBox()->GetValue(), "PC (LPT port) or Yaesu BAND DATA");

  // Loading the same file brings the rig type back into both the configuration and the page.
  wxTEST_DIALOG(SendCommand(frame, ID_MENU_LOAD_CFG), ExpectFile(path));
  EXPECT_EQ(configuration->GetRigType(), 74);
  EXPECT_EQ(page->GetRigTypeComboBox()->GetValue(), "Icom IC-756 ProIII");
}

TEST_F(MainWindowTest, ExitSavesTheSettingsAndClosesTheWindow) {
  SendCommand(frame, ID_SELECT_PORT + 7);
  // Closing completes through later events, so the weak reference is polled until the frame has
  // been destroyed.
  wxWeakRef<TMainFrame> closing(frame);
  SendCommand(frame, ID_QUIT);
  ASSERT_TRUE(WaitFor([&closing] { return !closing; }));
  // The window is gone; nothing below may use the pointer.
  frame = nullptr;
  wxFileConfig stored(wxString(), wxString(), SettingsFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
  // The port chosen before Exit is found in the file, which shows that Exit saved the settings.
  EXPECT_EQ(stored.ReadLong("currentPortIndex", -1), 7);
}

// The standard keys, pressed on the keyboard while a page's list has the
// focus, reach their commands through the menu bar.
TEST_F(MainWindowTest, CtrlOLoadsCtrlSSavesAndCtrlQQuits) {
  auto* page = dynamic_cast<TDevicePanel_Zel*>(frame->CurrentDevice().GetDevicePanel());
  ASSERT_NE(page, nullptr);
  wxWindow* list = page->GetRigTypeComboBox();
  // Key presses go to the focused window, so the frame is raised and the list is given focus
  // first. WaitFor is needed because focus arrives through events.
  frame->Raise();
  list->SetFocus();
  ASSERT_TRUE(WaitFor([list] { return list->HasFocus(); }));
  wxUIActionSimulator keyboard;

  const struct {
    int key;
    const char* dialogTitle;
  } fileKeys[] = {{'o', "Load configuration file"}, {'s', "Save configuration file"}};
  for (const auto& fileKey : fileKeys) {
    ExpectFile::TProposal proposal;
    // The simulated key opens a file dialog later, so the test waits until ExpectFile has recorded
    // the dialog's title. Answering wxID_CANCEL leaves nothing loaded or saved.
    wxTEST_DIALOG(keyboard.Char(fileKey.key, wxMOD_CONTROL);
                  EXPECT_TRUE(WaitFor([&proposal] { return !proposal.title.empty(); })),
                  ExpectFile(HomeFolder() + "/unused.Zel", &proposal, wxID_CANCEL));
    EXPECT_EQ(proposal.title, fileKey.dialogTitle);
  }

  SendCommand(frame, ID_SELECT_PORT + 5);
  wxWeakRef<TMainFrame> closing(frame);
  // Ctrl+Q must quit just as the Exit command does, saving on the way.
  keyboard.Char('q', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([&closing] { return !closing; }));
  frame = nullptr;
  wxFileConfig stored(wxString(), wxString(), SettingsFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
  EXPECT_EQ(stored.ReadLong("currentPortIndex", -1), 5) << "saved as Exit saves";
}

TEST_F(MainWindowTest, TheEndOfTheSessionSavesTheSettingsAndClosesTheWindow) {
  // Each signal in turn: the kind, port and stack type chosen before it must be found in the file
  // once the window has closed.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    SendCommand(frame, ID_SELECT_DEVICE + 1);
    SendCommand(frame, ID_SELECT_PORT + 6);
    ChooseStackType(frame, "Quenda Yagi Stack S2");
    wxWeakRef<TMainFrame> closing(frame);
    // raise delivers the signal to this process; the program must turn it into a save and a close.
    raise(signal);
    ASSERT_TRUE(WaitFor([&closing] { return !closing; }));
    frame = nullptr;
    wxFileConfig stored(wxString(), wxString(), SettingsFilePath(), wxString(),
                        wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(stored.ReadLong("currentDeviceIndex", -1), 1);
    EXPECT_EQ(stored.ReadLong("currentPortIndex", -1), 6);
    // The stack type is stored as its value in at least two upper-case hex digits.
    EXPECT_EQ(stored.Read("Qdr/cfgAtExit/stack_type", wxString()),
              wxString::Format("%02X", QUENDA_S2_STACK));
    // Removing the file and starting again gives each signal an empty store and a fresh window.
    wxRemoveFile(SettingsFilePath());
    StartConfigurator();
  }
}

TEST_F(MainWindowTest, ASignalDuringAModalBoxSavesAtOnceAndClosesAfterTheBox) {
  SendCommand(frame, ID_SELECT_PORT + 3);
  wxWeakRef<TMainFrame> closing(frame);
  bool savedAtOnce = false;
  bool openWhileTheBoxIs = false;
  // The window tries the close again at every idle time.
  int idleTimes = 0;
  // Skip lets the frame's own idle handling run as well as this counter.
  frame->Bind(wxEVT_IDLE, [&idleTimes](wxIdleEvent& event) {
    ++idleTimes;
    event.Skip();
  });
  // A modal box runs a loop of its own; this one stands for it.
  wxGUIEventLoop box;
  // CallAfter runs once the box's loop dispatches events, so the signal arrives while a modal loop
  // is running.
  frame->CallAfter([&] {
    raise(SIGTERM);
    // The file holds port 3 soon after the signal: the save does not wait for the box to close.
    savedAtOnce = WaitFor([] {
      wxFileConfig stored(wxString(), wxString(), SettingsFilePath(), wxString(),
                          wxCONFIG_USE_LOCAL_FILE);
      return stored.ReadLong("currentPortIndex", -1) == 3;
    });
    // Saved, so the signal has been handled: two more tries under the box.
    const int handled = idleTimes;
    // Succeeds after two more idle times; if the window closed instead, openWhileTheBoxIs records
    // the failure.
    EXPECT_TRUE(WaitFor([&] { return !closing || idleTimes >= handled + 2; }));
    openWhileTheBoxIs = closing;
    // Leaving the loop stands for closing the box; only after this may the window close.
    box.Exit();
  });
  box.Run();
  EXPECT_TRUE(savedAtOnce);
  EXPECT_TRUE(openWhileTheBoxIs) << "closed under the open box";
  EXPECT_TRUE(WaitFor([&closing] { return !closing; }));
  frame = nullptr;
}

// The settings folder cannot be created: its parent is a file (which stops
// root too). The user gets the system's reason, in one box, whether the window
// is closed or the session ends (which saves at once and again on closing).
TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReportedOnceWithTheReason) {
  // A plain file where the settings folder's parent should be, so creating the folder fails with
  // ENOTDIR.
  const wxString blocker = HomeFolder() + "/not-a-folder";
  wxFFileOutputStream(blocker).Write("x", 1);
  wxString saved;
  // Kept so the variable can be set back at the end.
  wxGetEnv("XDG_CONFIG_HOME", &saved);
  wxSetEnv("XDG_CONFIG_HOME", blocker);
  // The expected text: the full settings path, a newline, then the system's own message for
  // ENOTDIR.
  const wxString message = "The settings could not be saved to " + blocker +
                           "/Zarvelin/jastel.conf\n" + wxString(strerror(ENOTDIR), wxConvLibc);
  // Closing the window tries to save and must bring up exactly this one box.
  wxTEST_DIALOG(CloseConfigurator(), ExpectMessage("Error", message));

  StartConfigurator();
  wxWeakRef<TMainFrame> closing(frame);
  // After a signal the program saves at once and again on closing, yet only one box may appear.
  wxTEST_DIALOG(raise(SIGTERM); WaitFor([&closing] { return !closing; }), ExpectMessage("Error", message));
  EXPECT_FALSE(closing);
  frame = nullptr;
  wxSetEnv("XDG_CONFIG_HOME", saved);
}
