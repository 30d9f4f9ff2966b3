/*
 * Memory buttons differ from other panel buttons in three ways: the memory index comes from the
 * button's id, focus events are swallowed so the button keeps the focus, and a right release
 * builds the host's context menu with the store item ahead of the panel's items.
 */
#include "mem_button.h"

#include <memory>

#include "panel_host.h"
#include "pomrik_ids.h"
#include "remote_panel.h"

wxBEGIN_EVENT_TABLE(TMemButton, TTButton)
  EVT_SET_FOCUS(TMemButton::OnSetFocus)
  EVT_RIGHT_UP(TMemButton::OnRightUp)
wxEND_EVENT_TABLE()

TMemButton::TMemButton(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxPoint& position, const wxSize& size, long style)
    : TTButton(parent, id, label, position, size, style) {}

// Ids count up from ID_QDR_MEMORY_BUTTON_FIRST, so id 3008 gives index 2.
int TMemButton::GetMemoryIndex() const { return GetId() - ID_QDR_MEMORY_BUTTON_FIRST; }

// A memory button may keep the focus: not skipped, so the button's handler
// that gives the focus away never runs.
void TMemButton::OnSetFocus(wxFocusEvent&) {}

void TMemButton::AppendMemoryMenu(wxMenu* menu) {
  // The item's id is offset by the same index, so the button with index 1 stores through 3014.
  menu->AppendCheckItem(ID_QDR_STORE_TO_MEMORY_FIRST + GetMemoryIndex(), "&Store combination to memory");
  menu->AppendSeparator();
  if (TRemotePanel* panel = TPanelControl::ParentPanel(this)) panel->AppendRightClickMenu(menu);
}

void TMemButton::OnRightUp(wxMouseEvent&) {
  TPanelHost* host = TPanelControl::HostOf(this);
  if (host == nullptr) return;
  // The menu is owned here and is freed when the handler returns, after the popup call.
  std::unique_ptr<wxMenu> menu(host->CreateContextMenu());
  AppendMemoryMenu(menu.get());
  host->PopupContextMenu(this, *menu);
}
