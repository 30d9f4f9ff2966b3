#include "device_panel.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include "Nxx_configuration.h"
#include "device.h"

TDevicePanel::TDevicePanel(wxWindow* parent, TDevice* device)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      device(device) {}

void TDevicePanel::UpdateStatusLine(TConfiguration* configuration) {
  // The page lies on the main panel, which lies on the main window.
  wxWindow* panel = GetParent();
  auto* frame = dynamic_cast<wxFrame*>(panel ? panel->GetParent() : nullptr);
  if (!frame) return;
  wxStatusBar* statusBar = frame->GetStatusBar();
  if (!statusBar || statusBar->GetFieldsCount() < 2) return;
  // A page without a configuration clears what another kind's page said.
  wxString text;
  if (configuration && configuration->IsJustRead())
    text = "Configuration read from the device";
  else if (configuration && configuration->IsJustWritten())
    text = "Configuration written to the device";
  statusBar->SetStatusText(text, 1);
}

void TDevicePanel::UpdateControls() {
  UpdateStatusLine(device ? device->GetConfiguration() : nullptr);
}
