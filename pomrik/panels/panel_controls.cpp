/*
 * These controls route focus loss, keys and right clicks to their parent TRemotePanel, so the
 * panel sees every key and each part opens the same context menu. TPanelControl's static helpers
 * find the panel and the host window, and each control's event table calls PassOn or
 * ShowPanelMenu. Buttons also send copies of left presses and releases to the panel as their own
 * event types, and hand the focus back to the panel's invisible holder once GTK's focus change is
 * over. On GTK3, buttons and entries get compact CSS, and their minimum sizes are set from text
 * extents rather than from the toolkit's measurement.
 */
#include "panel_controls.h"

#include <wx/gdicmn.h>
#include <wx/menu.h>

#include <memory>

#include "panel_host.h"
#include "remote_panel.h"

// Panels catch these with the EVT_TBUTTON_LEFT_DOWN and EVT_TBUTTON_LEFT_UP table macros.
wxDEFINE_EVENT(wxEVT_TBUTTON_LEFT_DOWN, wxMouseEvent);
wxDEFINE_EVENT(wxEVT_TBUTTON_LEFT_UP, wxMouseEvent);

// ---------------------------------------------------------------- shared

namespace {

// GTK's theme pads buttons and entries for a full-size dialog; the panel rows
// are a few pixels high. GTK applies such styling only when it next draws, and
// measures the controls with the old one until then: their minimum sizes are
// therefore measured here, from the text they show.
constexpr const char* COMPACT_BUTTON_CSS =
    "* { padding: 0px 2px; min-height: 0px; min-width: 0px; }";
// Entries keep their side padding; only the vertical padding and the minimum height are removed.
constexpr const char* COMPACT_ENTRY_CSS =
    "* { padding-top: 0px; padding-bottom: 0px; min-height: 0px; }";

}  // namespace

// Only the direct parent counts: a control inside some other child window of the panel gets null,
// as does a null control.
TRemotePanel* TPanelControl::ParentPanel(const wxWindow* control) {
  return control ? dynamic_cast<TRemotePanel*>(control->GetParent()) : nullptr;
}

void TPanelControl::PassOn(wxWindow* control, wxEvent& event) {
  // ProcessEvent runs the panel's handlers at once. Resetting Skip afterwards also undoes any Skip
  // a panel handler called, such as TRemotePanel::OnKillFocus, so the control's default handling
  // never runs. Outside a panel the event is swallowed too.
  if (TRemotePanel* panel = ParentPanel(control)) panel->GetEventHandler()->ProcessEvent(event);
  // Whatever the panel did, the control itself does nothing with the event.
  event.Skip(false);
}

// Inside a panel, the host is the panel's parent. Otherwise it is the control's own parent, as for
// the intro text on the main window. The result is null if neither is a TPanelHost.
TPanelHost* TPanelControl::HostOf(const wxWindow* control) {
  if (control == nullptr) return nullptr;
  if (const TRemotePanel* panel = ParentPanel(control)) return panel->GetHost();
  return dynamic_cast<TPanelHost*>(control->GetParent());
}

void TPanelControl::ShowPanelMenu(wxWindow* control) {
  TRemotePanel* panel = ParentPanel(control);
  TPanelHost* host = HostOf(control);
  // Both are needed: the host builds and pops up the menu, and the panel appends its items. A
  // control outside a panel opens nothing.
  if (panel == nullptr || host == nullptr) return;
  std::unique_ptr<wxMenu> menu(host->CreateContextMenu());
  panel->AppendRightClickMenu(menu.get());
  host->PopupContextMenu(control, *menu);
}

// ---------------------------------------------------------------- TTTextCtrl

wxBEGIN_EVENT_TABLE(TTTextCtrl, wxTextCtrl)
  EVT_KILL_FOCUS(TTTextCtrl::OnKillFocus)
  EVT_KEY_DOWN(TTTextCtrl::OnKey)
  EVT_KEY_UP(TTTextCtrl::OnKey)
  EVT_RIGHT_DOWN(TTTextCtrl::OnRightDown)
  EVT_RIGHT_UP(TTTextCtrl::OnRightUp)
wxEND_EVENT_TABLE()

