/*
 * Gives each kind's advanced-settings dialog its shared frame. The frame adds the title, and once
 * the kind has filled its sizer, a bottom row with logo, Cancel and OK; it then updates, fits and
 * centres.
 */
#include "advanced_settings_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "device.h"
#include "pictures.h"

TAdvancedSettingsDialog::TAdvancedSettingsDialog(wxWindow* parent, TDevice* device)
    : wxDialog(parent, wxID_ANY, device->GetCaption() + " advanced settings", wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      device(device) {}

void TAdvancedSettingsDialog::FinishDialogCreation(wxSizer* mainSizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  mainSizer->Add(row, 0, wxEXPAND, 0);
  // The logo is drawn on a transparent ground, so it sits on any theme colour.
  row->Add(new wxStaticBitmap(this, wxID_ANY, TPictures::Bundle("zarvelin_logo", wxSize(144, 24))),
           0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->AddStretchSpacer();
  row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  // As the default button, OK is what Enter in the dialog activates.
  ok->SetDefault();
  row->Add(ok, 0, wxALL, 5);

  // The kind's controls get their values before the fit, so sizes are measured with real contents.
  UpdateControls();

  if (GetSizer() != mainSizer) SetSizer(mainSizer);
  mainSizer->Fit(this);
  Centre(wxBOTH);
}
