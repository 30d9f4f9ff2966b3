// What a screen reader says about a control: its name, description and role,
// set on the toolkit's own accessibility object of the control (wxWidgets
// offers none of this on GTK). Setting the text a control already has is
// silent; a new one is announced as a name or description change.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

enum class TAccessibleRole {
  PANEL,       // a group of controls
  INDICATOR,   // a light: its name says its state
  STATUS_LINE  // a line that reports what the device does
};

class TAccessible {
 public:
  static void SetName(wxWindow* control, const wxString& name);
  static void SetDescription(wxWindow* control, const wxString& description);
  static void SetRole(wxWindow* control, TAccessibleRole role);
  // What a screen reader reads now; empty without an accessibility object.
  static wxString GetName(wxWindow* control);
  static wxString GetDescription(wxWindow* control);
};
