// The controls the remote panels are built from. A panel must get every key
// whichever of its controls the user clicked last, its buttons must never keep
// the focus (so that Space or Enter cannot press one behind the user's back),
// and every part of a panel opens the panel's context menu.
//
// "Passed on" below: the control hands the event to its parent panel and
// does nothing more with it itself.
#pragma once

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

class TPanelHost;
class TRemotePanel;

// Raised by a TTButton to its panel when the left mouse button goes down or up
// over it, before the button's own click; a copy of the mouse event carrying
// the button's identifier.
wxDECLARE_EVENT(wxEVT_TBUTTON_LEFT_DOWN, wxMouseEvent);
wxDECLARE_EVENT(wxEVT_TBUTTON_LEFT_UP, wxMouseEvent);

#define EVT_TBUTTON_LEFT_DOWN(func) wx__DECLARE_EVT0(wxEVT_TBUTTON_LEFT_DOWN, wxMouseEventHandler(func))
#define EVT_TBUTTON_LEFT_UP(func) wx__DECLARE_EVT0(wxEVT_TBUTTON_LEFT_UP, wxMouseEventHandler(func))

// What every panel control shares: the parent panel, passing events on to it
// and opening its context menu.
class TPanelControl {
 public:
  // The panel the control belongs to, or null outside a panel.
  static TRemotePanel* ParentPanel(const wxWindow* control);
  // The window that holds the control's panel (or the control itself), or null.
  static TPanelHost* HostOf(const wxWindow* control);
  // Hands `event` to the parent panel; the control does not go on with it.
  static void PassOn(wxWindow* control, wxEvent& event);
  // The parent panel's context menu, popped up at the mouse over `control`.
  static void ShowPanelMenu(wxWindow* control);
};

// The read-only status line.
class TTTextCtrl : public wxTextCtrl {
 public:
  TTTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
             const wxSize& size, long style);

 private:
  void OnKillFocus(wxFocusEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  wxDECLARE_EVENT_TABLE();
};

// An indicator light: a small window in one of four colours.
class TTLed : public wxWindow {
 public:
  TTLed(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

  void LightOff() { Light(LED_OFF); }
  void LightRed() { Light(LED_RED); }
  void LightGreen() { Light(LED_GREEN); }
  void LightYellow() { Light(LED_YELLOW); }
  const wxColour& GetLight() const { return light; }

  const wxColour LED_OFF;
  const wxColour LED_RED;
  const wxColour LED_GREEN;
  const wxColour LED_YELLOW;

 private:
  void Light(const wxColour& colour);
  void OnKillFocus(wxFocusEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnRightUp(wxMouseEvent& event);

  wxColour light;
  wxDECLARE_EVENT_TABLE();
};

// A push button in a small bold font that gives the focus back to its panel
// and tells the panel of presses and releases as they happen.
class TTButton : public wxButton {
 public:
  TTButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
           const wxSize& size, long style);

  // The label, and the minimum size that fits it.
  void SetLabel(const wxString& label) override;

 protected:
  void OnSetFocus(wxFocusEvent& event);
  void OnRightUp(wxMouseEvent& event);

 private:
  void OnKillFocus(wxFocusEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void RaiseToPanel(const wxMouseEvent& event, wxEventType type);
  void FitMinSizeToLabel();
  wxDECLARE_EVENT_TABLE();
};

// A label of a panel; the window can be dragged by it.
class TTStaticText : public wxStaticText {
 public:
  TTStaticText(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
               const wxSize& size, long style);

 private:
  void OnKillFocus(wxFocusEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnRightUp(wxMouseEvent& event);
  wxDECLARE_EVENT_TABLE();
};

// An invisible window that holds a panel's keyboard focus, so that the keys
// reach the panel after the user clicked one of its buttons.
class TInvisibleFocusableChild : public wxWindow {
 public:
  explicit TInvisibleFocusableChild(wxWindow* parent);

 private:
  void OnKillFocus(wxFocusEvent& event);
  void OnKey(wxKeyEvent& event);
  wxDECLARE_EVENT_TABLE();
};
