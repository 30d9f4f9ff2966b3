#include "main_frame.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <memory>
#include <vector>

#include "busy_notice.h"
#include "device_kinds.h"
#include "lazy_combo_box.h"
#include "pictures.h"
#include "settings_store.h"
#include "wx_modification.h"
#include "zarvelin_version.h"

namespace {

const char* const VENDOR_NAME = ZARVELIN_VENDOR;
const char* const PROGRAM_NAME = "jastel";

TSettingsStore Store() { return TSettingsStore(VENDOR_NAME, PROGRAM_NAME); }

// An index from the settings store is only trusted inside its list.
int CheckedIndex(long index, size_t count) {
  return index >= 0 && static_cast<size_t>(index) < count ? static_cast<int>(index) : 0;
}

}  // namespace

const wxSize TMainFrame::INITIAL_SIZE(700, 520);

// clang-format off
wxBEGIN_EVENT_TABLE(TMainFrame, wxFrame)
  EVT_MENU(ID_RESET_CFG, TMainFrame::OnResetCfg)
  EVT_MENU(ID_LOAD_CFG, TMainFrame::OnLoadCfg)
  EVT_MENU(ID_SAVE_CFG, TMainFrame::OnSaveCfg)
  EVT_MENU(ID_READ_CFG, TMainFrame::OnReadCfg)
  EVT_MENU(ID_WRITE_CFG, TMainFrame::OnWriteCfg)
  EVT_MENU(ID_ADVANCED_CFG, TMainFrame::OnAdvancedCfg)
  EVT_MENU(ID_READ_VERSION, TMainFrame::OnReadVersion)
  EVT_MENU(ID_UPGRADE_FIRMWARE, TMainFrame::OnUpgradeFirmware)
  EVT_COMBOBOX(ID_COMBO_PORT, TMainFrame::OnComboSelectPort)
  EVT_MENU_RANGE(ID_SELECT_DEVICE, ID_SELECT_DEVICE_LAST, TMainFrame::OnToolSelectDevice)
  EVT_MENU(ID_QUIT, TMainFrame::OnQuit)
  EVT_MENU(ID_MENU_RESET_CFG, TMainFrame::OnResetCfg)
  EVT_MENU(ID_MENU_LOAD_CFG, TMainFrame::OnLoadCfg)
  EVT_MENU(ID_MENU_SAVE_CFG, TMainFrame::OnSaveCfg)
  EVT_MENU(ID_MENU_READ_CFG, TMainFrame::OnReadCfg)
  EVT_MENU(ID_MENU_WRITE_CFG, TMainFrame::OnWriteCfg)
  EVT_MENU(ID_MENU_ADVANCED_CFG, TMainFrame::OnAdvancedCfg)
  EVT_MENU(ID_MENU_READ_VERSION, TMainFrame::OnReadVersion)
  EVT_MENU(ID_MENU_UPGRADE_FIRMWARE, TMainFrame::OnUpgradeFirmware)
  EVT_MENU_RANGE(ID_SELECT_PORT, ID_SELECT_PORT_LAST, TMainFrame::OnMenuSelectPort)
  EVT_MENU_RANGE(ID_MENU_SELECT_DEVICE, ID_MENU_SELECT_DEVICE_LAST, TMainFrame::OnMenuSelectDevice)
  EVT_MENU(ID_ASSIGN_SERIAL_DEVICE, TMainFrame::OnAssignSerialDevice)
  EVT_MENU(ID_HOME_PAGE, TMainFrame::OnOpenUrl)
  EVT_MENU(ID_DOWNLOAD_PAGE, TMainFrame::OnOpenUrl)
  EVT_MENU(ID_UPDATE_CONFIGURATOR, TMainFrame::OnUpdateConfigurator)
  EVT_MENU(ID_ABOUT, TMainFrame::OnAbout)
  EVT_CLOSE(TMainFrame::OnClose)
  EVT_IDLE(TMainFrame::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

TMainFrame::TMainFrame(const wxString& title, const wxPoint& position, const wxSize& size,
                       long style)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style) {
  // Drawing the icons would only delay the window: they follow right after it.
  CallAfter([this] { SetIcons(TPictures::ProgramIcons()); });
  CreateDeviceList();
  for (int i = 0; i < PORT_COUNT; ++i) ports.Add(TPort(i));
  LoadConfig();

  CreateMenus();
  CreateMainToolBar();

  CreateStatusBar(2, wxSTB_DEFAULT_STYLE);  // with a size grip
  SetStatusText("Welcome to Zarvelin device world!", 0);

  mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxBORDER_NONE);
  mainSizer = new wxBoxSizer(wxVERTICAL);
  mainPanel->SetSizer(mainSizer);

  SetCurrentPort(currentPortIndex);
  MeasurePages();
  SetCurrentDevice(currentDeviceIndex);
  UpdatePortMenuLabels();
  // An adapter plugged in meanwhile changes what the ports lead to.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive()) UpdatePortDestinations();
    event.Skip();
  });
  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
    if (event.GetMenu() == portMenu) UpdatePortMenuLabels();
    event.Skip();
  });

  Centre(wxBOTH);
}

