// One page of the stack switch's advanced settings dialog. A page builds its
// controls, shows the record's values in them, and turns the user's changes
// into calls of the record's setters; what may be chosen comes from the
// record, and the page only shows it.
#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <initializer_list>

#include "Qdr_configuration.h"
#include "Qdr_dialog_ids.h"

class TAdvancedSettingsDialog_Qdr;
class TTextCtrl;
class wxBoxSizer;
class wxChoice;
class wxSizer;
class wxStaticText;

// The four button labels of one button mode, under their "Button %d" headers.
struct TButtonLabelRow_Qdr {
  wxStaticText* header[NUMB_OF_BUTTONS] = {};
  wxStaticText* label = nullptr;
  TTextCtrl* field[NUMB_OF_BUTTONS] = {};

  void Enable(bool enabled);
  // The label the user typed into field b, without leading spaces and
  // without a space at its last place.
  wxString TrimTyped(int b);
};

class TDialogPage_Qdr : public wxPanel {
 public:
  TDialogPage_Qdr(wxWindow* book, TAdvancedSettingsDialog_Qdr* dialog,
                  TConfiguration_Qdr* configuration);

  // Creates the controls; the dialog calls it once.
  void BuildPage();

 protected:
  virtual void Build() = 0;

  // The page's groups sit one under another in its upper part.
  void AddGroup(wxSizer* group);
  // A column of windows, `gap` pixels apart.
  static wxSizer* Column(std::initializer_list<wxWindow*> windows, int gap = 5);
  // A text field at least `width` wide and wide enough for `sample`.
  TTextCtrl* NewTextField(int id, int width, int maximumLength, const wxString& sample,
                          long style = 0);
  // The row of button label fields of `fields` (base or memory mode labels).
  wxSizer* NewButtonLabelRow(TDialogIds_Qdr::TRow fields, TButtonLabelRow_Qdr& row);
  // A drop-down list at least `width` wide and wide enough for each of `captions`.
  wxChoice* NewList(int id, int width, const wxArrayString& captions);
  // Makes the list wide enough for the longest of `captions` (and at least `width`).
  static void FitListWidth(wxChoice* list, int width, const wxArrayString& captions);

  // Which control of a row the event comes from, or -1.
  static int IndexOf(TDialogIds_Qdr::TRow row, const wxCommandEvent& event) {
    return TDialogIds_Qdr::IndexOf(row, event.GetId());
  }

  // Samples of the widest texts the fields are expected to show in full.
  static const char* const CALL_SIGN_SAMPLE;
  static const char* const DESCRIPTION_SAMPLE;

  TAdvancedSettingsDialog_Qdr* dialog;
  TConfiguration_Qdr* configuration;

 private:
  wxBoxSizer* content = nullptr;
  int groups = 0;
};
