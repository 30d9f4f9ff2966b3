// Controls of the advanced settings dialogs: a text field and a spin field
// whose values the program can set without the dialog taking it for a user
// edit, and a notebook whose pages keep the plain dialog background.
#pragma once

#include <wx/colour.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/validate.h>
#include <wx/valtext.h>

// Text-updated events reach the parent only for the user's edits.
class TTextCtrl : public wxTextCtrl {
 public:
  TTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text = wxString(),
            const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = 0, const wxValidator& validator = wxDefaultValidator);

  void SetValue(const wxString& text) override;

 protected:
  // As wide as the field was made for its longest value, as high as the
  // theme draws a field.
  wxSize DoGetBestSize() const override;

 private:
  void OnText(wxCommandEvent& event);

  bool suppress = false;

  wxDECLARE_EVENT_TABLE();
};

// Lets only ASCII be typed, but on OK refuses only text the user has edited:
// a text from a device or a file that the user never touched is kept as it is.
class TAsciiTextValidator : public wxTextValidator {
 public:
  TAsciiTextValidator() : wxTextValidator(wxFILTER_ASCII) {}
  TAsciiTextValidator(const TAsciiTextValidator& other) = default;

  wxObject* Clone() const override { return new TAsciiTextValidator(*this); }
  bool Validate(wxWindow* parent) override;
};

// A spin field whose SetValue raises no event at the parent. With a step
// other than 0, an arrow moves the value to the next multiple of the step.
class TSpinCtrl : public wxSpinCtrl {
 public:
  TSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& text = wxString(),
            const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxSP_ARROW_KEYS, int minimum = 0, int maximum = 100, int initial = 0,
            int step = 0);

  void SetStep(int newStep);
  int GetStep() const { return step; }
  void SetValue(const wxString& text) override;
  void SetValue(int value);
  // Shows a stored value as it is, also one outside the range (a blank device
  // holds 255): the range then widens to take it and the field is marked
  // until the user changes the value. The range itself comes back when the
  // new value is taken (an arrow at once, typed digits on Enter or when the
  // field loses the focus), so that it never overwrites what is being typed;
  // the parent then hears the value within the range.
  void ShowStoredValue(int value);
  // A stored value outside the range is shown and the user has not changed it.
  bool IsShowingOutsideRange() const { return outside; }
  // The text colour of such a value; a note beside the field may take it too.
  static wxColour OutsideRangeColour() { return wxColour(176, 0, 0); }

 private:
  void OnSpinUp(wxSpinEvent& event);
  void OnSpinDown(wxSpinEvent& event);
  void OnText(wxCommandEvent& event);
  void OnSpinCtrl(wxSpinEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void RememberSpin(int direction);
  // The value one step from `from` in `direction`, within the control's range.
  int SteppedValue(int from, int direction) const;
  void Mark(bool on);
  // Back to the set range after a stored value outside it; false when it was not widened.
  bool RestoreRange();
  // The parent has heard a text that a change by the control itself replaced.
  void TellFinalValue();

  bool suppress = false;
  int step = 0;
  int spinDirection = 0;  // +1 up, -1 down, 0 none pending
  int valueBeforeSpin = 0;
  int settledValue = 0;   // the value after the last completed change
  bool typing = false;    // the user has typed since the last completed change
  int lowest = 0;         // the set range, which a shown stored value may widen
  int highest = 0;
  bool widened = false;   // the range includes a stored value outside the set range
  bool outside = false;   // that value is shown, unchanged by the user

  wxDECLARE_EVENT_TABLE();
};

// A notebook whose pages take the dialog's plain background.
class TNotebook : public wxNotebook {
 public:
  TNotebook(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);

  bool AddPage(wxWindow* page, const wxString& caption, bool select = false,
               int image = NO_IMAGE) override;

 protected:
  // Wide enough for every tab: GTK would rather hide tabs behind scroll arrows.
  wxSize DoGetBestSize() const override;
};
