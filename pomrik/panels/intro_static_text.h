// The text the main window shows while it has no panel: centred in the
// window, which can be dragged by it and opens the main window's context menu.
#pragma once

#include <wx/stattext.h>

class TIntroStaticText : public wxStaticText {
 public:
  TIntroStaticText(wxWindow* parent, const wxString& text);

  // Takes the size of its text and moves to the middle of its parent.
  void CentreInParent();

 private:
  void OnRightUp(wxMouseEvent& event);
  wxDECLARE_EVENT_TABLE();
};
