/*
 * Sets and reads what a screen reader says about a control. On GTK, every call looks up the
 * control's ATK object through its native widget and does nothing when there is none. A setter
 * writes only when the text differs from what ATK holds now. On other toolkits the setters do
 * nothing and the getters return an empty string.
 */
#include "accessible_ui.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__
// A null control or one without a native widget gives null, and every caller then returns early or
// returns an empty string.
AtkObject* AccessibleOf(wxWindow* control) {
  if (control == nullptr) return nullptr;
  GtkWidget* widget = control->GetHandle();
  return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

// ATK may return null for a name or description that was never set. That is read as empty, so
// setting an empty text on such a control stays silent.
wxString FromUtf8(const char* text) { return text ? wxString::FromUTF8(text) : wxString(); }
#endif

}  // namespace

void TAccessible::SetName(wxWindow* control, const wxString& name) {
#ifdef __WXGTK__
  AtkObject* object = AccessibleOf(control);
  // ATK tells the screen reader of every call, changed or not.
  if (object && FromUtf8(atk_object_get_name(object)) != name) atk_object_set_name(object, name.utf8_str());
#else
  (void)control, (void)name;
#endif
}

void TAccessible::SetDescription(wxWindow* control, const wxString& description) {
#ifdef __WXGTK__
  AtkObject* object = AccessibleOf(control);
  // Same check as in SetName: an unchanged description is not written again, so it is not
  // announced.
  if (object && FromUtf8(atk_object_get_description(object)) != description)
    atk_object_set_description(object, description.utf8_str());
#else
  (void)control, (void)description;
#endif
}

void TAccessible::SetRole(wxWindow* control, TAccessibleRole role) {
#ifdef __WXGTK__
  AtkObject* object = AccessibleOf(control);
  if (object == nullptr) return;
  // Each of the three roles maps to one ATK role.
  switch (role) {
    case TAccessibleRole::PANEL: atk_object_set_role(object, ATK_ROLE_PANEL); break;
    // A light is given ATK's image role. Its state is carried by its name, not its role.
    case TAccessibleRole::INDICATOR: atk_object_set_role(object, ATK_ROLE_IMAGE); break;
    case TAccessibleRole::STATUS_LINE: atk_object_set_role(object, ATK_ROLE_STATUSBAR); break;
  }
#else
  (void)control, (void)role;
#endif
}

wxString TAccessible::GetName(wxWindow* control) {
#ifdef __WXGTK__
  AtkObject* object = AccessibleOf(control);
  return object ? FromUtf8(atk_object_get_name(object)) : wxString();
#else
  (void)control;
  return wxString();
#endif
}

wxString TAccessible::GetDescription(wxWindow* control) {
#ifdef __WXGTK__
  AtkObject* object = AccessibleOf(control);
  return object ? FromUtf8(atk_object_get_description(object)) : wxString();
#else
  (void)control;
  return wxString();
#endif
}
