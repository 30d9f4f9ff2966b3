// The controller's only window: a small frame without title bar that holds
// one remote panel per enabled port, stacked or side by side. Everything is
// reached through one context menu on the right mouse button; the window is
// moved by dragging it with the left one. It drives the ports: whenever a
// worker stores a change, the worker tells the window (at most one message
// per port waits), and the port then follows its state; a slow timer does
// the same for every port, as a safety net. Its thread owns the ports: what
// the control socket changes on them is carried out here, as the menus do.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "controller_thread.h"
#include "device_state_notifier.h"
#include "panel_host.h"
#include "pending_state_changes.h"

class TIntroStaticText;
class TPomrikPortArray;

class TMainFrame : public wxFrame, public TPanelHost, public TDeviceStateListener, public TControllerThread {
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

  // TControllerThread, any thread: the task runs in the window's event loop,
  // when the ports may change (not while a context menu is open or the
  // window is dragged).
  void Post(std::function<void()> task) override;

  // TPanelHost: what the panels and their controls ask of the window.
  wxMenu* CreateContextMenu() override;
  // The items of the context menu; the panels append theirs after these.
  void AppendRightClickMenu(wxMenu* menu) override;
  void PopupContextMenu(wxWindow* owner, wxMenu& menu) override;
  void BindDragHandlers(wxWindow* window) override;
  void EndDrag() override { dragging = false; }
  bool IsFrameActive() const override { return frameActive; }
  TRemotePanelView* GetFocusedPanel() const override { return focusedPanel; }
  void SetFocusedPanel(TRemotePanelView* panel) override { focusedPanel = panel; }
  void ForgetPanel(TRemotePanelView* panel) override;
  // Counting from the focused panel, cyclically.
  void NavigatePanels(bool forward) override;
  // Keeps the window at least as large as its panels need (after they
  // changed their rows); never shrinks it.
  void FitPanels() override;
  wxString SaveSettings(wxFileConfig& store) override;

  // Panels side by side (true) or stacked. (wxWindow has a Get/SetLayoutDirection of its own.)
  bool GetHorizontalLayout() const { return horizontalLayout; }
  void SetHorizontalLayout(bool horizontal);
  bool GetStayOnTop() const { return stayOnTop; }
  void SetStayOnTop(bool onTop);
  // The first enabled port's panel takes the keyboard focus; without a
  // panel, the window's own focus holder.
  void FocusFirstPanel();

  wxTimer& GetTimer() { return timer; }
  wxBoxSizer* GetMainSizer() const { return mainSizer; }
  int GetRemovedPanels() const { return removedPanels; }
  TIntroStaticText* GetIntroText() const { return introText; }

  static bool IsContextMenuOpen() { return openContextMenus > 0; }
  // Closes the window, or, while a context menu or the about box is open, as
  // soon as it has closed: what opened it must outlive it.
  void CloseWhenNoMenuIsOpen();

  // Dragging the window with the left mouse button, from the frame or from
  // any of its windows the handlers are bound to (the receiving window).
  bool IsDragging() const { return dragging; }
  // A worker's news came while the ports could not follow it (a menu open,
  // a drag): they follow it when that ends.
  bool IsFollowDeferred() const { return followDeferred; }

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
  // After a menu or a drag: the ports follow the changes held back meanwhile,
  // and the tasks held back are carried out.
  void FollowDeferredPorts();
  void RunDeferredTasks();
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
  // Tasks handed in while the ports could not change.
  std::vector<std::function<void()>> deferredTasks;
  wxBoxSizer* mainSizer = nullptr;
  int removedPanels = 0;
  std::vector<unsigned long> panelsBefore;  // creation numbers of the panels taken out
  TRemotePanelView* focusedPanel = nullptr;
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
