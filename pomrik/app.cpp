#include "app.h"

#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/validate.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "Qdr_remote_panel.h"
#include "controller_kinds.h"
#include "main_frame.h"
#include "pomrik_settings.h"
#include "port_map.h"
#include "remote_panel_none.h"
#include "running_controller.h"
#include "wx_modification.h"

const wxSize TApp::MAIN_WINDOW_SIZE(250, 100);

namespace {

// Saved window sizes are limited to what a screen can hold.
constexpr int LARGEST_WINDOW_SIDE = 16384;

const char* const FRAME_SECTION = "/frames/frame001";

int ClampedInt(long value, int low, int high) {
  return static_cast<int>(std::min<long>(std::max<long>(value, low), high));
}

}  // namespace

TApp* TApp::Get() { return dynamic_cast<TApp*>(wxApp::GetInstance()); }

bool TApp::OnInit() {
  if (!wxApp::OnInit()) return false;
  SetVendorName(VENDOR);
  SetAppName(PROGRAM);
  // Tells other programs that the controller runs; a second copy still starts.
  hAppMutex = std::make_unique<TRunningMarker>(RUNNING_MARKER_NAME);
  wxValidator::SuppressBellOnError(true);
  PortMap::SetAssignCommandHint("\"Assign serial device...\" in the panel's context menu");
  // Every new status a worker reports wakes the toolkit's idle processing,
  // which by default asks every window (a dozen per panel) for user-interface
  // updates and sends each an idle event. The controller uses neither: they go
  // only to windows that ask for them.
  wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
  wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) SetSignalHandler(signal, &TApp::OnTerminationSignal);
  CreateCtrlDevicesList();
  CreatePortList();
  // The user chose to leave the serial lines to the controller that serves them.
  if (!CreateMainFrame()) CallAfter([this] { ExitMainLoop(); });
  return true;
}

