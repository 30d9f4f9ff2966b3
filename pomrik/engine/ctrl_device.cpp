/*
 * Implements the base device kind, whose state and worker factories return null, and the owning
 * list of kinds with lookup by index or product code.
 */
#include "ctrl_device.h"

#include <utility>

TCtrlDevice::TCtrlDevice(uint8_t device, const wxString& label, const wxString& shortLabel)
    : device(device), label(label), shortLabel(shortLabel) {}

TCtrlDevice::~TCtrlDevice() = default;

TDeviceState* TCtrlDevice::CreateDeviceState() const { return nullptr; }

TCommThread* TCtrlDevice::CreateCommThread(TPomrikPort*) const { return nullptr; }

// Without a registered factory, no panel is created.
TRemotePanelView* TCtrlDevice::CreateRemotePanel(wxWindow* parent, TPomrikPort* port) const {
  return panelFactory ? panelFactory(parent, port) : nullptr;
}

void TCtrlDevice::SetRemotePanelFactory(TRemotePanelFactory factory) {
  panelFactory = std::move(factory);
}

void TCtrlDeviceArray::Add(TCtrlDevice* kind) {
  if (kind != nullptr) kinds.emplace_back(kind);
}

TCtrlDevice* TCtrlDeviceArray::Item(size_t index) const {
  return index < kinds.size() ? kinds[index].get() : nullptr;
}

TCtrlDevice* TCtrlDeviceArray::FindByCode(uint8_t code) const {
  for (const auto& kind : kinds)
    if (kind->GetDevice() == code) return kind.get();
  // An unknown code gives index 0; Item makes that null for an empty list.
  return Item(0);
}
