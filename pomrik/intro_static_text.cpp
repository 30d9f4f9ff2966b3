#include "intro_static_text.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <memory>

#include "main_frame.h"

wxBEGIN_EVENT_TABLE(TIntroStaticText, wxStaticText)
  EVT_RIGHT_UP(TIntroStaticText::OnRightUp)
wxEND_EVENT_TABLE()

TIntroStaticText::TIntroStaticText(wxWindow* parent, const wxString& text)
    : wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText") {
  // Six lines must fit the first window of 250 x 100 pixels.
  SetFont(GetFont().Smaller());
  TMainFrame::BindDragHandlers(this);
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
  auto* frame = dynamic_cast<TMainFrame*>(GetParent());
  if (frame == nullptr) return;
  std::unique_ptr<wxMenu> menu(TMainFrame::CreateContextMenu());
  frame->AppendRightClickMenu(menu.get());
  TMainFrame::PopupContextMenu(this, *menu);
}
