#include "wx_modification_ui.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdlib>

// ---------------------------------------------------------------- TTextCtrl

// clang-format off
wxBEGIN_EVENT_TABLE(TTextCtrl, wxTextCtrl)
  EVT_TEXT(wxID_ANY, TTextCtrl::OnText)
wxEND_EVENT_TABLE()
// clang-format on

TTextCtrl::TTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                     const wxSize& size, long style, const wxValidator& validator)
    : wxTextCtrl(parent, id, text, position, size, style, validator, "text") {}

void TTextCtrl::SetValue(const wxString& text) {
  suppress = true;
  wxTextCtrl::SetValue(text);
  suppress = false;
}

wxSize TTextCtrl::DoGetBestSize() const {
  wxSize best = wxTextCtrl::DoGetBestSize();
  // wx's own width is a default text of 80 pixels.
  if (GetMinWidth() > 0) best.x = GetMinWidth();
#ifdef __WXGTK3__
  // wx adds margins to the text's height that GTK reports smaller before
  // the field is first shown than after; the theme's height is GTK's own.
  if (IsSingleLine()) best.y = GTKGetPreferredSize(m_widget).y;
#endif
  return best;
}

void TTextCtrl::OnText(wxCommandEvent& event) {
  if (suppress) return;  // the program's own change: the dialog must not hear it
  event.Skip();
}

// ---------------------------------------------------------------- TAsciiTextValidator

bool TAsciiTextValidator::Validate(wxWindow* parent) {
  const auto* field = dynamic_cast<const wxTextCtrl*>(GetWindow());
  if (field && !field->IsModified()) return true;
  return wxTextValidator::Validate(parent);
}

// ---------------------------------------------------------------- TSpinCtrl

// clang-format off
wxBEGIN_EVENT_TABLE(TSpinCtrl, wxSpinCtrl)
  EVT_SPIN_UP(wxID_ANY, TSpinCtrl::OnSpinUp)
  EVT_SPIN_DOWN(wxID_ANY, TSpinCtrl::OnSpinDown)
  EVT_TEXT(wxID_ANY, TSpinCtrl::OnText)
  EVT_SPINCTRL(wxID_ANY, TSpinCtrl::OnSpinCtrl)
  EVT_CHAR(TSpinCtrl::OnChar)
  EVT_KILL_FOCUS(TSpinCtrl::OnKillFocus)
wxEND_EVENT_TABLE()
// clang-format on

TSpinCtrl::TSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                     const wxSize& size, long style, int minimum, int maximum, int initial, int step)
    : wxSpinCtrl(parent, id, text, position, size, style, minimum, maximum, initial, "wxSpinCtrl"),
      step(step),
      valueBeforeSpin(initial),
      settledValue(wxSpinCtrl::GetValue()),
      lowest(minimum),
      highest(maximum) {
  SetStep(step);
}

void TSpinCtrl::SetStep(int newStep) {
  step = newStep;
  // The native arrows move by the step too, so that an arrow is recognised
  // where the toolkit reports it only as a new value.
  // Without a step the arrows move by one again.
  SetIncrement(step != 0 ? std::abs(step) : 1);
}

void TSpinCtrl::SetValue(const wxString& text) {
  suppress = true;
  RestoreRange();
  wxSpinCtrl::SetValue(text);
  suppress = false;
  settledValue = wxSpinCtrl::GetValue();
}

void TSpinCtrl::SetValue(int value) {
  suppress = true;
  RestoreRange();
  wxSpinCtrl::SetValue(value);
  suppress = false;
  settledValue = wxSpinCtrl::GetValue();
}

void TSpinCtrl::ShowStoredValue(int value) {
  if (value >= lowest && value <= highest) {
    SetValue(value);
    return;
  }
  suppress = true;
  wxSpinCtrl::SetRange(std::min(lowest, value), std::max(highest, value));
  wxSpinCtrl::SetValue(value);
  suppress = false;
  settledValue = wxSpinCtrl::GetValue();
  widened = true;
  Mark(true);
}

void TSpinCtrl::Mark(bool on) {
  if (on == outside) return;
  outside = on;
  // Red on a pale background: the value is one the field would not offer.
  SetForegroundColour(on ? OutsideRangeColour() : wxNullColour);
  SetBackgroundColour(on ? wxColour(255, 224, 224) : wxNullColour);
  Refresh();
}

bool TSpinCtrl::RestoreRange() {
  Mark(false);
  if (!widened) return false;
  widened = false;
  const bool wasSuppressed = suppress;
  suppress = true;
  wxSpinCtrl::SetRange(lowest, highest);  // the toolkit brings the value within it
  suppress = wasSuppressed;
  settledValue = wxSpinCtrl::GetValue();
  return true;
}

