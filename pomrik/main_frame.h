// The controller's only window: a small frame without title bar that holds
// one remote panel per enabled port, stacked or side by side. Everything is
// reached through one context menu on the right mouse button; the window is
// moved by dragging it with the left one. It drives the ports: whenever a
// worker stores a change, the worker tells the window (at most one message
// per port waits), and the port then follows its state; a slow timer does
// the same for every port, as a safety net.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <vector>

#include "device_state_notifier.h"
#include "panel_host.h"
#include "pending_state_changes.h"

class TIntroStaticText;
class TPomrikPortArray;
class TRemotePanel;

class TMainFrame : public wxFrame, public TPanelHost, public TDeviceStateListener {
 public:
  // The safety net only: the ports follow their states as the workers tell.
  static constexpr int TIMER_PERIOD_MS = 1000;
  static const wxSize MINIMUM_SIZE;
  static const char* const INTRO_TEXT;
  // The key of "Exit" in the context menu.
  static const char* const EXIT_SHORTCUT;
  static const char* const ABOUT_CAPTION;
  static const char* const ABOUT_TEXT;

  // `ports` outlive the window; it holds their panels while it exists.
  TMainFrame(TPomrikPortArray& ports, const wxString& title, const wxPoint& position, const wxSize& size,
             long style);
  ~TMainFrame() override;

  // TPanelHost: the ports call these in pairs around every change of a panel.
  wxWindow* GetPanelParent() override { return this; }
  void RemoveRemotePanels() override;
  void AddRemotePanels() override;

  // TDeviceStateListener, on a worker's thread: wakes the user-interface
  // thread, once until it has taken the port's changes.
  void DeviceStateChanged(int portNumber, uint32_t changes, const TDeviceState& state) override;

  // The items of the context menu; the panels append theirs after these.
  void AppendRightClickMenu(wxMenu* menu);

  // Panels side by side (true) or stacked. (wxWindow has a Get/SetLayoutDirection of its own.)
  bool GetHorizontalLayout() const { return horizontalLayout; }
  void SetHorizontalLayout(bool horizontal);
  bool GetStayOnTop() const { return stayOnTop; }
  void SetStayOnTop(bool onTop);
  bool IsFrameActive() const { return frameActive; }
  TRemotePanel* GetFocusedPanel() const { return focusedPanel; }
  void SetFocusedPanel(TRemotePanel* panel) { focusedPanel = panel; }
  // A panel is being destroyed: it must not stay the focused one.
  void ForgetPanel(TRemotePanel* panel);
  // Gives the keyboard focus to the next (or previous) enabled port's panel,
  // counting from the focused one, cyclically.
  void NavigatePanels(bool forward);
  // The first enabled port's panel takes the keyboard focus; without a
  // panel, the window's own focus holder.
  void FocusFirstPanel();
  // Keeps the window at least as large as its panels need (after they
  // changed their rows); never shrinks it.
  void FitPanels();

  wxTimer& GetTimer() { return timer; }
  wxBoxSizer* GetMainSizer() const { return mainSizer; }
  int GetRemovedPanels() const { return removedPanels; }
  TIntroStaticText* GetIntroText() const { return introText; }

  // A new context menu, titled with the main window's title.
  static wxMenu* CreateContextMenu();
  // Pops `menu` up at the mouse over `owner`. While a context menu is open
  // the ports wait: a panel whose menu is on the stack must not be rebuilt.
  static void PopupContextMenu(wxWindow* owner, wxMenu& menu);
  static bool IsContextMenuOpen() { return openContextMenus > 0; }
  // Closes the window, or, while a context menu or the about box is open, as
  // soon as it has closed: what opened it must outlive it.
  void CloseWhenNoMenuIsOpen();

  // Dragging the window with the left mouse button, from the frame or from
  // any of its windows these handlers are bound to (the receiving window).
  static void BindDragHandlers(wxWindow* window);
  bool IsDragging() const { return dragging; }
  // The receiving window goes while it holds the mouse: the drag ends with it.
  void EndDrag() { dragging = false; }

 private:
  // The main window of the receiving window of a drag handler's event.
  static TMainFrame* DraggedFrame(const wxEvent& event);
  static void OnLeftDown(wxMouseEvent& event);
  static void OnLeftUp(wxMouseEvent& event);
  static void OnMotion(wxMouseEvent& event);
  static void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnNavigationKey(wxNavigationKeyEvent& event);
  void OnAddPanel(wxCommandEvent& event);
  void OnHorizontalLayout(wxCommandEvent& event);
  void OnStayOnTop(wxCommandEvent& event);
  void OnMinimize(wxCommandEvent& event);
  void OnQuit(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnPortStateChanged(wxThreadEvent& event);
  void OnRightClick(wxMouseEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnActivate(wxActivateEvent& event);

  int CountPanels() const;
  // Whether the ports may follow their states now: not while a context menu
  // is open (a panel whose menu is on the stack must not be rebuilt), nor
  // while the window is dragged (nor one whose label holds the mouse).
  bool CanFollowPorts() const;
  // After a menu or a drag: the ports follow the changes held back meanwhile.
  void FollowDeferredPorts();
  // A close that waited for a menu or the about box.
  static void CloseIfDeferred();
  // The minimum size the panels need, as the window's size hint.
  void UpdateMinimumSize();
  void GrowToMinimumSize();

  TPomrikPortArray& ports;
  wxTimer timer;
  TPendingStateChanges pendingStateChanges;
  // A change came while the ports could not follow it.
  bool followDeferred = false;
  wxBoxSizer* mainSizer = nullptr;
  int removedPanels = 0;
  std::vector<unsigned long> panelsBefore;  // creation numbers of the panels taken out
  TRemotePanel* focusedPanel = nullptr;
  bool frameActive = false;
  bool horizontalLayout = false;
  bool stayOnTop = false;
  TIntroStaticText* introText = nullptr;
  // Holds the keyboard focus while no panel does, so that Ctrl+Q still works.
  wxWindow* keyFocusHolder = nullptr;
  bool dragging = false;
  // The press point relative to the window's corner. Kept from the press on:
  // the window's position and the events' coordinates are not in step while
  // the display server is still moving the window.
  wxPoint dragOffset;

  static int openContextMenus;
  static bool aboutOpen;
  static bool closeAfterMenu;

  wxDECLARE_EVENT_TABLE();
};
