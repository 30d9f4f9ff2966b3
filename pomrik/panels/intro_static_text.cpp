#include "intro_static_text.h"

#include <wx/arrstr.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>

#include "panel_controls.h"
#include "panel_host.h"

wxBEGIN_EVENT_TABLE(TIntroStaticText, wxStaticText)
  EVT_RIGHT_UP(TIntroStaticText::OnRightUp)
wxEND_EVENT_TABLE()

TIntroStaticText::TIntroStaticText(wxWindow* parent, const wxString& text)
    : wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText") {
  // Six lines must fit the first window of 250 x 100 pixels.
  SetFont(GetFont().Smaller());
  if (TPanelHost* host = TPanelControl::HostOf(this)) host->BindDragHandlers(this);
  CentreInParent();
}

void TIntroStaticText::CentreInParent() {
  // Measured here: GTK measures a label with its new font only once it has
  // been drawn.
  wxSize extent;
  for (const wxString& line : wxSplit(GetLabel(), '\n', '\0')) {
    const wxSize size = GetTextExtent(line.empty() ? wxString(" ") : line);
    extent.x = std::max(extent.x, size.x);
    extent.y += size.y;
  }
  SetMinSize(extent);
  SetSize(extent);
  Centre(wxBOTH);
}

void TIntroStaticText::OnRightUp(wxMouseEvent&) {
  // Its parent is the main window itself, not a panel.
  TPanelHost* host = TPanelControl::HostOf(this);
  if (host == nullptr) return;
  std::unique_ptr<wxMenu> menu(host->CreateContextMenu());
  host->AppendRightClickMenu(menu.get());
  host->PopupContextMenu(this, *menu);
}