TMainFrame::~TMainFrame() {
  // The page is a child of the main panel as well: let its device entry
  // destroy it while the panel still stands, before wx destroys the children.
  for (size_t i = 0; i < devices.GetCount(); ++i) devices[i].DestroyDevicePanel();
  // Has no parent to take it along; an upgrade closes it before it returns.
  if (progressDialog) progressDialog->Destroy();
}

void TMainFrame::CreateDeviceList() { CreateDevicesList(devices); }

void TMainFrame::CreateMenus() {
  auto* menuBar = new wxMenuBar;
  for (const TFrameMenu& frameMenu : FRAME_MENUS) {
    auto* menu = new wxMenu;
    // The kinds and the ports come first in their menus.
    if (frameMenu.menu == TMenu::DEVICE) {
      deviceMenu = menu;
      for (size_t i = 0; i < devices.GetCount(); ++i)
        menu->AppendRadioItem(ID_MENU_SELECT_DEVICE + static_cast<int>(i), devices[i].GetCaption(),
                              devices[i].GetMenuHelp());
    } else if (frameMenu.menu == TMenu::PORT) {
      portMenu = menu;
      for (size_t i = 0; i < ports.GetCount(); ++i)
        menu->AppendRadioItem(ID_SELECT_PORT + static_cast<int>(i), ports[i].GetLabelWithShortCut(),
                              SELECT_PORT_HELP);
    }
    for (const TFrameCommand& command : FRAME_COMMANDS) {
      if (command.menu != frameMenu.menu) continue;
      if (command.separatorBefore) menu->AppendSeparator();
      menu->Append(command.menuId, CommandMenuText(command), CommandHelp(command, GetTitle()))
          ->Enable(IsCommandEnabled(command.menuId));
    }
    menuBar->Append(menu, frameMenu.title);
  }
  SetMenuBar(menuBar);
}

void TMainFrame::CreateMainToolBar() {
  toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  toolBar->SetToolBitmapSize(wxSize(24, 24));
  for (size_t i = 0; i < devices.GetCount(); ++i) {
    const TDevice& device = devices[i];
    toolBar->AddTool(ID_SELECT_DEVICE + static_cast<int>(i), device.GetCaption(),
                     device.GetBitmap1(), device.GetBitmap2(), wxITEM_RADIO, device.GetToolHelp());
  }
  toolBar->AddSeparator();

  wxArrayString portLabels;
  for (size_t i = 0; i < ports.GetCount(); ++i) portLabels.Add(ports[i].GetLabel());
  // Its natural width: 60 pixels would cut "COM30" and the button off under GTK themes.
  // The toolkit gets the rows after the first paint.
  auto* portList = new TLazyComboBox(toolBar, ID_COMBO_PORT, wxDefaultPosition, wxDefaultSize,
                                     portLabels, std::vector<void*>(), wxCB_READONLY);
  portList->SetSelection(0);
  // Its tooltip says where the selected port leads (SetCurrentPort).
  portComboBox = portList;
  toolBar->AddControl(portComboBox, "Port");

  // The tools of one menu form a group.
  const TFrameCommand* previous = nullptr;
  for (const TFrameCommand& command : FRAME_COMMANDS) {
    if (!command.toolText) continue;
    if (!previous || previous->menu != command.menu) toolBar->AddSeparator();
    toolBar->AddTool(command.toolId, command.toolText, TPictures::Bundle(command.picture),
                     CommandHelp(command, GetTitle()));
    previous = &command;
  }
  toolBar->Realize();
}

