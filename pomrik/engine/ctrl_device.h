// A device kind that the controller can control: its product-type code, its
// names, its protocol driver, and the factory of the three objects a port
// needs while it watches a device of the kind (shared state, worker, panel).
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Nxx_device.h"
#include "remote_panel_view.h"

class TCommThread;
class TDeviceState;
class TPomrikPort;

class TCtrlDevice {
 public:
  TCtrlDevice(uint8_t device, const wxString& label, const wxString& shortLabel);
  virtual ~TCtrlDevice();
  // The descriptor owns its driver; it is never copied.
  TCtrlDevice(const TCtrlDevice&) = delete;
  TCtrlDevice& operator=(const TCtrlDevice&) = delete;

  // A new state of the kind, owned by the caller; null in the base.
  virtual TDeviceState* CreateDeviceState() const;
  // A new worker of the kind for `port` (whose state must exist), not
  // started, owned by the caller; null in the base.
  virtual TCommThread* CreateCommThread(TPomrikPort* port) const;
  // A new panel of the kind, built by the factory the windows layer
  // registered; null while none is registered.
  virtual TRemotePanelView* CreateRemotePanel(wxWindow* parent, TPomrikPort* port) const;

  void SetRemotePanelFactory(TRemotePanelFactory factory);

  uint8_t GetDevice() const { return device; }
  const wxString& GetLabel() const { return label; }
  const wxString& GetShortLabel() const { return shortLabel; }
  TProtocol* GetProtocol() const { return protocol.get(); }

 protected:
  std::unique_ptr<TProtocol> protocol;

 private:
  const uint8_t device;
  const wxString label;
  const wxString shortLabel;
  TRemotePanelFactory panelFactory;
};

// The owning list of the kinds; index 0 is the fallback kind.
class TCtrlDeviceArray {
 public:
  TCtrlDeviceArray() = default;
  TCtrlDeviceArray(const TCtrlDeviceArray&) = delete;
  TCtrlDeviceArray& operator=(const TCtrlDeviceArray&) = delete;

  // Appends and takes ownership (a null pointer is ignored).
  void Add(TCtrlDevice* kind);
  // Null outside 0 .. GetCount() - 1.
  TCtrlDevice* Item(size_t index) const;
  TCtrlDevice* operator[](size_t index) const { return Item(index); }
  size_t GetCount() const { return kinds.size(); }

  // The first kind with this product-type code, else the fallback kind at
  // index 0; null only for an empty list.
  TCtrlDevice* FindByCode(uint8_t code) const;

 private:
  std::vector<std::unique_ptr<TCtrlDevice>> kinds;
};
