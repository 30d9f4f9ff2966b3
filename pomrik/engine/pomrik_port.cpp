#include "pomrik_port.h"

#include "Nxx_version_rules.h"
#include "comm_thread.h"
#include "ctrl_device.h"
#include "device_state.h"
#include "device_state_notifier.h"
#include "panel_host.h"
#include "port_directory.h"
#include "pomrik_port_array.h"
#include "port_map.h"
#include "printable_text.h"
#include "remote_panel_view.h"
#include "wx_modification.h"

TPomrikPort::TPomrikPort(int portNumber) : TPort(portNumber) {}

TPomrikPort::~TPomrikPort() { Shutdown(); }

TCtrlDevice* TPomrikPort::GetCtrlDevice() const {
  return owner ? owner->GetCtrlDevices().FindByCode(device) : nullptr;
}

TPanelHost* TPomrikPort::GetPanelHost() const { return owner ? owner->GetPanelHost() : nullptr; }

void TPomrikPort::CreateRemotePanelAndThread() {
  // A worker left from a panel the toolkit destroyed must end before its
  // state is replaced.
  if (remotePanel || commThread || deviceState) DestroyRemotePanelAndThread();
  active = false;
  const TCtrlDevice* kind = GetCtrlDevice();
  if (kind == nullptr) return;
  deviceState.reset(kind->CreateDeviceState());
  if (!deviceState) return;
  deviceState->AttachNotifier(owner ? &owner->GetStateNotifier() : nullptr, GetPortNumber());
  commThread.reset(kind->CreateCommThread(this));
  // The worker touches only the state, so it may start before the panel exists.
  if (commThread) commThread->Run();
  TPanelHost* host = GetPanelHost();
  remotePanel = kind->CreateRemotePanel(host ? host->GetPanelParent() : nullptr, this);
  if (remotePanel == nullptr) {
    // No panel means not enabled: a worker must not go on running unseen.
    DestroyRemotePanelAndThread();
    return;
  }
  remotePanel->LoadConfig();
  remotePanel->Deactivate();
  Publish();
}

void TPomrikPort::DestroyRemotePanelAndThread() {
  active = false;
  // The panel first: a timer tick during the wait below finds no panel and
  // leaves the port alone.
  if (TRemotePanelView* panel = remotePanel) {
    remotePanel = nullptr;  // before, so that PanelDestroyed finds nothing to forget
    panel->DestroyPanel();
  }
  // The worker closes its line before it ends; the state outlives it.
  if (commThread) {
    commThread->Stop();
    commThread.reset();
  }
  deviceState.reset();
  Publish();
}

void TPomrikPort::Publish() {
  if (owner == nullptr) return;
  TPublishedPort entry;
  entry.portNumber = GetPortNumber();
  entry.label = GetLabel().utf8_string();
  entry.enabled = IsEnabled();
  entry.device = device;
  if (entry.enabled) entry.state = deviceState;
  owner->GetDirectory().Publish(entry);
}

void TPomrikPort::Rebuild(uint8_t newDevice, uint16_t serial) {
  TPanelHost* host = GetPanelHost();
  if (host) host->RemoveRemotePanels();
  DestroyRemotePanelAndThread();
  device = newDevice;
  SetSerialNumber(serial);
  CreateRemotePanelAndThread();
  if (host) host->AddRemotePanels();
}

void TPomrikPort::SetSerialNumber(uint16_t serial) {
  serial_number = serial;
  if (serial == 0 || owner == nullptr) return;
  for (size_t i = 0; i < owner->GetCount(); ++i) {
    TPomrikPort* other = owner->Item(i);
    if (other != nullptr && other != this && other->GetPortNumber() != GetPortNumber() &&
        other->serial_number == serial)
      other->serial_number = 0;
  }
}

void TPomrikPort::SetDevice(uint8_t newDevice, uint16_t serial) {
  if (active) return;
  if (remotePanel == nullptr) {
    // Recorded as it comes (from the settings), without the uniqueness rule.
    device = newDevice;
    serial_number = serial;
    Publish();
    return;
  }
  if (newDevice == device) {
    if (serial == serial_number) return;
    SetSerialNumber(serial);
    remotePanel->LoadConfig();  // the options of the new serial number or of the port
    return;
  }
  Rebuild(newDevice, serial);
}