TTTextCtrl::TTTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                       const wxPoint& position, const wxSize& size, long style)
    : wxTextCtrl(parent, id, text, position, size, style, wxDefaultValidator, "text") {
#ifdef __WXGTK3__
  GTKApplyCssStyle(COMPACT_ENTRY_CSS);
#endif
  // The size is 40 pixels wide and the line height plus 6 high, for example 14 + 6 = 20, whatever
  // size GTK's not yet applied styling would report.
  SetMinSize(wxSize(40, GetCharHeight() + 6));
}

void TTTextCtrl::OnKillFocus(wxFocusEvent& event) { TPanelControl::PassOn(this, event); }

// Key down and key up both reach the panel.
void TTTextCtrl::OnKey(wxKeyEvent& event) { TPanelControl::PassOn(this, event); }

// Swallowed: the text field would otherwise open its own editing menu.
void TTTextCtrl::OnRightDown(wxMouseEvent&) {}

// The right press was swallowed above, so only the release acts.
void TTTextCtrl::OnRightUp(wxMouseEvent&) { TPanelControl::ShowPanelMenu(this); }

// ---------------------------------------------------------------- TTLed

wxBEGIN_EVENT_TABLE(TTLed, wxWindow)
  EVT_KILL_FOCUS(TTLed::OnKillFocus)
  EVT_KEY_DOWN(TTLed::OnKey)
  EVT_KEY_UP(TTLed::OnKey)
  EVT_RIGHT_UP(TTLed::OnRightUp)
wxEND_EVENT_TABLE()

TTLed::TTLed(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
             long style)
    : wxWindow(parent, id, position, size, style, "panel"),
      LED_OFF(wxTheColourDatabase->Find("LIGHT GREY")),
      LED_RED(wxTheColourDatabase->Find("RED")),
      LED_GREEN(wxTheColourDatabase->Find("GREEN")),
      LED_YELLOW(wxTheColourDatabase->Find("YELLOW")) {
  // The light member starts as a default wxColour, which differs from LED_OFF, so this first call
  // does paint.
  Light(LED_OFF);
}

void TTLed::Light(const wxColour& colour) {
  // Every refresh asks again; only a change costs a repaint.
  if (colour == light) return;
  light = colour;
  // There is no paint handler, so the background colour is all the light shows. Refresh(true)
  // erases the background so the new colour appears.
  SetBackgroundColour(colour);
  Refresh(true);
}

void TTLed::OnKillFocus(wxFocusEvent& event) { TPanelControl::PassOn(this, event); }

void TTLed::OnKey(wxKeyEvent& event) { TPanelControl::PassOn(this, event); }

void TTLed::OnRightUp(wxMouseEvent&) { TPanelControl::ShowPanelMenu(this); }

// ---------------------------------------------------------------- TTButton

wxBEGIN_EVENT_TABLE(TTButton, wxButton)
  EVT_SET_FOCUS(TTButton::OnSetFocus)
  EVT_KILL_FOCUS(TTButton::OnKillFocus)
  EVT_KEY_DOWN(TTButton::OnKey)
  EVT_KEY_UP(TTButton::OnKey)
  EVT_RIGHT_UP(TTButton::OnRightUp)
  EVT_LEFT_DOWN(TTButton::OnLeftDown)
  EVT_LEFT_UP(TTButton::OnLeftUp)
wxEND_EVENT_TABLE()

TTButton::TTButton(wxWindow* parent, wxWindowID id, const wxString& label,
                   const wxPoint& position, const wxSize& size, long style)
    : wxButton(parent, id, label, position, size, style, wxDefaultValidator, "button") {
  // The font is set before FitMinSizeToLabel runs, so the measurement uses the final font.
  SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
#ifdef __WXGTK3__
  GTKApplyCssStyle(COMPACT_BUTTON_CSS);
#endif
  FitMinSizeToLabel();
}

void TTButton::SetLabel(const wxString& label) {
  wxButton::SetLabel(label);
  FitMinSizeToLabel();
}

void TTButton::FitMinSizeToLabel() {
  // The label with the compact padding and the border around it.
  const wxSize text = GetTextExtent(GetLabelText().empty() ? wxString("0") : GetLabelText());
  // A label extent of 30 x 10 gives a minimum size of 38 x 14. An empty label is measured as "0",
  // so the button keeps room for one digit.
  SetMinSize(wxSize(text.x + 8, text.y + 4));
}

