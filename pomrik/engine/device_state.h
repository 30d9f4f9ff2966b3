// The state that a port's worker and the user-interface thread share.
//
// Every accessor takes the state's one lock for a single copy and releases it
// before returning; nothing else ever holds it, so no code holds two of them.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <mutex>

#include "Nxx_commands.h"

class TDeviceState {
 public:
  TDeviceState() = default;
  // The port deletes a state as the object of its kind.
  virtual ~TDeviceState() = default;
  TDeviceState(const TDeviceState&) = delete;
  TDeviceState& operator=(const TDeviceState&) = delete;

  // The worker's last failure text; empty after a success.
  wxString GetMessage() const;
  void SetMessage(const wxString& text);
  // The worker holds the line open.
  bool IsPortOpen() const;
  void SetPortOpen(bool open);
  // The device is identified and the kind's start-up step succeeded.
  bool IsConnected() const;
  void SetConnected(bool on);
  // The version record last read; set before `connected` becomes true.
  TVersion GetVersion() const;
  void SetVersion(const TVersion& record);
  uint8_t GetDevice() const;
  uint16_t GetSerialNumber() const;
  // Goes up whenever the worker stores a record that is read once per
  // connection (the version, a kind's configuration). A reader that saw the
  // same number holds copies that are still current, and need not copy again.
  uint32_t GetRecordGeneration() const;

 protected:
  // With `mutex` held: a record of the kind's own has been stored.
  void RecordStored() { ++recordGeneration; }

  mutable std::mutex mutex;

 private:
  uint32_t recordGeneration = 0;
  wxString msg;
  bool portOpen = false;
  bool connected = false;
  TVersion version;
};

// The fallback kind keeps nothing more.
class TDeviceState_none : public TDeviceState {};
