// What the control socket says about the ports, built from snapshots: the
// answers to "ports" and "status", the watch events, and why a port cannot
// serve a request. Pure functions of their arguments.
#pragma once

#include <string>
#include <vector>

#include "port_snapshot.h"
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
  // for a name no port has. A watch may name any port there is.
  static std::string Refusal(TServiceCommand command, const TPortSnapshot* port);
};