void TPomrikPort::Enable() {
  if (remotePanel != nullptr) return;
  TPanelHost* host = GetPanelHost();
  if (host) host->RemoveRemotePanels();
  CreateRemotePanelAndThread();
  if (host) host->AddRemotePanels();
}

void TPomrikPort::Disable() {
  if (remotePanel == nullptr) return;
  if (active) Deactivate();
  TPanelHost* host = GetPanelHost();
  if (host) host->RemoveRemotePanels();
  DestroyRemotePanelAndThread();
  if (host) host->AddRemotePanels();
}

void TPomrikPort::Activate(uint8_t newDevice, uint16_t serial) {
  if (remotePanel == nullptr || active) return;
  if (newDevice != device) {
    // The new kind's worker has not met the device yet: its panel stays greyed
    // until that worker reports the device connected.
    Rebuild(newDevice, serial);
    return;
  }
  if (serial != serial_number) {
    SetSerialNumber(serial);
    remotePanel->LoadConfig();
  }
  remotePanel->Activate();
  active = true;
  LogConnection(true);
}

void TPomrikPort::Deactivate() {
  if (remotePanel == nullptr || !active) return;
  remotePanel->SaveConfig();
  remotePanel->Deactivate();
  active = false;
  LogConnection(false);
}

void TPomrikPort::LogConnection(bool connected) {
  if (owner == nullptr || !deviceState) return;
  TPortAction action;
  action.kind = connected ? TActionKind::CONNECTED : TActionKind::DISCONNECTED;
  action.port = GetLabel().utf8_string();
  action.hasOrigin = false;
  if (connected) {
    const TVersion version = deviceState->GetVersion();
    const TCtrlDevice* kind = GetCtrlDevice();
    // The fallback kind stands for a device the controller cannot control.
    action.detail = kind && kind->GetDevice() == version.product_type
                        ? kind->GetLabel().utf8_string()
                        : MyFormat("unknown device (%2.2X)", version.product_type).utf8_string();
    if (TVersionRules::IsSerialNumberKnown(version.serial_number))
      action.detail += ", serial " + std::to_string(version.serial_number);
    action.detail += ", on " + PrintableText(PortMap::ResolvedDevice(PortMap::PathToOpen(GetName()))).utf8_string();
  } else {
    // The worker's last failure, its lines joined.
    wxString why = PrintableText(deviceState->GetMessage());
    while (why.Replace("  ", " ") > 0) {
    }
    action.detail = why.Trim().utf8_string();
  }
  owner->GetActionLog().Write(action);
}

void TPomrikPort::Reconnect() {
  if (remotePanel == nullptr) return;
  if (active) Deactivate();
  Rebuild(device, serial_number);
}

void TPomrikPort::OnStateChanged() {
  if (remotePanel == nullptr || !deviceState) return;
  if (deviceState->IsPortOpen()) {
    remotePanel->SetMessage(wxString());
    if (deviceState->IsConnected()) {
      if (active) {
        remotePanel->UpdateStatus();
      } else {
        // One version copy: code and serial number of the same record.
        const TVersion version = deviceState->GetVersion();
        Activate(version.product_type, version.serial_number);
        if (remotePanel == nullptr) return;
      }
    } else if (active) {
      Deactivate();
    }
  } else {
    if (unavailableMessage.empty()) unavailableMessage = MyFormat("Port %s is not available", GetName());
    remotePanel->SetMessage(unavailableMessage);
    // The line went away under a connected device (an adapter pulled out):
    // the panel must not go on showing its last status as live.
    if (active) Deactivate();
  }
  remotePanel->SetRemotePanelToolTip();
}

void TPomrikPort::RequestWorkerStop() {
  if (commThread) commThread->RequestStop();
}

bool TPomrikPort::IsWorkerRunning() const { return commThread && commThread->IsRunning() && !commThread->HasEnded(); }

void TPomrikPort::WaitForWorker() {
  if (commThread) commThread->Stop();
}

void TPomrikPort::Shutdown() {
  WaitForWorker();
  DestroyRemotePanelAndThread();
}

void TPomrikPort::PanelDestroyed(TRemotePanelView* panel) {
  if (panel != nullptr && panel == remotePanel) {
    remotePanel = nullptr;
    active = false;
    Publish();
  }
}
