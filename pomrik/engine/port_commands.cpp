#include "port_commands.h"

#include <wx/fileconf.h>

#include <memory>

#include "ctrl_device.h"
#include "panel_host.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "pomrik_settings.h"
#include "port_assignment.h"
#include "serial_device_list.h"

namespace {

std::string Label(const TPomrikPort& port) { return port.GetLabel().utf8_string(); }

// A message of the link layer (lines ending in line feeds) on one line.
std::string OneLine(const wxString& text) {
  wxString line = text;
  line.Trim();
  line.Replace("\n", "; ");
  return line.utf8_string();
}

}  // namespace

std::string TPortCommands::Enable(TPomrikPort& port, const TCtrlDevice* kind, const TActionOrigin& origin) {
  if (port.IsEnabled()) return Label(port) + " is enabled already";
  // As "Add device panel" then "Set device type" would leave it, but the
  // kind is recorded before the panel and its worker are made: a worker of
  // the old kind would meet the device first, and a watcher would see it
  // come and go.
  if (kind && port.GetDevice() != kind->GetDevice()) port.SetDevice(kind->GetDevice(), 0);
  port.Enable();
  if (!port.IsEnabled()) return Label(port) + " could not be enabled";
  TPortAction action;
  action.kind = TActionKind::ENABLED;
  action.device = port.GetDevice();
  const TCtrlDevice* now = port.GetCtrlDevice();
  action.kindLabel = now ? now->GetLabel().utf8_string() : std::string();
  action.origin = origin;
  Log(port, action);
  return Saved(Label(port) + " is enabled");
}

std::string TPortCommands::Disable(TPomrikPort& port, const TActionOrigin& origin) {
  if (!port.IsEnabled()) return Label(port) + " is not enabled";
  port.Disable();
  TPortAction action;
  action.kind = TActionKind::DISABLED;
  action.origin = origin;
  Log(port, action);
  return Saved(Label(port) + " is disabled");
}

std::string TPortCommands::Assign(TPomrikPort& port, const std::string& path, bool force,
                                  const TActionOrigin& origin) {
  const wxString target = wxString::FromUTF8(path);
  const wxString refusal = TSerialDeviceLister().SerialDeviceRefusal(target);
  if (!refusal.empty()) return OneLine(refusal);
  const TPortAssignment assignment(port.GetPortNumber() + 1);
  const TPortEntry entry = assignment.Read();
  if (entry.kind == TPortEntryKind::OTHER && !force)
    return OneLine(entry.path) + " is not a link but a file of its own; it is replaced only by force";
  // Only what was seen (and, for a file, forced) may go: whatever came meanwhile stays.
  const wxString error = assignment.Assign(target, entry.kind);
  if (!error.empty()) return OneLine(error);
  Assigned(port, origin);
  return std::string();
}

std::string TPortCommands::Unassign(TPomrikPort& port, bool force, const TActionOrigin& origin) {
  const TPortAssignment assignment(port.GetPortNumber() + 1);
  const TPortEntry entry = assignment.Read();
  if (entry.kind == TPortEntryKind::NONE) return Label(port) + " has no entry in the port map";
  if (entry.kind == TPortEntryKind::OTHER && !force)
    return OneLine(entry.path) + " is not a link but a file of its own; it is removed only by force";
  const wxString error = assignment.Remove(entry.kind);
  if (!error.empty()) return OneLine(error);
  Assigned(port, origin);
  return std::string();
}

void TPortCommands::Assigned(TPomrikPort& port, const TActionOrigin& origin) {
  const TPortEntry entry = TPortAssignment(port.GetPortNumber() + 1).Read();
  TPortAction action;
  action.kind = entry.kind == TPortEntryKind::LINK ? TActionKind::ASSIGNED : TActionKind::UNASSIGNED;
  if (entry.kind == TPortEntryKind::LINK) action.path = TSerialDeviceLister::ShownText(entry.target).utf8_string();
  action.origin = origin;
  Log(port, action);
  // An enabled port's worker holds the line to the old device.
  port.Reconnect();
}

void TPortCommands::Log(TPomrikPort& port, const TPortAction& action) {
  TPortAction labelled = action;
  labelled.port = Label(port);
  ports.GetActionLog().Write(labelled);
}

std::string TPortCommands::SaveSettings() {
  std::unique_ptr<wxFileConfig> store = TPomrikSettings::Open();
  TPomrikSettings::SavePorts(*store, ports);
  // The window tells its user of a failure; without one the standard error does.
  TPanelHost* host = ports.GetPanelHost();
  return OneLine(host ? host->SaveSettings(*store) : TPomrikSettings::Save(*store));
}

std::string TPortCommands::Saved(const std::string& done) {
  const std::string why = SaveSettings();
  return why.empty() ? std::string() : done + ", but the settings were not saved: " + why;
}
