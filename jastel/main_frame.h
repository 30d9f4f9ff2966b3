// The configurator's main window: menus, toolbar, status bar and the page of
// the selected device kind. It owns the device catalogue and the port list and
// keeps the selections, last files and configurations in the settings store.
#pragma once

#include <wx/frame.h>
#include <wx/string.h>

#include "commands.h"
#include "device.h"
#include "serial_port.h"

class wxBoxSizer;
class wxComboBox;
class wxFileDialog;
class wxMenu;
class wxPanel;
class wxProgressDialog;
class wxToolBar;
struct TNewVersion;
struct TVersion;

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
  // The page shown has been measured on the screen (see FitToShownPage).
  bool IsPageMeasuredShown() const { return pageMeasuredShown; }

  // The file the user accepted in `dialog`; empty when there is none. GTK
  // gives no path for a file that is not local (or for a dialog answered
  // without being shown); then the folder and name the dialog kept count.
  static wxString ChosenPath(const wxFileDialog& dialog);

  // Help menu: the maker's web pages and the updater.
  static wxString GetUrl(int commandId);
  void OpenUrl(const wxString& url);
  // The updater is looked for beside this program only.
  static wxString UpdaterPath();
  // An executable file lies there.
  static bool HasUpdater();
  // False for a command this copy cannot carry out, whose menu item is shown
  // disabled: "Update Configurator" without an updater beside the program.
  static bool IsCommandEnabled(int commandId);

  // The firmware upgrade's progress function: shows, moves and closes the
  // progress dialog; false when the user pressed Cancel.
  bool UpdateProgressDialog(int done, int total, const TVersion* device,
                            const TNewVersion* firmware);
  // The running upgrade's progress dialog; null when none is shown.
  wxProgressDialog* GetProgressDialog() const { return progressDialog; }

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
  // A device kind's menu item, and its tool.
  void OnMenuSelectDevice(wxCommandEvent& event);
  void OnToolSelectDevice(wxCommandEvent& event);
  // Port > Assign serial device...: where the selected port leads.
  void OnAssignSerialDevice(wxCommandEvent& event);
  // The port combo's tooltip says where the selected port leads now.
  void UpdatePortToolTip();
  // Each item of the port menu says where its port leads now.
  void UpdatePortMenuLabels();
  // Both: an adapter may have been plugged in or an assignment changed.
  void UpdatePortDestinations();

 private:
  void CreateMenus();
  void CreateMainToolBar();
  // Only the selected kind's page exists while the window runs: every other
  // page is built once, unseen, to learn the room it needs.
  void MeasurePages();
  // The window is at least 700 x 520 and at least what the largest
  // page (and the toolbar) needs, and may not be made smaller.
  void FitToPages();
  // GTK measures some controls in full only once they are drawn (a list's
  // text margins, a heading's font): then the page and the toolbar are
  // measured again, and the window grows if they need more.
  void OnPagePainted(wxPaintEvent& event);
  void FitToShownPage();
  // A close asked for by a signal, once nothing that runs on this window's
  // behalf (a modal box's loop, a device exchange) is still on the stack.
  void CloseIfRequested();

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
  wxSize pagesMinimum;  // the client size the largest page needs
  bool pageMeasuredShown = false;
  bool closeRequested = false;
  // Shown from the first block of an upgrade until it ends; the message is
  // fixed when the dialog is made.
  wxProgressDialog* progressDialog = nullptr;
  wxString progressMessage;
  wxString reportedSaveFailure;  // the failure the user was last told of

  wxDECLARE_EVENT_TABLE();
};