void TMainFrame::SetCurrentDevice(int index) {
  if (!devices.IsValidIndex(index)) return;
  toolBar->ToggleTool(ID_SELECT_DEVICE + currentDeviceIndex, false);
  toolBar->ToggleTool(ID_SELECT_DEVICE + index, true);
  deviceMenu->Check(ID_MENU_SELECT_DEVICE + index, true);

  mainPanel->Freeze();
  TDevice& previous = CurrentDevice();
  if (TDevicePanel* page = previous.GetDevicePanel()) mainSizer->Detach(page);
  previous.DestroyDevicePanel();

  currentDeviceIndex = index;
  TDevicePanel* page = CurrentDevice().CreateDevicePanel(mainPanel);
  mainSizer->Add(page, 1, wxEXPAND);
  pageMeasuredShown = false;
  page->Bind(wxEVT_PAINT, &TMainFrame::OnPagePainted, this);
  FitToPages();
  mainPanel->Layout();
  mainPanel->Thaw();
}

void TMainFrame::MeasurePages() {
  for (size_t i = 0; i < devices.GetCount(); ++i) {
    if (static_cast<int>(i) == currentDeviceIndex) continue;
    TDevicePanel* page = devices[i].CreateDevicePanel(mainPanel);
    page->Hide();
    pagesMinimum.IncTo(page->GetBestSize());
    devices[i].DestroyDevicePanel();
  }
}

void TMainFrame::FitToPages() {
  if (const TDevicePanel* page = CurrentDevice().GetDevicePanel()) pagesMinimum.IncTo(page->GetBestSize());
  // 700 x 520 held the pages in the theme they were drawn for; GTK's
  // controls are larger.
  wxSize minimum = ClientToWindowSize(pagesMinimum);
  minimum.IncTo(wxSize(toolBar->GetBestSize().x, 0));
  minimum.IncTo(INITIAL_SIZE);
  SetMinSize(minimum);
  wxSize size = GetSize();
  size.IncTo(minimum);
  if (size != GetSize()) SetSize(size);
}

void TMainFrame::OnPagePainted(wxPaintEvent& event) {
  event.Skip();
  if (auto* page = dynamic_cast<wxWindow*>(event.GetEventObject()))
    page->Unbind(wxEVT_PAINT, &TMainFrame::OnPagePainted, this);
  // Not while GTK draws: the window may change its size.
  CallAfter(&TMainFrame::FitToShownPage);
}

void TMainFrame::FitToShownPage() {
  TDevicePanel* page = CurrentDevice().GetDevicePanel();
  if (page == nullptr || pageMeasuredShown) return;
  pageMeasuredShown = true;
  // Its own controls; not the summary's box, whose best size is the extent
  // of what it holds, which follows the window.
  for (wxWindow* control : page->GetChildren())
    if (control->GetChildren().empty()) control->InvalidateBestSize();
  page->FitListsOnScreen();
  portComboBox->InvalidateBestSize();
  const wxSize portList = portComboBox->GetBestSize();
  if (portList.x > portComboBox->GetSize().x) portComboBox->SetSize(portList);
  FitToPages();
  mainPanel->Layout();
}

void TMainFrame::SetCurrentPort(int index) {
  if (!ports.IsValidIndex(index)) return;
  currentPortIndex = index;
  portMenu->Check(ID_SELECT_PORT + index, true);
  portComboBox->SetSelection(index);
  UpdatePortToolTip();
}

