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

class wxWindow;

class TDevice {
 public:
  explicit TDevice(uint8_t productType);
  virtual ~TDevice();
  TDevice(const TDevice&) = delete;
  TDevice& operator=(const TDevice&) = delete;

  // The kind's page on `parent`, created when there is none.
  virtual TDevicePanel* CreateDevicePanel(wxWindow* parent);
  // The base kind has no dialog and says so.
  virtual void PopUpAdvancedSettingsDialog(wxWindow* parent);

  void DestroyDevicePanel();
  // Refreshes the page, if shown, after the configuration changed.
  void UpdateControls();

  // Whether this program can already keep the kind's configuration. The
  // protocol driver is always there: the version and firmware commands work
  // for every kind.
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

using TDeviceArray = TOwningArray<TDevice>;
using TPortArray = TOwningArray<TPort>;
