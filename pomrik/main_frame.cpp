#include "main_frame.h"

#include <wx/accel.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "app.h"
#include "ctrl_device.h"
#include "intro_static_text.h"
#include "panel_controls.h"
#include "pomrik_ids.h"
#include "pomrik_port_array.h"
#include "port_assignment.h"
#include "port_commands.h"
#include "program_icon.h"
#include "remote_panel.h"
#include "remote_panel_view.h"
#include "zarvelin_version.h"

const wxSize TMainFrame::MINIMUM_SIZE(200, 50);

const char* const TMainFrame::INTRO_TEXT =
    " --- Zarvelin Remote Controller ---\nUse the right mouse button to invoke\nthe context menu.\n"
    "First of all add the device panel\nassociated with the port where the\ndevice is connected to.";

// No panel uses Q: the stack switch panel's keys are F1 to F8, T, B and A.
const char* const TMainFrame::EXIT_SHORTCUT = "Ctrl+Q";

const char* const TMainFrame::ABOUT_CAPTION = "About " ZARVELIN_CONTROLLER_NAME;

const char* const TMainFrame::ABOUT_TEXT =
    ZARVELIN_CONTROLLER_NAME "\nversion " ZARVELIN_CONTROLLER_VERSION "\n\n"
    "Remote front panels for the stack switch controllers\nof the Zarvelin family on serial ports.";

int TMainFrame::openContextMenus = 0;
bool TMainFrame::aboutOpen = false;
bool TMainFrame::closeAfterMenu = false;

wxBEGIN_EVENT_TABLE(TMainFrame, wxFrame)
  EVT_SIZE(TMainFrame::OnSize)
  EVT_NAVIGATION_KEY(TMainFrame::OnNavigationKey)
  EVT_MENU_RANGE(ID_ADD_PANEL_FIRST, ID_ADD_PANEL_LAST, TMainFrame::OnAddPanel)
  EVT_MENU(ID_HORIZONTAL_LAYOUT, TMainFrame::OnHorizontalLayout)
  EVT_MENU(ID_STAY_ON_TOP, TMainFrame::OnStayOnTop)
  EVT_MENU(ID_MINIMIZE, TMainFrame::OnMinimize)
  EVT_MENU(ID_EXIT, TMainFrame::OnQuit)
  EVT_MENU(ID_ABOUT, TMainFrame::OnAbout)
  EVT_TIMER(ID_TIMER, TMainFrame::OnTimer)
  EVT_THREAD(ID_PORT_STATE_CHANGED, TMainFrame::OnPortStateChanged)
  EVT_RIGHT_UP(TMainFrame::OnRightClick)
  EVT_CLOSE(TMainFrame::OnClose)
  EVT_ACTIVATE(TMainFrame::OnActivate)
wxEND_EVENT_TABLE()

TMainFrame::TMainFrame(TPomrikPortArray& ports, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style, "frame"),
      ports(ports),
      timer(this, ID_TIMER),
      pendingStateChanges(TPomrikPortArray::PORT_COUNT) {
  SetIcons(TProgramIcon::Icons());
  SetMinSize(MINIMUM_SIZE);
  introText = new TIntroStaticText(this, INTRO_TEXT);
  mainSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(mainSizer);
  BindDragHandlers(this);
  // The context menu shows the key; the frame takes it wherever the focus is
  // inside it. Without a panel nothing else takes the focus, and GTK passes
  // no key to a frame without a focused child.
  keyFocusHolder = new TInvisibleFocusableChild(this);
  wxAcceleratorEntry exitKey;
  exitKey.FromString(EXIT_SHORTCUT);
  exitKey.Set(exitKey.GetFlags(), exitKey.GetKeyCode(), ID_EXIT);
  SetAcceleratorTable(wxAcceleratorTable(1, &exitKey));
  ports.SetPanelHost(this);
  ports.GetStateNotifier().Subscribe(this);
  timer.Start(TIMER_PERIOD_MS, wxTIMER_CONTINUOUS);
}

