#include "remote_panel.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>

#include <memory>

#include "assign_serial_device_command.h"
#include "ctrl_device.h"
#include "panel_controls.h"
#include "panel_host.h"
#include "pomrik_ids.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "pomrik_settings.h"
#include "port_assignment.h"
#include "port_commands.h"

wxBEGIN_EVENT_TABLE(TRemotePanel, wxPanel)
  EVT_PAINT(TRemotePanel::OnPaint)
  EVT_CHILD_FOCUS(TRemotePanel::OnChildFocus)
  EVT_KILL_FOCUS(TRemotePanel::OnKillFocus)
  EVT_KEY_DOWN(TRemotePanel::OnKeyDown)
  EVT_KEY_UP(TRemotePanel::OnKeyUp)
  EVT_MENU_RANGE(ID_SET_DEVICE_TYPE_FIRST, ID_SET_DEVICE_TYPE_LAST, TRemotePanel::OnSetDevice)
  EVT_MENU(ID_REMOVE_PANEL, TRemotePanel::OnRemovePanel)
  EVT_MENU(ID_HIDE_HEADER, TRemotePanel::OnHideHeader)
  EVT_RIGHT_UP(TRemotePanel::OnRightClick)
  EVT_MENU(ID_ASSIGN_SERIAL_DEVICE, TRemotePanel::OnAssignSerialDevice)
  EVT_ENTER_WINDOW(TRemotePanel::OnEnterWindow)
wxEND_EVENT_TABLE()

namespace {

unsigned long createdPanels = 0;  // user-interface thread only

wxString KindLabel(const TPomrikPort* port) {
  const TCtrlDevice* kind = port ? port->GetCtrlDevice() : nullptr;
  return kind ? kind->GetLabel() : wxString();
}

}  // namespace

TRemotePanel::TRemotePanel(wxWindow* parent, TPomrikPort* port)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxBORDER_STATIC | wxFULL_REPAINT_ON_RESIZE, "panel"),
      port(port),
      creationNumber(++createdPanels) {
  baseDeviceState = port ? port->GetDeviceState() : nullptr;
  invisibleFocusableChild = new TInvisibleFocusableChild(this);
  deviceLabelStaticText =
      new TTStaticText(this, wxID_ANY, KindLabel(port), wxDefaultPosition, wxDefaultSize, 0);
  portLabelStaticText = new TTStaticText(this, wxID_ANY, wxString::Format(" on %s", port ? port->GetLabel() : wxString()),
                                         wxDefaultPosition, wxDefaultSize, 0);

  auto* outerSizer = new wxBoxSizer(wxVERTICAL);
  panelSizer = new wxBoxSizer(wxVERTICAL);
  headerSizer = new wxBoxSizer(wxHORIZONTAL);
  outerSizer->Add(panelSizer, 1, wxEXPAND | wxALL, 2);
  panelSizer->Add(headerSizer, 0, wxEXPAND);
  headerSizer->Add(deviceLabelStaticText, 1, wxEXPAND | wxALL, 1);
  headerSizer->Add(portLabelStaticText, 0, wxEXPAND | wxALL, 1);
  SetSizer(outerSizer);

  panelSizer->Show(headerSizer, !hideHeader);
  if (TPanelHost* host = GetHost()) host->BindDragHandlers(this);
  RefreshPortTarget();
  SetRemotePanelToolTip();
}

TRemotePanel::~TRemotePanel() {
  DestroyContent();
  if (TPanelHost* host = GetHost()) host->ForgetPanel(this);
  // The toolkit may destroy a panel with its parent: the port must not
  // destroy it a second time.
  if (port) port->PanelDestroyed(this);
}

void TRemotePanel::DestroyContent() {
  closing = true;
  if (TPanelHost* host = GetHost()) host->ForgetPanel(this);
  // A window must not go while it holds the mouse: the toolkit would later
  // release the capture of freed memory. The drag it belonged to ends here.
  wxWindow* captured = wxWindow::GetCapture();
  if (captured && (captured == this || IsDescendant(captured))) {
    captured->ReleaseMouse();
    if (TPanelHost* host = GetHost()) host->EndDrag();
  }
  invisibleFocusableChild = nullptr;
  deviceLabelStaticText = nullptr;
  portLabelStaticText = nullptr;
  DestroyChildren();
}

TPanelHost* TRemotePanel::GetHost() const { return dynamic_cast<TPanelHost*>(GetParent()); }

wxWindow* TRemotePanel::GetInvisibleFocusableChild() const { return invisibleFocusableChild; }

void TRemotePanel::TakeFocus() {
  if (invisibleFocusableChild) invisibleFocusableChild->SetFocus();
}

// ---------------------------------------------------------------- look

void TRemotePanel::Activate() {
  deviceLabelStaticText->Enable();
  portLabelStaticText->Enable();
}

