// One port as the control socket answers for it: copies of what its state
// held at one moment, taken on the service's thread through the state's
// locking getters.
#pragma once

#include <cstdint>
#include <string>

#include "Nxx_commands.h"
#include "Qdr_configuration.h"
#include "Qdr_device.h"

struct TPublishedPort;

struct TPortSnapshot {
  int portNumber = -1;
  std::string label;  // "COM3"
  bool enabled = false;
  // The product-type code of the kind the port is set up for.
  uint8_t device = 0;
  // Set up for the stack switch, with its state.
  bool stackSwitch = false;
  bool portOpen = false;
  bool connected = false;
  // The version record last read; product type 0 before any.
  TVersion version;
  // The worker's last failure, empty after a success (UTF-8).
  std::string message;
  // A stack switch's status polled since it was connected, and its configuration.
  bool hasStatus = false;
  TStatus_Qdr status;
  TConfiguration_Qdr cfg;

  static TPortSnapshot Of(const TPublishedPort& port);

  // Enabled, line open and the device identified and read.
  bool IsConnected() const { return enabled && portOpen && connected; }
  bool IsIdentified() const { return version.product_type != 0; }
};