TMainFrame::~TMainFrame() {
  timer.Stop();
  ports.GetStateNotifier().Unsubscribe(this);
  // Normally done in OnClose: the workers end and the panels go while this
  // window, their parent, still exists.
  ports.Shutdown();
  if (ports.GetPanelHost() == this) ports.SetPanelHost(nullptr);
  TApp* app = TApp::Get();
  if (app && app->mainFrame == this) app->mainFrame = nullptr;
}

// ---------------------------------------------------------------- panels

int TMainFrame::CountPanels() const {
  int count = 0;
  for (size_t i = 0; i < ports.GetCount(); ++i)
    if (ports[i]->IsEnabled()) ++count;
  return count;
}

void TMainFrame::RemoveRemotePanels() {
  removedPanels = 0;
  panelsBefore.clear();
  while (!mainSizer->IsEmpty()) {
    wxWindow* window = mainSizer->GetItem(static_cast<size_t>(0))->GetWindow();
    if (auto* panel = dynamic_cast<TRemotePanel*>(window))
      panelsBefore.push_back(panel->GetCreationNumber());
    mainSizer->Detach(0);  // the panel window itself stays
    ++removedPanels;
  }
}

void TMainFrame::AddRemotePanels() {
  int added = 0;
  TRemotePanel* newPanel = nullptr;
  for (size_t i = 0; i < ports.GetCount(); ++i) {
    TRemotePanelView* panel = ports[i]->GetRemotePanel();
    if (!ports[i]->IsEnabled() || panel == nullptr || panel->GetPanelWindow() == nullptr) continue;
    wxWindow* window = panel->GetPanelWindow();
    mainSizer->Add(window, 1, wxEXPAND);
    ++added;
    // Told apart by their creation numbers: a rebuilt panel may take the
    // address of the one it replaces.
    auto* remotePanel = dynamic_cast<TRemotePanel*>(window);
    const auto before = panelsBefore.end();
    if (!newPanel && remotePanel &&
        std::find(panelsBefore.begin(), before, remotePanel->GetCreationNumber()) == before)
      newPanel = remotePanel;
  }
  panelsBefore.clear();
  mainSizer->Layout();
  UpdateMinimumSize();
  // Each panel keeps its share of the window. Nothing to scale from when no
  // panel was there before (the first one goes into the window as it is).
  if ((added > 1 || removedPanels > 1) && removedPanels > 0) {
    wxSize size = GetSize();
    if (horizontalLayout)
      size.x = size.x * added / removedPanels;
    else
      size.y = size.y * added / removedPanels;
    SetSize(size);
  }
  GrowToMinimumSize();
  introText->Show(added == 0);
  Layout();
  // The focused panel may have been the one rebuilt: without a focused panel
  // the keys would do nothing until a click.
  if (newPanel && focusedPanel == nullptr) newPanel->TakeFocus();
  if (added == 0) keyFocusHolder->SetFocus();
}

void TMainFrame::UpdateMinimumSize() {
  // A panel caches its best size; its rows may have changed since.
  for (wxSizerItem* item : mainSizer->GetChildren())
    if (wxWindow* window = item->GetWindow()) window->InvalidateBestSize();
  wxSize minimum = MINIMUM_SIZE;
  if (!mainSizer->IsEmpty()) minimum.IncTo(ClientToWindowSize(mainSizer->CalcMin()));
  SetMinSize(minimum);
}

void TMainFrame::GrowToMinimumSize() {
  const wxSize size = GetSize();
  wxSize wanted = size;
  wanted.IncTo(GetMinSize());
  if (wanted != size) SetSize(wanted);
}

void TMainFrame::FitPanels() {
  UpdateMinimumSize();
  GrowToMinimumSize();
  Layout();
}

void TMainFrame::ForgetPanel(TRemotePanelView* panel) {
  if (focusedPanel == panel) focusedPanel = nullptr;
}

void TMainFrame::NavigatePanels(bool forward) {
  const int count = static_cast<int>(ports.GetCount());
  int focused = -1;
  for (int i = 0; i < count && focusedPanel != nullptr; ++i) {
    TRemotePanelView* panel = ports[i]->GetRemotePanel();
    if (panel && panel == focusedPanel) focused = i;
  }
  if (focused < 0) return;
  for (int step = 1; step < count; ++step) {
    const int index = forward ? (focused + step) % count : (focused - step + count) % count;
    if (!ports[index]->IsEnabled()) continue;
    if (auto* panel = dynamic_cast<TRemotePanel*>(ports[index]->GetRemotePanel())) panel->TakeFocus();
    return;
  }
}