void TRemotePanel::Deactivate() {
  deviceLabelStaticText->Disable();
  portLabelStaticText->Disable();
}

void TRemotePanel::ShowFocus(bool flag) {
  if (flag != focusShown) {
    focusShown = flag;
    if (deviceLabelStaticText) {
      wxFont font = deviceLabelStaticText->GetFont();
      font.SetWeight(flag ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
      deviceLabelStaticText->SetFont(font);
      Layout();
    }
  }
  Refresh(true);
}

void TRemotePanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const TPanelHost* host = GetHost();
  if (closing || !focusShown || !wxTheApp->IsActive() || host == nullptr || !host->IsFrameActive()) return;
  const wxSize size = GetClientSize();
  const int w = size.x, h = size.y;
  dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxPoint frameLine[] = {{1, 1}, {1, h - 1}, {w - 1, h - 1}, {w - 1, 1}, {1, 1}};
  dc.DrawLines(5, frameLine);
}

void TRemotePanel::AddToPanelSizer(wxSizer* sizer) { panelSizer->Add(sizer, 1, wxEXPAND | wxALL, 1); }

void TRemotePanel::HideHeader(bool flag) {
  if (flag == hideHeader) return;
  hideHeader = flag;
  panelSizer->Show(headerSizer, !hideHeader);
  panelSizer->Layout();
  Layout();
  toolTipStale = true;
  SetRemotePanelToolTip();
  RowsChanged();
}

void TRemotePanel::RowsChanged() {
  if (TPanelHost* host = GetHost()) host->FitPanels();
}

void TRemotePanel::SetMessage(const wxString& text) {
  // The port tells the same on every look at its state.
  if (text == message) return;
  message = text;
  toolTipStale = true;
}

void TRemotePanel::SetRemotePanelToolTip() {
  // Every look at the state asks; only a new header state or message builds the text.
  if (!toolTipStale) return;
  toolTipStale = false;
  wxString text;
  if (hideHeader) {
    text = wxString::Format("%s on %s", KindLabel(port), port ? port->GetLabel() : wxString());
    if (!message.empty()) text += ", ";
  }
  if (!message.empty()) text += message;
  if (!portTarget.empty()) text += (text.empty() ? "" : "\n") + portTarget;
  // GTK restarts a tooltip that is set anew.
  if (text == shownToolTip) return;
  shownToolTip = text;
  if (text.empty())
    UnsetToolTip();
  else
    SetToolTip(text);
}

// ---------------------------------------------------------------- focus and keys

void TRemotePanel::OnChildFocus(wxChildFocusEvent& event) {
  event.Skip();
  if (closing) return;
  if (TPanelHost* host = GetHost()) host->SetFocusedPanel(this);
  ShowFocus(true);
}

void TRemotePanel::OnKillFocus(wxFocusEvent& event) {
  event.Skip();
  if (closing) return;
  // Moving within the panel: it keeps the focus.
  wxWindow* next = event.GetWindow();
  if (next && next != this && IsDescendant(next)) return;
  FocusLeft();
  // When the whole program loses the focus the window keeps its focused panel.
  TPanelHost* host = GetHost();
  if (host && wxWindow::FindFocus() != nullptr && host->GetFocusedPanel() == this)
    host->SetFocusedPanel(nullptr);
  ShowFocus(false);
}

void TRemotePanel::OnKeyDown(wxKeyEvent& event) {
  if (closing) return;
  const int key = event.GetKeyCode();
  // The focus stays inside the panels: Tab (or Ctrl+Tab) goes to the next
  // port's panel, not to the next button.
  if (key == WXK_TAB && !event.AltDown()) {
    if (TPanelHost* host = GetHost()) host->NavigatePanels(!event.ShiftDown());
    return;
  }
  // The context menu without a mouse.
  if (key == WXK_MENU || key == WXK_WINDOWS_MENU || (key == WXK_F10 && event.ShiftDown())) {
    ShowContextMenu();
    return;
  }
  event.Skip();
}

void TRemotePanel::OnKeyUp(wxKeyEvent& event) { event.Skip(); }

// ---------------------------------------------------------------- menu

void TRemotePanel::AppendRightClickMenu(wxMenu* menu) {
  if (TPanelHost* host = GetHost()) host->AppendRightClickMenu(menu);
  if (menu->FindItem(ID_REMOVE_PANEL)) menu->Enable(ID_REMOVE_PANEL, true);
  if (menu->FindItem(ID_CONFIGURE_PANEL_MENU)) menu->Enable(ID_CONFIGURE_PANEL_MENU, true);
  if (menu->FindItem(ID_SET_DEVICE_TYPE_MENU)) menu->Enable(ID_SET_DEVICE_TYPE_MENU, port && !port->IsActive());
  if (menu->FindItem(ID_HIDE_HEADER)) menu->Check(ID_HIDE_HEADER, hideHeader);
  // The panel's own items end with its port's device, before the frame's.
  size_t position = 0;
  if (port && menu->FindChildItem(ID_CONFIGURE_PANEL_MENU, &position))
    menu->Insert(position + 1, ID_ASSIGN_SERIAL_DEVICE, "Assign serial &device...");
}