bool TApp::OpenService() {
  std::string why;
  while (!service.Listen(why)) {
    if (!service.IsTakenByAnother()) {
      std::fprintf(stderr, "pomrik: the control socket is off: %s\n", why.c_str());
      return true;
    }
    const TRunningController running = TRunningController::Find(service.AttemptedPath());
    if (!running.found) {
      wxMessageBox(MyFormat("The serial ports are served by another controller, whose control socket %s does "
                            "not answer.\nTwo controllers would fight for the serial lines.",
                            service.AttemptedPath()),
                   MAIN_WINDOW_TITLE, wxOK | wxICON_ERROR);
      return false;
    }
    wxMessageDialog ask(nullptr,
                        MyFormat("The serial ports are served by a controller that runs already:\n%s\n\n"
                                 "Two controllers would fight for the serial lines. Stop it and take over "
                                 "its ports here, or quit?",
                                 running.Describe()),
                        MAIN_WINDOW_TITLE, wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    ask.SetYesNoLabels("&Stop it and take over", "&Quit");
    if (ask.ShowModal() != wxID_YES) return false;
    // It saves its settings before it ends; they are loaded here after it.
    if (!running.Stop(std::chrono::milliseconds(STOP_PATIENCE_MS), why)) {
      wxMessageBox("The running controller could not be stopped: " + wxString::FromUTF8(why), "Error",
                   wxOK | wxICON_ERROR);
      return false;
    }
  }
  return true;
}

void TApp::StartService() {
  // OpenService has said why when the socket is off.
  if (!service.IsListening()) return;
  std::string why;
  service.SetControllerThread(mainFrame);
  if (!service.Serve(why)) std::fprintf(stderr, "pomrik: the control socket is off: %s\n", why.c_str());
}

int TApp::OnExit() {
  // The main window stops the service and the workers when it closes; this
  // covers an end without it (the lists themselves go with this object).
  service.Stop();
  ports.Shutdown();
  hAppMutex.reset();
  wxApp::OnExit();
  return 0;
}

void TApp::OnTerminationSignal(int) {
  TApp* app = Get();
  if (app == nullptr) return;
  if (app->mainFrame)
    app->mainFrame->CloseWhenNoMenuIsOpen();
  else
    app->ExitMainLoop();
}

void TApp::CreateCtrlDevicesList() {
  if (ctrlDevices.GetCount() == 0) ::CreateCtrlDevicesList(ctrlDevices);
  // The windows of each kind: the engine knows them only through factories.
  for (size_t i = 0; i < ctrlDevices.GetCount(); ++i) {
    TCtrlDevice* kind = ctrlDevices[i];
    if (kind->GetDevice() == PT_QDR)
      kind->SetRemotePanelFactory([](wxWindow* parent, TPomrikPort* port) -> TRemotePanelView* {
        return new TRemotePanel_Qdr(parent, port);
      });
    else
      kind->SetRemotePanelFactory([](wxWindow* parent, TPomrikPort* port) -> TRemotePanelView* {
        return new TRemotePanel_none(parent, port);
      });
  }
}

void TApp::CreatePortList() {
  if (ports.GetCount() > 0) return;
  for (int n = 0; n < TPomrikPortArray::PORT_COUNT; ++n) ports.Add(new TPomrikPort(n));
}

TMainFrame* TApp::CreateMainFrame() {
  reportedSettingsFailure.clear();  // a new window: its close tells again
  // Before the ports are loaded: they may be another controller's.
  if (!OpenService()) return nullptr;
  // No title bar, but a border to resize it and the system's close command.
  mainFrame = new TMainFrame(ports, MAIN_WINDOW_TITLE, wxDefaultPosition, MAIN_WINDOW_SIZE,
                             wxRESIZE_BORDER | wxTAB_TRAVERSAL | wxMINIMIZE_BOX | wxCLOSE_BOX);
  LoadConfig();
  mainFrame->Show(true);
  // The keys work at once, without a click into a panel first.
  mainFrame->FocusFirstPanel();
  // It lives with the window: closing the window stops it.
  StartService();
  return mainFrame;
}

std::unique_ptr<wxFileConfig> TApp::OpenSettings() { return TPomrikSettings::Open(); }

wxString TApp::SaveSettings(wxFileConfig& store, TReport report) {
  const wxString message = TPomrikSettings::Save(store);
  TApp* app = Get();
  if (message.empty()) {
    if (app) app->reportedSettingsFailure.clear();
    return message;
  }
  if (app == nullptr) return message;
  if (report == TReport::NOW)
    app->ReportSettingsFailure(message);
  else
    app->CallAfter([app, message] {
      // The program is ending: its own last save has told the user already.
      if (app->mainFrame) app->ReportSettingsFailure(message);
    });
  return message;
}

void TApp::ReportSettingsFailure(const wxString& message) {
  if (message == reportedSettingsFailure || reportingSettingsFailure) return;
  // A box would fight an open context menu for the input; the close that the
  // menu delays saves again and tells it then.
  if (TMainFrame::IsContextMenuOpen()) return;
  reportedSettingsFailure = message;
  reportingSettingsFailure = true;
  wxMessageBox(message, "Error", wxOK | wxICON_ERROR, mainFrame);
  reportingSettingsFailure = false;
}

void TApp::LoadConfig() {
  if (mainFrame == nullptr) return;
  std::unique_ptr<wxFileConfig> store = OpenSettings();
  TPomrikSettings::LoadPorts(*store, ports);

  store->SetPath(FRAME_SECTION);
  bool horizontal = false, onTop = false;
  store->Read("horizontalLayout", &horizontal, false);
  mainFrame->SetHorizontalLayout(horizontal);
  store->Read("stayOnTop", &onTop, false);
  mainFrame->SetStayOnTop(onTop);

  mainFrame->Centre(wxBOTH);
  const wxPoint centred = mainFrame->GetPosition();
  const wxSize size = mainFrame->GetSize();
  const wxSize minimum = mainFrame->GetMinSize();
  wxRect rect(ClampedInt(TPomrikSettings::ReadLong(*store, "x", centred.x), -LARGEST_WINDOW_SIDE, LARGEST_WINDOW_SIDE),
              ClampedInt(TPomrikSettings::ReadLong(*store, "y", centred.y), -LARGEST_WINDOW_SIDE, LARGEST_WINDOW_SIDE),
              ClampedInt(TPomrikSettings::ReadLong(*store, "width", size.x), minimum.x, LARGEST_WINDOW_SIDE),
              ClampedInt(TPomrikSettings::ReadLong(*store, "height", size.y), minimum.y, LARGEST_WINDOW_SIDE));
  // A window saved on a screen that is no longer there comes back centred.
  if (wxDisplay::GetFromPoint(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)) == wxNOT_FOUND &&
      wxDisplay::GetFromPoint(rect.GetTopLeft()) == wxNOT_FOUND) {
    rect.x = centred.x + (size.x - rect.width) / 2;
    rect.y = centred.y + (size.y - rect.height) / 2;
  }
  mainFrame->SetSize(rect);
}

void TApp::SaveConfig() {
  if (mainFrame == nullptr) return;
  std::unique_ptr<wxFileConfig> store = OpenSettings();
  TPomrikSettings::SavePorts(*store, ports);
  store->SetPath(FRAME_SECTION);
  store->Write("horizontalLayout", mainFrame->GetHorizontalLayout());
  store->Write("stayOnTop", mainFrame->GetStayOnTop());
  const wxPoint position = mainFrame->GetPosition();
  const wxSize size = mainFrame->GetSize();
  store->Write("x", static_cast<long>(position.x));
  store->Write("y", static_cast<long>(position.y));
  store->Write("width", static_cast<long>(size.x));
  store->Write("height", static_cast<long>(size.y));
  SaveSettings(*store);
}
