// A memory button of the stack switch panel: unlike the other buttons it may
// keep the focus, and its right button opens the memory menu, which offers to
// store the current combination in its memory before the panel's own items.
#pragma once

#include <wx/menu.h>

#include "panel_controls.h"

class TMemButton : public TTButton {
 public:
  TMemButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
             const wxSize& size, long style);

  // 0 to 3.
  int GetMemoryIndex() const;
  // "&Store combination to memory", a separator, then the panel's context menu.
  void AppendMemoryMenu(wxMenu* menu);

 private:
  void OnSetFocus(wxFocusEvent& event);
  void OnRightUp(wxMouseEvent& event);
  wxDECLARE_EVENT_TABLE();
};
