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
  explicit TDevice(uint8_t productType);
  virtual ~TDevice();
  TDevice(const TDevice&) = delete;
  TDevice& operator=(const TDevice&) = delete;

  // The kind's page on `parent`, created when there is none.
  virtual TDevicePanel* CreateDevicePanel(wxWindow* parent);
  // Lets the user edit a copy of the configuration in the kind's dialog; OK
  // takes the copy over, Cancel leaves the configuration and its marks as
  // they were. A kind without a dialog says it has no other settings.
  virtual void PopUpAdvancedSettingsDialog(wxWindow* parent);

  void DestroyDevicePanel();
  // Refreshes the page, if shown, after the configuration changed.
  void UpdateControls();

  // Whether this program can already talk to the kind and keep its configuration.
  bool IsAvailable() const { return configuration && protocol; }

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
  void SetConfiguration(TConfiguration* kindConfiguration) { configuration.reset(kindConfiguration); }
  void SetProtocol(TProtocol* kindProtocol) { protocol.reset(kindProtocol); }
  // The page currently shown; a kind's CreateDevicePanel records its own page here.
  void SetDevicePanel(TDevicePanel* panel) { page = panel; }

  // What a kind with an advanced-settings dialog provides (see TDeviceKind):
  // a copy of its configuration, the dialog over such a copy (null when the
  // kind has none), and taking an edited copy over.
  virtual std::unique_ptr<TConfiguration> CopyConfiguration() const { return nullptr; }
  virtual TAdvancedSettingsDialog* NewDialog(wxWindow* /*parent*/, TConfiguration* /*copy*/) {
    return nullptr;
  }
  virtual void TakeOverConfiguration(const TConfiguration& /*edited*/) {}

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
// the record, copies and assigns it for the dialog, and leaves the kind only
// to say which page and which dialog it makes.
template <typename Configuration>
class TDeviceKind : public TDevice {
 public:
  TDeviceKind(uint8_t productType, TProtocol* protocol)
      : TDevice(productType), kindConfiguration(new Configuration()) {
    SetConfiguration(kindConfiguration);
    SetProtocol(protocol);
  }

  Configuration* GetKindConfiguration() const { return kindConfiguration; }

 protected:
  // The kind's dialog over `copy`; null when it has none.
  virtual TAdvancedSettingsDialog* NewAdvancedSettingsDialog(wxWindow* parent,
                                                            Configuration* copy) = 0;

 private:
  std::unique_ptr<TConfiguration> CopyConfiguration() const final {
    return std::make_unique<Configuration>(*kindConfiguration);
  }
  TAdvancedSettingsDialog* NewDialog(wxWindow* parent, TConfiguration* copy) final {
    auto* typed = dynamic_cast<Configuration*>(copy);
    return typed ? NewAdvancedSettingsDialog(parent, typed) : nullptr;
  }
  void TakeOverConfiguration(const TConfiguration& edited) final {
    if (const auto* typed = dynamic_cast<const Configuration*>(&edited))
      *kindConfiguration = *typed;
  }

  Configuration* kindConfiguration;  // owned by the base entry
};

using TDeviceArray = TOwningArray<TDevice>;
using TPortArray = TOwningArray<TPort>;