void TMainFrame::FocusFirstPanel() {
  for (size_t i = 0; i < ports.GetCount(); ++i) {
    if (auto* panel = dynamic_cast<TRemotePanel*>(ports[i]->GetRemotePanel())) {
      panel->TakeFocus();
      return;
    }
  }
  keyFocusHolder->SetFocus();
}

// ---------------------------------------------------------------- layout

void TMainFrame::SetHorizontalLayout(bool horizontal) {
  if (horizontal == horizontalLayout) return;
  const int count = CountPanels();
  mainSizer->SetOrientation(horizontal ? wxHORIZONTAL : wxVERTICAL);
  horizontalLayout = horizontal;
  if (count > 0) {
    mainSizer->Layout();
    UpdateMinimumSize();
  }
  if (count > 1) {
    // Each panel keeps its size: the window turns through a right angle.
    wxSize size = GetSize();
    if (horizontal) {
      size.x *= count;
      size.y /= count;
    } else {
      size.x /= count;
      size.y *= count;
    }
    SetSize(size);
  }
  if (count > 0) {
    GrowToMinimumSize();
    Layout();
  }
}

void TMainFrame::SetStayOnTop(bool onTop) {
  if (onTop == stayOnTop) return;
  const long style = GetWindowStyleFlag();
  SetWindowStyleFlag(onTop ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
  stayOnTop = onTop;
}

// ---------------------------------------------------------------- menu

wxMenu* TMainFrame::CreateContextMenu() { return new wxMenu(GetTitle()); }

void TMainFrame::PopupContextMenu(wxWindow* owner, wxMenu& menu) {
  if (owner == nullptr) return;
  ++openContextMenus;
  owner->PopupMenu(&menu);
  --openContextMenus;
  CloseIfDeferred();
  FollowDeferredPorts();
}

wxString TMainFrame::SaveSettings(wxFileConfig& store) {
  // Called from the ports' handlers (a device was lost): no box inside them.
  return TApp::SaveSettings(store, TApp::TReport::LATER);
}

void TMainFrame::CloseWhenNoMenuIsOpen() {
  if (IsContextMenuOpen() || aboutOpen) {
    // The session may end before the menu or box is closed: only the window
    // waits, the settings are saved now.
    closeAfterMenu = true;
    if (TApp* app = TApp::Get()) app->SaveConfig();
  } else {
    Close(true);
  }
}

void TMainFrame::CloseIfDeferred() {
  if (!closeAfterMenu || IsContextMenuOpen() || aboutOpen) return;
  closeAfterMenu = false;
  TApp* app = TApp::Get();
  if (app && app->mainFrame) app->mainFrame->CallAfter([frame = app->mainFrame] { frame->Close(true); });
}

void TMainFrame::AppendRightClickMenu(wxMenu* menu) {
  menu->SetTitle(GetTitle());

  auto* addPanel = new wxMenu;
  // Each port says where it leads, so that the user picks the right adapter.
  const TSerialDeviceLister lister;
  for (size_t i = 0; i < ports.GetCount() && ID_ADD_PANEL_FIRST + static_cast<int>(i) <= ID_ADD_PANEL_LAST; ++i) {
    if (ports[i]->IsEnabled()) continue;
    const TPortAssignment assignment(ports[i]->GetPortNumber() + 1);
    addPanel->Append(ID_ADD_PANEL_FIRST + static_cast<int>(i),
                     assignment.MenuLabel(ports[i]->GetLabelWithShortCut(), lister));
  }
  const bool portsLeft = addPanel->GetMenuItemCount() > 0;
  menu->Append(ID_ADD_PANEL_MENU, "&Add device panel", addPanel);
  menu->Enable(ID_ADD_PANEL_MENU, portsLeft);

  menu->Append(ID_REMOVE_PANEL, "&Remove device panel");
  menu->Enable(ID_REMOVE_PANEL, false);

  auto* configurePanel = new wxMenu;
  auto* deviceTypes = new wxMenu;
  const TCtrlDeviceArray& kinds = ports.GetCtrlDevices();
  for (size_t j = 0; j < kinds.GetCount() && ID_SET_DEVICE_TYPE_FIRST + static_cast<int>(j) <= ID_SET_DEVICE_TYPE_LAST;
       ++j)
    deviceTypes->Append(ID_SET_DEVICE_TYPE_FIRST + static_cast<int>(j), kinds[j]->GetLabel());
  configurePanel->Append(ID_SET_DEVICE_TYPE_MENU, "Set device &type", deviceTypes);
  configurePanel->Enable(ID_SET_DEVICE_TYPE_MENU, false);
  configurePanel->AppendSeparator();
  configurePanel->AppendCheckItem(ID_HIDE_HEADER, "Hide panel &header");
  menu->Append(ID_CONFIGURE_PANEL_MENU, "Configure &panel", configurePanel);
  menu->Enable(ID_CONFIGURE_PANEL_MENU, false);

  menu->AppendSeparator();
  auto* configureFrame = new wxMenu;
  configureFrame->AppendCheckItem(ID_HORIZONTAL_LAYOUT, "&Horizontal layout");
  configureFrame->Check(ID_HORIZONTAL_LAYOUT, horizontalLayout);
  configureFrame->AppendCheckItem(ID_STAY_ON_TOP, "&Stay on top");
  configureFrame->Check(ID_STAY_ON_TOP, stayOnTop);
  menu->Append(ID_CONFIGURE_FRAME_MENU, "Configure &frame", configureFrame);
  menu->Append(ID_MINIMIZE, "&Minimize");
  menu->Append(ID_EXIT, wxString("E&xit\t") + EXIT_SHORTCUT);
  menu->AppendSeparator();
  menu->Append(ID_ABOUT, "About");
}

void TMainFrame::OnRightClick(wxMouseEvent&) {
  std::unique_ptr<wxMenu> menu(CreateContextMenu());
  AppendRightClickMenu(menu.get());
  PopupContextMenu(this, *menu);
}

void TMainFrame::OnAddPanel(wxCommandEvent& event) {
  const int index = event.GetId() - ID_ADD_PANEL_FIRST;
  if (index < 0) return;
  if (TPomrikPort* port = ports.Item(static_cast<size_t>(index)))
    TPortCommands(ports).Enable(*port, nullptr, TActionOrigin::Panel());
}

void TMainFrame::OnHorizontalLayout(wxCommandEvent&) { SetHorizontalLayout(!horizontalLayout); }

void TMainFrame::OnStayOnTop(wxCommandEvent&) { SetStayOnTop(!stayOnTop); }

void TMainFrame::OnMinimize(wxCommandEvent&) { Iconize(true); }

void TMainFrame::OnQuit(wxCommandEvent&) {
  // After the menu has gone: closing destroys the panels, and the menu may
  // belong to one of them.
  CallAfter([this] { Close(true); });
}

void TMainFrame::OnAbout(wxCommandEvent&) {
  CallAfter([this] {
    wxMessageDialog about(this, ABOUT_TEXT, ABOUT_CAPTION, wxOK | wxICON_INFORMATION);
    aboutOpen = true;
    about.ShowModal();
    aboutOpen = false;
    CloseIfDeferred();
  });
}

// ---------------------------------------------------------------- events

bool TMainFrame::CanFollowPorts() const {
  // A rebuild would destroy the panel or label that holds the mouse.
  return !IsContextMenuOpen() && !(dragging && wxWindow::GetCapture() != nullptr);
}

void TMainFrame::FollowDeferredPorts() {
  if (!followDeferred) return;
  // Later, from the event loop: the menu's or the drag's window is still on the stack.
  CallAfter([this] {
    if (!followDeferred || !CanFollowPorts()) return;
    followDeferred = false;
    RunDeferredTasks();
    ports.OnTimer();
  });
}

void TMainFrame::Post(std::function<void()> task) {
  // CallAfter queues an event: safe from any thread.
  CallAfter([this, task = std::move(task)] {
    deferredTasks.push_back(task);
    if (!CanFollowPorts()) {
      followDeferred = true;
      return;
    }
    RunDeferredTasks();
  });
}

void TMainFrame::RunDeferredTasks() {
  std::vector<std::function<void()>> due;
  due.swap(deferredTasks);
  for (const auto& task : due) task();
}

void TMainFrame::OnTimer(wxTimerEvent&) {
  if (!CanFollowPorts()) return;
  followDeferred = false;
  RunDeferredTasks();
  ports.OnTimer();
}

void TMainFrame::DeviceStateChanged(int portNumber, uint32_t changes, const TDeviceState&) {
  if (!pendingStateChanges.Add(portNumber, changes)) return;  // a message waits already
  auto* event = new wxThreadEvent(wxEVT_THREAD, ID_PORT_STATE_CHANGED);
  event->SetInt(portNumber);
  QueueEvent(event);
}

void TMainFrame::OnPortStateChanged(wxThreadEvent& event) {
  const int portNumber = event.GetInt();
  // Taken before the port reads its state: a change stored from now on sends a new message.
  pendingStateChanges.Take(portNumber);
  if (!CanFollowPorts()) {
    followDeferred = true;
    return;
  }
  ports.OnStateChanged(portNumber);
}

void TMainFrame::OnSize(wxSizeEvent& event) {
  if (introText) introText->CentreInParent();
  event.Skip();
}

void TMainFrame::OnNavigationKey(wxNavigationKeyEvent& event) {
  NavigatePanels(event.GetDirection());
}

void TMainFrame::OnActivate(wxActivateEvent& event) {
  frameActive = event.GetActive();
  // The focus frame is drawn only in the active window.
  if (focusedPanel && focusedPanel->GetPanelWindow()) focusedPanel->GetPanelWindow()->Refresh();
  event.Skip();
}

void TMainFrame::OnClose(wxCloseEvent&) {
  timer.Stop();
  ports.GetStateNotifier().Unsubscribe(this);
  if (wxWindow* captured = wxWindow::GetCapture()) captured->ReleaseMouse();
  if (TApp* app = TApp::Get()) {
    app->SaveConfig();
    // Its clients see their connections close before the ports go.
    app->StopService();
  }
  // Every worker ends (and closes its line) before the panels go.
  ports.Shutdown();
  Destroy();
}

// ---------------------------------------------------------------- dragging

void TMainFrame::BindDragHandlers(wxWindow* window) {
  window->Bind(wxEVT_LEFT_DOWN, &TMainFrame::OnLeftDown);
  window->Bind(wxEVT_LEFT_UP, &TMainFrame::OnLeftUp);
  window->Bind(wxEVT_MOTION, &TMainFrame::OnMotion);
  window->Bind(wxEVT_MOUSE_CAPTURE_LOST, &TMainFrame::OnMouseCaptureLost);
}

TMainFrame* TMainFrame::DraggedFrame(const wxEvent& event) {
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  return window ? dynamic_cast<TMainFrame*>(wxGetTopLevelParent(window)) : nullptr;
}

void TMainFrame::OnLeftDown(wxMouseEvent& event) {
  event.Skip();  // clicking still moves the focus
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  TMainFrame* frame = DraggedFrame(event);
  if (window == nullptr || frame == nullptr) return;
  if (!window->HasCapture()) window->CaptureMouse();
  frame->dragging = true;
  frame->dragOffset = window->ClientToScreen(event.GetPosition()) - frame->GetPosition();
}

void TMainFrame::OnMotion(wxMouseEvent& event) {
  event.Skip();
  TMainFrame* frame = DraggedFrame(event);
  if (frame == nullptr || !frame->dragging) return;
  // The point that was pressed stays under the mouse.
  frame->Move(wxGetMousePosition() - frame->dragOffset);
}

void TMainFrame::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  TMainFrame* frame = DraggedFrame(event);
  if (frame == nullptr || !frame->dragging) return;
  frame->dragging = false;
  // The release may arrive at another window than the press (GTK hands a
  // label's events to its parent): free the capture wherever it is.
  if (wxWindow* captured = wxWindow::GetCapture()) captured->ReleaseMouse();
  frame->FollowDeferredPorts();
}

void TMainFrame::OnMouseCaptureLost(wxMouseCaptureLostEvent& event) {
  if (TMainFrame* frame = DraggedFrame(event)) {
    frame->dragging = false;
    frame->FollowDeferredPorts();
  }
}
