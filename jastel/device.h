// The configurator's catalogue entry of one device kind: it owns the kind's
// configuration record and protocol driver, carries its names, file filter and
// tool pictures, remembers the files last used with it and makes its page.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <cstdint>
#include <memory>

#include "Nxx_configuration.h"
#include "Nxx_device.h"
#include "device_panel.h"
#include "owning_array.h"
#include "serial_port.h"

class TAdvancedSettingsDialog;
class wxWindow;

class TDevice {
 public:
  // Takes over the kind's configuration record and protocol driver.
  TDevice(uint8_t productType, std::unique_ptr<TConfiguration> configuration,
          std::unique_ptr<TProtocol> protocol);
  virtual ~TDevice();
  TDevice(const TDevice&) = delete;
  TDevice& operator=(const TDevice&) = delete;

  // The kind's page on `parent`, created when there is none; a plain, empty
  // page for a kind without one of its own.
  virtual TDevicePanel* CreateDevicePanel(wxWindow* parent);
  // Lets the user edit a copy of the configuration in the kind's dialog; OK
  // takes the copy over, Cancel leaves the configuration and its marks as
  // they were. A kind without a dialog says it has no other settings.
  virtual void PopUpAdvancedSettingsDialog(wxWindow* parent);

  void DestroyDevicePanel();
  // Refreshes the page, if shown, after the configuration changed.
  void UpdateControls();

  TDevicePanel* GetDevicePanel() const { return page.get(); }
  TConfiguration* GetConfiguration() const { return configuration.get(); }
  TProtocol* GetProtocol() const { return protocol.get(); }
  uint8_t GetProductType() const { return productType; }
  const wxString& GetCaption() const { return caption; }
  const wxString& GetShortCaption() const { return shortCaption; }
  const wxString& GetDefaultExtension() const { return defaultExtension; }
  const wxString& GetFileFilter() const { return fileFilter; }
  const wxString& GetToolHelp() const { return toolHelp; }
  const wxString& GetMenuHelp() const { return menuHelp; }
  const wxBitmapBundle& GetBitmap1() const { return bitmap1; }
  const wxBitmapBundle& GetBitmap2() const { return bitmap2; }

  const wxString& GetLastFirmwareFileName() const { return lastFirmwareFileName; }
  void SetLastFirmwareFileName(const wxString& path) { lastFirmwareFileName = path; }
  const wxString& GetLastCfgFileName() const { return lastCfgFileName; }
  void SetLastCfgFileName(const wxString& path) { lastCfgFileName = path; }

  // A file-dialog pattern for `extension` in any letter case: GTK's patterns
  // are case-sensitive, and files made on other systems may say "QDR".
  static wxString AnyCasePattern(const wxString& extension);

 protected:
  // The page currently shown; a kind's CreateDevicePanel records its own page here.
  void SetDevicePanel(TDevicePanel* panel) { page = panel; }
  // Shows the dialog modally and destroys it; true when the user chose OK.
  static bool AcceptedInDialog(TAdvancedSettingsDialog* dialog);

 private:
  // The page is also a child window of the main panel: a weak reference lets
  // whichever goes first destroy it without the other deleting it again.
  wxWeakRef<TDevicePanel> page;
  std::unique_ptr<TConfiguration> configuration;
  std::unique_ptr<TProtocol> protocol;
  uint8_t productType;
  wxString caption;
  wxString shortCaption;
  wxString defaultExtension;
  wxString fileFilter;
  wxString lastFirmwareFileName;
  wxString lastCfgFileName;
  wxBitmapBundle bitmap1;
  wxBitmapBundle bitmap2;
  wxString toolHelp;
  wxString menuHelp;
};

// The entry of a kind whose configuration record is `Configuration`: it owns
// the record and runs the advanced-settings dialog over a copy of it, leaving
// the kind only to say which page and which dialog it makes.
template <typename Configuration>
class TDeviceKind : public TDevice {
 public:
  TDeviceKind(uint8_t productType, TProtocol* protocol)
      : TDeviceKind(productType, new Configuration(), protocol) {}

  Configuration* GetKindConfiguration() const { return kindConfiguration; }

  void PopUpAdvancedSettingsDialog(wxWindow* parent) final {
    Configuration copy(*kindConfiguration);
    // The dialog is gone before the copy it edits.
    if (AcceptedInDialog(NewAdvancedSettingsDialog(parent, &copy))) {
      *kindConfiguration = copy;
      kindConfiguration->SetModified();
    }
    UpdateControls();
  }

 protected:
  // The kind's dialog over `copy`.
  virtual TAdvancedSettingsDialog* NewAdvancedSettingsDialog(wxWindow* parent,
                                                            Configuration* copy) = 0;

 private:
  TDeviceKind(uint8_t productType, Configuration* configuration, TProtocol* protocol)
      : TDevice(productType, std::unique_ptr<TConfiguration>(configuration),
                std::unique_ptr<TProtocol>(protocol)),
        kindConfiguration(configuration) {}

  Configuration* kindConfiguration;  // owned by the base entry
};

using TDeviceArray = TOwningArray<TDevice>;
using TPortArray = TOwningArray<TPort>;
