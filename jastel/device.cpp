/*
 * Builds a device kind's catalogue entry from its product type. The product-type table supplies
 * the captions, and the short caption in turn gives the extension, file filter and tool pictures.
 * The page the entry makes is held only weakly, so that the entry or the main panel can destroy it
 * first.
 */
#include "device.h"

#include <wx/msgdlg.h>

#include "Nxx_const.h"
#include "advanced_settings_dialog.h"
#include "device_panel.h"
#include "pictures.h"
#include "wx_modification.h"

TDevice::TDevice(uint8_t productType, std::unique_ptr<TConfiguration> configuration,
                 std::unique_ptr<TProtocol> protocol)
    : configuration(std::move(configuration)),
      protocol(std::move(protocol)),
      productType(productType) {
  const TProductTypeItem& item = TConstants_Nxx::GetProductTypeItem(productType);
  caption = item.caption;
  shortCaption = item.shortCaption;
  // The default extension is always the short caption itself.
  defaultExtension = shortCaption;
  // "Any file" is "*": on Linux "*.*" would hide every name without a dot.
  fileFilter = MyFormat("%s configuration file (*.%3s)|%s|Any file (*.*)|*", caption,
                        defaultExtension, AnyCasePattern(defaultExtension));
  toolHelp = "Select " + caption;
  menuHelp = "Select Device";
  // Drawn at their design size, that of a tool.
  bitmap1 = TPictures::Bundle(shortCaption + "_1");
  bitmap2 = TPictures::Bundle(shortCaption + "_2");
}

TDevice::~TDevice() { DestroyDevicePanel(); }

wxString TDevice::AnyCasePattern(const wxString& extension) {
  wxString pattern = "*.";
  for (wxUniChar c : extension) {
    const wxString lower = wxString(c).Lower();
    const wxString upper = wxString(c).Upper();
    // For example, "Qdr" gives "*.[qQ][dD][rR]". A character whose two cases are equal stays bare,
    // so "N2" gives "*.[nN]2".
    pattern += lower == upper ? lower : "[" + lower + upper + "]";
  }
  return pattern;
}

TDevicePanel* TDevice::CreateDevicePanel(wxWindow* parent) {
  // A page is made only when none exists, so repeated calls return the same page.
  if (!page) SetDevicePanel(new TDevicePanel(parent, this));
  return page.get();
}

void TDevice::PopUpAdvancedSettingsDialog(wxWindow* parent) {
  wxMessageBox("Device has no other settings", "Information", wxOK | wxICON_INFORMATION, parent);
}

void TDevice::DestroyDevicePanel() {
  TDevicePanel* panel = page.get();
  // The reference is emptied before Destroy, so that GetDevicePanel already answers null while the
  // panel goes away.
  page = nullptr;
  if (panel) panel->Destroy();
}

void TDevice::UpdateControls() {
  if (page) page->UpdateControls();
}

bool TDevice::AcceptedInDialog(TAdvancedSettingsDialog* dialog) {
  // Owning the dialog here deletes it on return, whichever button closed it.
  const std::unique_ptr<TAdvancedSettingsDialog> owned(dialog);
  return owned->ShowModal() == wxID_OK;
}