void TRemotePanel::OnRightClick(wxMouseEvent&) { ShowContextMenu(); }

void TRemotePanel::ShowContextMenu() {
  TPanelHost* host = GetHost();
  if (host == nullptr) return;
  std::unique_ptr<wxMenu> menu(host->CreateContextMenu());
  AppendRightClickMenu(menu.get());
  host->PopupContextMenu(this, *menu);
}

void TRemotePanel::OnSetDevice(wxCommandEvent& event) {
  const int index = event.GetId() - ID_SET_DEVICE_TYPE_FIRST;
  const TPomrikPortArray* list = port ? port->GetPortArray() : nullptr;
  const TCtrlDevice* kind = list && index >= 0 ? list->GetCtrlDevices().Item(static_cast<size_t>(index)) : nullptr;
  if (kind == nullptr) return;
  const uint8_t code = kind->GetDevice();
  // Rebuilding the port destroys this panel, whose menu is still on the
  // stack: only once the handler has returned. Dropped if the panel goes first.
  TPomrikPort* const target = port;
  CallAfter([target, code] { target->SetDevice(code, 0); });
}

void TRemotePanel::OnRemovePanel(wxCommandEvent&) {
  TPomrikPort* const target = port;
  if (target && target->GetPortArray())
    CallAfter([target] { TPortCommands(*target->GetPortArray()).Disable(*target, TActionOrigin::Panel()); });
}

void TRemotePanel::OnAssignSerialDevice(wxCommandEvent&) {
  // After the menu has gone; the dialog's loop may rebuild this port's panel,
  // so only the port and the main window are kept.
  TPomrikPort* const target = port;
  wxWindow* const frame = GetParent();
  if (target && frame) CallAfter([target, frame] { ShowAssignSerialDeviceDialog(frame, target); });
}

void TRemotePanel::OnEnterWindow(wxMouseEvent& event) {
  event.Skip();
  if (closing) return;
  // The tooltip is about to be wanted: an adapter may have come or gone.
  RefreshPortTarget();
  SetRemotePanelToolTip();
}

void TRemotePanel::RefreshPortTarget() {
  if (port == nullptr) return;
  const wxString target = TPortAssignment(port->GetPortNumber() + 1).Describe(TSerialDeviceLister());
  if (target == portTarget) return;
  portTarget = target;
  toolTipStale = true;
}

void TRemotePanel::OnHideHeader(wxCommandEvent&) { HideHeader(!hideHeader); }

// ---------------------------------------------------------------- settings

wxString TRemotePanel::GetConfigSection() const {
  const TCtrlDevice* kind = port ? port->GetCtrlDevice() : nullptr;
  const wxString shortLabel = kind ? kind->GetShortLabel() : wxString("none");
  if (port && port->GetSerialNumber() != 0)
    return wxString::Format("/devices/%s/%4.4X", shortLabel, static_cast<unsigned>(port->GetSerialNumber()));
  return wxString::Format("/devices/%s/0000/port%3.3d", shortLabel, port ? port->GetPortNumber() : 0);
}

void TRemotePanel::LoadConfig(wxConfigBase* store) {
  if (store == nullptr) return;
  const wxString previous = store->GetPath();
  store->SetPath(GetConfigSection());
  bool flag = hideHeader;
  store->Read("hideHeader", &flag, hideHeader);
  HideHeader(flag);
  LoadDeviceSpecificConfig(store);
  store->SetPath(previous.empty() ? wxString("/") : previous);
}

void TRemotePanel::SaveConfig(wxConfigBase* store) {
  if (store == nullptr) return;
  const wxString previous = store->GetPath();
  store->SetPath(GetConfigSection());
  store->Write("hideHeader", hideHeader);
  SaveDeviceSpecificConfig(store);
  store->SetPath(previous.empty() ? wxString("/") : previous);
}

void TRemotePanel::LoadConfig() {
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  LoadConfig(store.get());
}

void TRemotePanel::SaveConfig() {
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  SaveConfig(store.get());
  // Without a window the reason goes to the standard error only.
  if (TPanelHost* host = GetHost())
    host->SaveSettings(*store);
  else
    TPomrikSettings::Save(*store);
}

void TRemotePanel::LoadDeviceSpecificConfig(wxConfigBase*) {}

void TRemotePanel::SaveDeviceSpecificConfig(wxConfigBase*) {}
