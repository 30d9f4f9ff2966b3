/*
 * Reads and writes the ports' part of the settings, one section per port number, and opens and
 * saves the store under the vendor and program names. Loading first records each port's kind and
 * serial number while it has no panel. It then enables the port if it was saved as enabled, and
 * lets the new panel read its options. Saving writes the same keys back, plus each existing
 * panel's options.
 */
#include "pomrik_settings.h"

#include <cstdio>

#include "pomrik_port_array.h"
#include "remote_panel_view.h"
#include "settings_store.h"
#include "wx_modification.h"
#include "zarvelin_version.h"

namespace {

// The number is zero-padded to three digits: port 3 gives "/ports/port003".
wxString PortSection(int portNumber) { return wxString::Format("/ports/port%3.3d", portNumber); }

}  // namespace

long TPomrikSettings::ReadLong(wxConfigBase& store, const wxString& key, long defaultValue) {
  long value = defaultValue;
  // Read reports false when no value was read, and the given default is returned then.
  if (!store.Read(key, &value, defaultValue)) return defaultValue;
  return value;
}

std::unique_ptr<wxFileConfig> TPomrikSettings::Open() { return TSettingsStore(ZARVELIN_VENDOR, PROGRAM).Open(); }

wxString TPomrikSettings::Save(wxFileConfig& store) {
  const TSettingsStore files(ZARVELIN_VENDOR, PROGRAM);
  const wxString reason = files.Save(store);
  // Only a failure produces a message, which goes to standard error and back to the caller.
  if (reason.empty()) return wxString();
  const wxString message = MyFormat("The settings could not be saved to %s\n%s", files.UserFilePath(), reason);
  std::fprintf(stderr, "pomrik: %s\n", static_cast<const char*>(message.utf8_str()));
  return message;
}

void TPomrikSettings::LoadPorts(wxConfigBase& store, TPomrikPortArray& ports) {
  for (size_t i = 0; i < ports.GetCount(); ++i) {
    TPomrikPort* port = ports[i];
    store.SetPath(PortSection(port->GetPortNumber()));
    // Only the low bits count: the values come from a file anyone could edit.
    const auto serial = static_cast<uint16_t>(ReadLong(store, "serial_number", 0) & 0xFFFF);
    const auto device = static_cast<uint8_t>(ReadLong(store, "device", 0) & 0xFF);
    // On a port without a panel this only records the values, without taking the serial number
    // away from other ports.
    port->SetDevice(device, serial);
    bool enabled = false;
    store.Read("enabled", &enabled, false);
    if (!enabled) continue;
    port->Enable();
    // Enable may leave the port without a panel, so the panel is looked up again; it reads its
    // options from the store being loaded.
    if (TRemotePanelView* panel = port->GetRemotePanel()) panel->LoadConfig(&store);
  }
}

void TPomrikSettings::SavePorts(wxConfigBase& store, const TPomrikPortArray& ports) {
  for (size_t i = 0; i < ports.GetCount(); ++i) {
    TPomrikPort* port = ports[i];
    store.SetPath(PortSection(port->GetPortNumber()));
    store.Write("device", static_cast<long>(port->GetDevice()));
    store.Write("serial_number", static_cast<long>(port->GetSerialNumber()));
    store.Write("enabled", port->IsEnabled());
    // Only enabled ports have a panel, so only their options are written.
    if (TRemotePanelView* panel = port->GetRemotePanel()) panel->SaveConfig(&store);
  }
}