void TSpinCtrl::TellFinalValue() {
  wxCommandEvent text(wxEVT_TEXT, GetId());
  text.SetEventObject(this);
  text.SetString(GetTextValue());
  text.SetInt(wxSpinCtrl::GetValue());
  ProcessWindowEvent(text);
}

void TSpinCtrl::OnKillFocus(wxFocusEvent& event) {
  // Typed digits are done: the range comes back (a stored value the user did
  // not change stays as it is).
  if (!outside && RestoreRange()) TellFinalValue();
  event.Skip();
}

void TSpinCtrl::RememberSpin(int direction) {
  if (step == 0) return;
  valueBeforeSpin = wxSpinCtrl::GetValue();
  spinDirection = direction;
}

void TSpinCtrl::OnChar(wxKeyEvent& event) {
  // Characters and deletions edit the text; the arrow keys spin.
  const int key = event.GetKeyCode();
  if (key == WXK_BACK || key == WXK_DELETE || (event.GetUnicodeKey() != WXK_NONE && key >= ' '))
    typing = true;
  event.Skip();
}

void TSpinCtrl::OnSpinUp(wxSpinEvent& event) {
  typing = false;
  RememberSpin(+1);
  event.Skip();
}

void TSpinCtrl::OnSpinDown(wxSpinEvent& event) {
  typing = false;
  RememberSpin(-1);
  event.Skip();
}

int TSpinCtrl::SteppedValue(int from, int direction) const {
  const int stepped = step * (from / step + direction);
  return std::clamp(stepped, GetMin(), GetMax());
}

void TSpinCtrl::OnText(wxCommandEvent& event) {
  if (suppress) return;
  // The user's change: a stored value outside the range is no longer shown
  // as it was. The range comes back once the value is taken (OnSpinCtrl):
  // doing it here would overwrite what is being typed or pasted.
  Mark(false);
  if (spinDirection != 0 && step != 0) {
    const int direction = spinDirection;
    spinDirection = 0;
    wxSpinCtrl::SetValue(SteppedValue(valueBeforeSpin, direction));
  }
  spinDirection = 0;
  event.Skip();
}

// Spin controls that report an arrow only as a new value (GTK's do) move by
// exactly the native increment; such a move is taken for an arrow and
// snapped to the step like the arrows above.
void TSpinCtrl::OnSpinCtrl(wxSpinEvent& event) {
  const int value = wxSpinCtrl::GetValue();
  const int before = settledValue;
  settledValue = value;
  // A typed value stays as typed, even one that happens to lie a step away.
  const bool typed = typing;
  typing = false;
  // A new value (an arrow, or typed digits taken): the set range again.
  if (!suppress && RestoreRange()) {
    TellFinalValue();
    event.Skip();
    return;
  }
  if (suppress || typed || step == 0 || GetIncrement() != std::abs(step)) {
    event.Skip();
    return;
  }
  const int direction = value == before + GetIncrement() ? +1 : value == before - GetIncrement() ? -1 : 0;
  const int snapped = direction != 0 ? SteppedValue(before, direction) : value;
  if (snapped != value) {
    wxSpinCtrl::SetValue(snapped);
    settledValue = wxSpinCtrl::GetValue();
    // The parent has already heard the unsnapped text: tell it the final one.
    wxCommandEvent text(wxEVT_TEXT, GetId());
    text.SetEventObject(this);
    text.SetString(GetTextValue());
    text.SetInt(settledValue);
    ProcessWindowEvent(text);
  }
  event.Skip();
}

// ---------------------------------------------------------------- TNotebook

namespace {

wxColour PlainBackground(wxWindow* window) {
  wxClientDC dc(window);
  const wxBrush background = dc.GetBackground();
  return background.IsOk() ? background.GetColour() : window->GetBackgroundColour();
}

}  // namespace

TNotebook::TNotebook(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                     long style)
    : wxNotebook(parent, id, position, size, style, "notebook") {
  SetBackgroundColour(PlainBackground(this));
}

bool TNotebook::AddPage(wxWindow* page, const wxString& caption, bool select, int image) {
  const bool added = wxNotebook::AddPage(page, caption, select, image);
  if (page) page->SetBackgroundColour(PlainBackground(page));
  return added;
}

wxSize TNotebook::DoGetBestSize() const {
  // A tab takes its caption and the theme's padding around it.
  constexpr int TAB_PADDING = 44;
  wxSize best = wxNotebook::DoGetBestSize();
  int tabs = 0;
  for (size_t i = 0; i < GetPageCount(); ++i) tabs += GetTextExtent(GetPageText(i)).x + TAB_PADDING;
  best.x = std::max(best.x, tabs);
  return best;
}
