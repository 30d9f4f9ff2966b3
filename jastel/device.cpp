#include "device.h"

#include <wx/msgdlg.h>

#include "Nxx_const.h"
#include "Nxx_protocol.h"
#include "advanced_settings_dialog.h"
#include "device_panel.h"
#include "pictures.h"
#include "wx_modification.h"

namespace {

const wxSize TOOL_SIZE(24, 24);

}  // namespace

TDevice::TDevice(uint8_t productType) : productType(productType) {
  const TProductTypeItem& item = TConstants_Nxx::GetProductTypeItem(productType);
  caption = item.caption;
  shortCaption = item.shortCaption;
  defaultExtension = shortCaption;
  // "Any file" is "*": on Linux "*.*" would hide every name without a dot.
  fileFilter = MyFormat("%s configuration file (*.%3s)|%s|Any file (*.*)|*", caption,
                        defaultExtension, AnyCasePattern(defaultExtension));
  toolHelp = "Select " + caption;
  menuHelp = "Select Device";
  bitmap1 = TPictures::Bundle(shortCaption + "_1", TOOL_SIZE);
  bitmap2 = TPictures::Bundle(shortCaption + "_2", TOOL_SIZE);
  // Version reads and upgrades work for every kind; a kind's entry replaces
  // this driver with its own.
  protocol = std::make_unique<TProtocol_Nxx>(productType);
}

TDevice::~TDevice() { DestroyDevicePanel(); }

wxString TDevice::AnyCasePattern(const wxString& extension) {
  wxString pattern = "*.";
  for (wxUniChar c : extension) {
    const wxString lower = wxString(c).Lower();
    const wxString upper = wxString(c).Upper();
    pattern += lower == upper ? lower : "[" + lower + upper + "]";
  }
  return pattern;
}

TDevicePanel* TDevice::CreateDevicePanel(wxWindow* parent) {
  if (!page) {
    SetDevicePanel(new TDevicePanel(parent, this));
    page->UpdateControls();
  }
  return page.get();
}

void TDevice::DestroyDevicePanel() {
  TDevicePanel* panel = page.get();
  page = nullptr;
  if (panel) panel->Destroy();
}

void TDevice::UpdateControls() {
  if (page) page->UpdateControls();
}

void TDevice::PopUpAdvancedSettingsDialog(wxWindow* parent) {
  std::unique_ptr<TConfiguration> copy = CopyConfiguration();
  std::unique_ptr<TAdvancedSettingsDialog> dialog(copy ? NewDialog(parent, copy.get()) : nullptr);
  if (!dialog) {
    wxMessageBox("Device has no other settings", "Information", wxOK | wxICON_INFORMATION, parent);
    return;
  }
  const bool accepted = dialog->ShowModal() == wxID_OK;
  dialog.reset();  // the dialog goes first: it points at the copy
  if (accepted && configuration) {
    TakeOverConfiguration(*copy);
    configuration->SetModified();
  }
  copy.reset();
  UpdateControls();
}
