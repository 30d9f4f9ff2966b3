// The configurator's main window: menus, toolbar, status bar and the page of
// the selected device kind. It owns the device catalogue and the port list and
// keeps the selections, last files and configurations in the settings store.
#pragma once

#include <wx/frame.h>
#include <wx/string.h>

#include "device.h"
#include "serial_port.h"

class wxBoxSizer;
class wxComboBox;
class wxFileConfig;
class wxFileDialog;
class wxMenu;
class wxPanel;
class wxProgressDialog;
class wxToolBar;
struct TNewVersion;
struct TVersion;

// Command identifiers: menu items and tools that do the same share a handler.
enum TCommandId_jastel : int {
  ID_RESET_CFG = 1,
  ID_LOAD_CFG = 2,
  ID_SAVE_CFG = 3,
  ID_READ_CFG = 4,
  ID_WRITE_CFG = 5,
  ID_ADVANCED_CFG = 6,
  ID_READ_VERSION = 7,
  ID_UPGRADE_FIRMWARE = 8,
  ID_COMBO_PORT = 9,
  ID_TOOL_DEVICE = 200,  // + device index
  ID_TOOL_DEVICE_LAST = 299,
  ID_MENU_QUIT = 1001,
  ID_MENU_RESET_CFG = 1002,
  ID_MENU_LOAD_CFG = 1003,
  ID_MENU_SAVE_CFG = 1004,
  ID_MENU_READ_CFG = 1005,
  ID_MENU_WRITE_CFG = 1006,
  ID_MENU_ADVANCED_CFG = 1007,
  ID_MENU_READ_VERSION = 1008,
  ID_MENU_UPGRADE_FIRMWARE = 1009,
  ID_MENU_PORT = 1100,  // + port index
  ID_MENU_PORT_LAST = 1199,
  ID_MENU_DEVICE = 1200,  // + device index
  ID_MENU_DEVICE_LAST = 1299,
  ID_MENU_HOME_PAGE = 1300,
  ID_MENU_DOWNLOAD_PAGE = 1301,
  ID_MENU_UPDATE_CONFIGURATOR = 1302,
  ID_MENU_ASSIGN_SERIAL_DEVICE = 1400,
};

class TMainFrame : public wxFrame {
 public:
  static constexpr int PORT_COUNT = 30;
  static const wxSize INITIAL_SIZE;

  TMainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style);
  ~TMainFrame() override;

  void CreateDeviceList();
  void SetCurrentDevice(int index);
  void SetCurrentPort(int index);
  TDevice& CurrentDevice() const { return devices[currentDeviceIndex]; }
  TPort& CurrentPort() const { return ports[currentPortIndex]; }
  int GetCurrentDeviceIndex() const { return currentDeviceIndex; }
  int GetCurrentPortIndex() const { return currentPortIndex; }
  const TDeviceArray& GetDevices() const { return devices; }
  const wxString& GetDataDirectory() const { return dataDirectory; }

  void LoadConfig();
  // False when the settings could not be written (the user has been told,
  // once for the same reason: a signal saves before the close saves again).
  bool SaveConfig();
  // The session ends: the settings are saved at once; the window closes as
  // "Exit" would, as soon as no modal box and no device exchange is running.
  void CloseOnSignal();

  wxComboBox* GetPortComboBox() const { return portComboBox; }
  wxMenu* GetPortMenu() const { return portMenu; }
  wxMenu* GetDeviceMenu() const { return deviceMenu; }
  wxToolBar* GetMainToolBar() const { return toolBar; }
  wxPanel* GetMainPanel() const { return mainPanel; }

  // The file the user accepted in `dialog`; empty when there is none. GTK
  // gives no path for a file that is not local (or for a dialog answered
  // without being shown); then the folder and name the dialog kept count.
  static wxString ChosenPath(const wxFileDialog& dialog);

  // Help menu: the maker's web pages and the updater.
  static wxString GetUrl(int commandId);
  void OpenUrl(const wxString& url);
  // The updater is looked for beside this program only.
  static wxString UpdaterPath();

  // The firmware upgrade's progress function: shows, moves and closes the
  // progress dialog; false when the user pressed Cancel.
  static bool UpdateProgressDialog(int done, int total, const TVersion* device,
                                   const TNewVersion* firmware);
  static wxProgressDialog* GetProgressDialog() { return progressDialog; }

  // Command handlers.
  void OnResetCfg(wxCommandEvent& event);
  void OnLoadCfg(wxCommandEvent& event);
  void OnSaveCfg(wxCommandEvent& event);
  void OnReadCfg(wxCommandEvent& event);
  void OnWriteCfg(wxCommandEvent& event);
  void OnAdvancedCfg(wxCommandEvent& event);
  void OnReadVersion(wxCommandEvent& event);
  void OnUpgradeFirmware(wxCommandEvent& event);
  void OnOpenUrl(wxCommandEvent& event);
  void OnUpdateConfigurator(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnQuit(wxCommandEvent& event);
  void OnMenuSelectPort(wxCommandEvent& event);
  void OnComboSelectPort(wxCommandEvent& event);
  void OnMenuSelectDevice(wxCommandEvent& event);
  void OnToolSelectDevice(wxCommandEvent& event);
  // Port > Assign serial device...: where the selected port leads.
  void OnAssignSerialDevice(wxCommandEvent& event);
  // The port combo's tooltip says where the selected port leads now.
  void UpdatePortToolTip();

 private:
  void CreateMenus();
  void CreateMainToolBar();
  // Says so and returns false when the selected kind cannot be used yet.
  bool CheckDeviceAvailable();
  // A close asked for by a signal, once nothing that runs on this window's
  // behalf (a modal box's loop, a device exchange) is still on the stack.
  void CloseIfRequested();

  static wxProgressDialog* progressDialog;
  static wxString msg;

  TDeviceArray devices;
  TPortArray ports;
  int currentDeviceIndex = 0;
  int currentPortIndex = 0;
  wxString dataDirectory;
  wxMenu* deviceMenu = nullptr;
  wxMenu* portMenu = nullptr;
  wxToolBar* toolBar = nullptr;
  wxComboBox* portComboBox = nullptr;
  wxPanel* mainPanel = nullptr;
  wxBoxSizer* mainSizer = nullptr;
  bool closeRequested = false;
  wxString reportedSaveFailure;  // the failure the user was last told of

  wxDECLARE_EVENT_TABLE();
};
