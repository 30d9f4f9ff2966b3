// What the control socket says about the ports, built from snapshots: the
// answers to "ports", "status" and "devices", the watch events, and why a
// port cannot serve a request. Pure functions of their arguments.
#pragma once

#include <string>
#include <vector>

#include "port_action.h"
#include "port_assignment.h"
#include "port_snapshot.h"
#include "serial_device_list.h"
#include "service_answer.h"
#include "service_request.h"

class TServiceAnswers {
 public:
  // "stack switch", "band decoder", "none" (no kind chosen) or "unknown".
  static const char* KindName(uint8_t device);
  // The application's version, "3.05" ("3.05 beta"); empty before the
  // device was identified.
  static std::string VersionText(const TVersion& version);
  // "off", "red", "green" or "yellow".
  static const char* ColourName(TLedColour_Qdr colour);

  // One port of "ports" and of the connection events: port, kind, enabled,
  // connected, serial (null when unknown), version, message.
  static TJson PortFields(const TPortSnapshot& port);
  // The status as the device sent it ("raw", 16 hexadecimal digits) and as
  // the panel shows it: RX and TX antennas, T/R split, AUX antennas, PTT,
  // the seven lights and the panel's status line.
  static TJson StatusFields(const TPortSnapshot& port);

  // The answers, each one line with its line feed. "ports" lists the enabled
  // ports only.
  static std::string Ports(const TServiceRequest& request, const std::vector<TPortSnapshot>& ports);
  static std::string Status(const TServiceRequest& request, const TPortSnapshot& port);
  // {"event":"connected"|"disconnected", <port fields>}
  static std::string ConnectionEvent(const TPortSnapshot& port);
  // {"event":"status", <status fields>}
  static std::string StatusEvent(const TPortSnapshot& port);

  // Why `port` cannot serve `command` now, empty when it can; null `port`
  // for a name no port has. A watch may name any port there is, and so may
  // the requests that change a port (the controller's thread looks at it).
  static std::string Refusal(TServiceCommand command, const TPortSnapshot* port);

  // A serial device as "devices" lists it: path, name, device (null when
  // missing), "stable" (a stable name of the adapter), "usb_socket" (a name
  // tied to the USB socket) and the caption the assign dialog shows.
  static TJson DeviceFields(const TSerialDevice& device);
  // A port map entry: the port, "entry" ("link", "none" or "other"), the
  // link's target (else null) and where the port leads, in words.
  struct TPortTarget {
    std::string label;  // "COM3"
    TPortEntry entry;
    std::string leadsTo;
  };
  static std::string Devices(const TServiceRequest& request, const std::vector<TSerialDevice>& devices,
                             const std::vector<TPortTarget>& ports);

  // Who asked: {"by":"panel"}, or {"by":"client","pid":…,"uid":…,"user":…,"program":…}.
  static TJson OriginFields(const TActionOrigin& origin);
  // {"event":"pressed"|…|"unassigned","port":…, what was done, "origin":…};
  // empty for what is no action of anybody's (a connection).
  static std::string ActionEvent(const TPortAction& action);
};