void TTButton::OnSetFocus(wxFocusEvent& event) {
  // The event is skipped so the native focus change completes first.
  event.Skip();
  // Later, not inside GTK's focus change: the panel's holder takes it back.
  CallAfter([this] {
    TRemotePanel* panel = TPanelControl::ParentPanel(this);
    // HasFocus is asked again because the focus may have moved on before the call runs. A
    // TMemButton never gets here, because its own OnSetFocus does not skip.
    if (panel && HasFocus()) panel->GetInvisibleFocusableChild()->SetFocus();
  });
}

void TTButton::OnKillFocus(wxFocusEvent& event) { TPanelControl::PassOn(this, event); }

void TTButton::OnKey(wxKeyEvent& event) { TPanelControl::PassOn(this, event); }

void TTButton::OnRightUp(wxMouseEvent&) { TPanelControl::ShowPanelMenu(this); }

void TTButton::RaiseToPanel(const wxMouseEvent& event, wxEventType type) {
  TRemotePanel* panel = TPanelControl::ParentPanel(this);
  // Outside a panel nothing is raised, but the callers still skip the event, so the button works
  // as usual.
  if (panel == nullptr) return;
  wxMouseEvent copy(event);
  copy.SetEventType(type);
  copy.SetId(GetId());
  // The copy keeps the original's position and button state but carries the new type, the button's
  // id and the button as its object, so a panel handler can tell which button it was by GetId.
  copy.SetEventObject(this);
  panel->GetEventHandler()->ProcessEvent(copy);
}

void TTButton::OnLeftDown(wxMouseEvent& event) {
  RaiseToPanel(event, wxEVT_TBUTTON_LEFT_DOWN);
  event.Skip();  // the button's own press handling goes on
}

void TTButton::OnLeftUp(wxMouseEvent& event) {
  RaiseToPanel(event, wxEVT_TBUTTON_LEFT_UP);
  event.Skip();  // and produces the click
}

// ---------------------------------------------------------------- TTStaticText

wxBEGIN_EVENT_TABLE(TTStaticText, wxStaticText)
  EVT_KILL_FOCUS(TTStaticText::OnKillFocus)
  EVT_KEY_DOWN(TTStaticText::OnKey)
  EVT_KEY_UP(TTStaticText::OnKey)
  EVT_RIGHT_UP(TTStaticText::OnRightUp)
wxEND_EVENT_TABLE()

TTStaticText::TTStaticText(wxWindow* parent, wxWindowID id, const wxString& text,
                           const wxPoint& position, const wxSize& size, long style)
    : wxStaticText(parent, id, text, position, size, style, "staticText") {
  // By now the base constructor has set the parent, so HostOf can find the host. A label with no
  // TPanelHost above it cannot be used to drag the window.
  if (TPanelHost* host = TPanelControl::HostOf(this)) host->BindDragHandlers(this);
}

void TTStaticText::OnKillFocus(wxFocusEvent& event) { TPanelControl::PassOn(this, event); }

void TTStaticText::OnKey(wxKeyEvent& event) { TPanelControl::PassOn(this, event); }

void TTStaticText::OnRightUp(wxMouseEvent&) { TPanelControl::ShowPanelMenu(this); }

// ---------------------------------------------------------------- TInvisibleFocusableChild

wxBEGIN_EVENT_TABLE(TInvisibleFocusableChild, wxWindow)
  EVT_KILL_FOCUS(TInvisibleFocusableChild::OnKillFocus)
  EVT_KEY_DOWN(TInvisibleFocusableChild::OnKey)
  EVT_KEY_UP(TInvisibleFocusableChild::OnKey)
wxEND_EVENT_TABLE()

TInvisibleFocusableChild::TInvisibleFocusableChild(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0), 0, "panel") {}

void TInvisibleFocusableChild::OnKillFocus(wxFocusEvent& event) { TPanelControl::PassOn(this, event); }

// Keys typed while the holder has the focus reach the panel's OnKeyDown by this route, where Tab
// moves between panels.
void TInvisibleFocusableChild::OnKey(wxKeyEvent& event) { TPanelControl::PassOn(this, event); }