void TMainFrame::LoadConfig() {
  const TSettingsStore settings = Store();
  std::unique_ptr<wxFileConfig> store = settings.Open();
  currentDeviceIndex = CheckedIndex(store->ReadLong("currentDeviceIndex", 0), devices.GetCount());
  currentPortIndex = CheckedIndex(store->ReadLong("currentPortIndex", 0), ports.GetCount());
  dataDirectory = store->Read("dataDirectory", wxString());
  for (size_t i = 0; i < devices.GetCount(); ++i) {
    TDevice& device = devices[i];
    const wxString prefix = device.GetShortCaption();
    device.SetLastFirmwareFileName(store->Read(prefix + "/lastFirmwareFileName", wxString()));
    device.SetLastCfgFileName(store->Read(prefix + "/lastCfgFileName", wxString()));
    // Nothing stored yet (the first start): the kind keeps its defaults.
    if (store->HasGroup(prefix + "/cfgAtExit")) {
      store->SetPath("/" + prefix + "/cfgAtExit");
      device.GetConfiguration()->Load(store.get());
      store->SetPath("/");
    }
  }
}

bool TMainFrame::SaveConfig() {
  const TSettingsStore settings = Store();
  std::unique_ptr<wxFileConfig> store = settings.Open();
  store->Write("currentDeviceIndex", static_cast<long>(currentDeviceIndex));
  store->Write("currentPortIndex", static_cast<long>(currentPortIndex));
  store->Write("dataDirectory", dataDirectory);
  for (size_t i = 0; i < devices.GetCount(); ++i) {
    const TDevice& device = devices[i];
    const wxString prefix = device.GetShortCaption();
    store->Write(prefix + "/lastFirmwareFileName", device.GetLastFirmwareFileName());
    store->Write(prefix + "/lastCfgFileName", device.GetLastCfgFileName());
    store->SetPath("/" + prefix + "/cfgAtExit");
    device.GetConfiguration()->Save(store.get());
    store->SetPath("/");
  }
  const wxString reason = settings.Save(*store);
  if (reason.empty()) {
    reportedSaveFailure.clear();
    return true;
  }
  const wxString message =
      MyFormat("The settings could not be saved to %s\n%s", settings.UserFilePath(), reason);
  if (message == reportedSaveFailure) return false;
  reportedSaveFailure = message;
  wxMessageBox(message, "Error", wxOK | wxICON_ERROR, this);
  return false;
}

void TMainFrame::OnClose(wxCloseEvent&) {
  SaveConfig();
  Destroy();
}

void TMainFrame::OnQuit(wxCommandEvent&) { Close(true); }

void TMainFrame::CloseOnSignal() {
  // The session may end before anyone closes an open box: keep the settings now.
  SaveConfig();
  closeRequested = true;
  CloseIfRequested();
  // A signal is handled without any window event: nothing else would wake the
  // main loop for the idle time that deletes the window or retries the close.
  wxWakeUpIdle();
}

void TMainFrame::CloseIfRequested() {
  if (!closeRequested) return;
  // A modal box runs its own loop, and a device exchange is on the stack
  // behind its busy notice: destroying the window under either would pull
  // their parent away. The next idle time in the main loop tries again.
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  if (TConnecting::IsShown() || (active && wxTheApp && active != wxTheApp->GetMainLoop())) return;
  closeRequested = false;
  Close(true);
}

void TMainFrame::OnIdle(wxIdleEvent& event) {
  event.Skip();
  CloseIfRequested();
}

void TMainFrame::OnMenuSelectPort(wxCommandEvent& event) {
  SetCurrentPort(event.GetId() - ID_SELECT_PORT);
}

void TMainFrame::OnComboSelectPort(wxCommandEvent&) { SetCurrentPort(portComboBox->GetSelection()); }

void TMainFrame::OnMenuSelectDevice(wxCommandEvent& event) {
  SetCurrentDevice(event.GetId() - ID_MENU_SELECT_DEVICE);
}

void TMainFrame::OnToolSelectDevice(wxCommandEvent& event) {
  SetCurrentDevice(event.GetId() - ID_SELECT_DEVICE);
}
