/*
 * Shows one centred line naming the product-type code of a device that no other panel handles. The
 * text is set when the panel activates and cleared when it deactivates, and status updates change
 * nothing.
 */
#include "remote_panel_none.h"

#include "device_state.h"
#include "panel_controls.h"
#include "pomrik_port.h"

TRemotePanel_none::TRemotePanel_none(wxWindow* parent, TPomrikPort* port)
    : TRemotePanel(parent, port) {
  // Null when the base state is not of this kind.
  deviceState = dynamic_cast<TDeviceState_none*>(baseDeviceState);
  messageStaticText = new TTStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // Room for the text it will show, which it does not measure itself.
  messageStaticText->SetMinSize(wxSize(-1, messageStaticText->GetCharHeight() + 2));
  auto* content = new wxBoxSizer(wxVERTICAL);
  // Equal spacers above and below centre the line vertically.
  content->AddStretchSpacer(1);
  content->Add(messageStaticText, 0, wxEXPAND);
  content->AddStretchSpacer(1);
  AddToPanelSizer(content);
}

TRemotePanel_none::~TRemotePanel_none() {
  messageStaticText = nullptr;
  DestroyContent();
}

void TRemotePanel_none::Activate() {
  TRemotePanel::Activate();
  const unsigned code = baseDeviceState ? baseDeviceState->GetDevice() : 0;
  // A code of 7 reads "07"; with no device state the code shown is 00.
  messageStaticText->SetLabelText(wxString::Format("Unknown device (%2.2X) detected.", code));
}

void TRemotePanel_none::Deactivate() {
  TRemotePanel::Deactivate();
  messageStaticText->SetLabelText(wxString());
}
