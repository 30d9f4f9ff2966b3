/*
 * Turns port snapshots, serial device lists and port actions into the JSON objects and one-line
 * answers the control socket sends. The field helpers build objects, and Ports, Status, Devices
 * and the event builders start from TServiceAnswer's ok or event object, merge those fields in,
 * and end with TServiceAnswer::Line. Refusal holds the checks a snapshot must pass before a
 * request on it is served.
 */
#include "service_answers.h"

#include <cstdio>

#include "Nxx_const.h"
#include "Nxx_version_rules.h"
#include "Qdr_const.h"
#include "Qdr_status_text.h"
#include "pomrik_port_array.h"
#include "printable_text.h"

namespace {

// The antennas (1 ...) whose bits are set among the lowest `count` bits.
TJson AntennaNumbers(uint8_t bits, int count) {
  TJson numbers = TJson::array();
  for (int bit = 0; bit < count; ++bit)
    if (bits & (1u << bit)) numbers.push_back(bit + 1);
  return numbers;
}

// An RX or TX combination: its antennas and whether BOP is on. The antenna
// switch of eight antennas has no BOP: all eight bits are antennas.
TJson Combination(uint8_t value, uint8_t stackType) {
  // On the eight-antenna switch the whole byte is antennas and bop is always false; on any other
  // stack type only the lowest four bits are antennas and COMBINATION_BOP gives bop.
  const bool eightAntennas = stackType == QUENDA_R8_ANTENNA_SWITCH;
  TJson combination = TJson::object();
  combination["antennas"] = AntennaNumbers(value, eightAntennas ? 8 : 4);
  combination["bop"] = !eightAntennas && (value & COMBINATION_BOP) != 0;
  return combination;
}

// A worker's failure text on one line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      // Each run of line breaks becomes one space, with none at the start: "a\r\nb" gives "a",
      // then "a ", the '\n' adds nothing, then "a b".
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Appends the members of `from` to `to`.
void Append(TJson& to, const TJson& from) {
  // A key already present in `to` is overwritten by the one from `from`.
  for (const auto& [key, value] : from.items()) to[key] = value;
}

}  // namespace

const char* TServiceAnswers::KindName(uint8_t device) {
  switch (device) {
    case PT_QDR: return "stack switch";
    case PT_ZEL: return "band decoder";
    case PT_NONE: return "none";
    default: return "unknown";
  }
}

std::string TServiceAnswers::VersionText(const TVersion& version) {
  // Product type 0 marks a version record not yet read.
  if (version.product_type == 0) return std::string();
  char text[32];
  // Both the minor number and the beta mark come from appl_ver_minor through TVersionRules: a
  // major of 3 with a Minor of 5 prints "3.05", plus " beta" when IsBeta holds.
  std::snprintf(text, sizeof text, "%d.%02d%s", version.appl_ver_major, TVersionRules::Minor(version.appl_ver_minor),
                TVersionRules::IsBeta(version.appl_ver_minor) ? " beta" : "");
  return text;
}

const char* TServiceAnswers::ColourName(TLedColour_Qdr colour) {
  switch (colour) {
    case LED_RED: return "red";
    case LED_GREEN: return "green";
    case LED_YELLOW: return "yellow";
    // Any value other than the three named colours reads as off.
    default: return "off";
  }
}

TJson TServiceAnswers::PortFields(const TPortSnapshot& port) {
  TJson fields = TJson::object();
  fields["port"] = port.label;
  fields["kind"] = KindName(port.device);
  fields["enabled"] = port.enabled;
  fields["connected"] = port.IsConnected();
  // The serial is reported only once the device is identified and TVersionRules accepts the
  // number; otherwise the field is JSON null rather than left out.
  const bool knownSerial = port.IsIdentified() && TVersionRules::IsSerialNumberKnown(port.version.serial_number);
  fields["serial"] = knownSerial ? TJson(port.version.serial_number) : TJson(nullptr);
  fields["version"] = VersionText(port.version);
  fields["message"] = OneLine(port.message);
  return fields;
}

TJson TServiceAnswers::StatusFields(const TPortSnapshot& port) {
  const TStatus_Qdr& status = port.status;
  const uint8_t stackType = port.cfg.GetStackType();
  uint8_t bytes[TStatus_Qdr::SIZE];
  status.GetBytes(bytes);
  // Two hex digits per status byte plus a terminator. Each snprintf writes two digits and a NUL
  // that the next call overwrites, and the last NUL ends the string.
  char raw[2 * TStatus_Qdr::SIZE + 1];
  for (int i = 0; i < TStatus_Qdr::SIZE; ++i) std::snprintf(raw + 2 * i, 3, "%02X", bytes[i]);

  TJson fields = TJson::object();
  fields["port"] = port.label;
  fields["raw"] = raw;
  fields["rx"] = Combination(status.GetStatusRx(), stackType);
  fields["tx"] = Combination(status.GetStatusTx(), stackType);
  fields["split"] = status.IsTrSplit();
  // AUX always reads four antenna bits, whatever the stack type.
  fields["aux"] = AntennaNumbers(status.GetAuxAntennas(), 4);
  fields["ptt"] = status.GetPtt();
  TJson lights = TJson::array();
  for (int led = 0; led < TStatus_Qdr::LED_COUNT; ++led) lights.push_back(ColourName(status.GetLedColour(led)));
  fields["lights"] = lights;
  // As a panel with its default options shows it; the labels in it are device texts.
  fields["text"] = PrintableText(TQdrStatusText::StatusLine(status, port.cfg, port.version, true)).utf8_string();
  return fields;
}

std::string TServiceAnswers::Ports(const TServiceRequest& request, const std::vector<TPortSnapshot>& ports) {
  TJson answer = TServiceAnswer::Ok(request);
  TJson list = TJson::array();
  for (const TPortSnapshot& port : ports)
    if (port.enabled) list.push_back(PortFields(port));
  answer["ports"] = list;
  return TServiceAnswer::Line(answer);
}

std::string TServiceAnswers::Status(const TServiceRequest& request, const TPortSnapshot& port) {
  TJson answer = TServiceAnswer::Ok(request);
  Append(answer, StatusFields(port));
  return TServiceAnswer::Line(answer);
}

std::string TServiceAnswers::ConnectionEvent(const TPortSnapshot& port) {
  // The name follows the snapshot's state: enabled, line open and device connected give
  // "connected", and any other state gives "disconnected".
  TJson event = TServiceAnswer::Event(port.IsConnected() ? "connected" : "disconnected");
  Append(event, PortFields(port));
  return TServiceAnswer::Line(event);
}

std::string TServiceAnswers::StatusEvent(const TPortSnapshot& port) {
  TJson event = TServiceAnswer::Event("status");
  Append(event, StatusFields(port));
  return TServiceAnswer::Line(event);
}

std::string TServiceAnswers::Refusal(TServiceCommand command, const TPortSnapshot* port) {
  // With no snapshot, the reason names the range of ports, COM1 to COM and then PORT_COUNT.
  if (port == nullptr)
    return "unknown port; the ports are COM1 to COM" + std::to_string(TPomrikPortArray::PORT_COUNT);
  switch (command) {
    case TServiceCommand::WATCH:
    case TServiceCommand::PORTS:
    case TServiceCommand::DEVICES:
    case TServiceCommand::ASSIGN:
    case TServiceCommand::UNASSIGN:
    case TServiceCommand::ENABLE:
    case TServiceCommand::DISABLE:
      // These commands pass for any port that exists, whether it is enabled or not.
      return std::string();
    case TServiceCommand::STATUS:
    case TServiceCommand::PRESS:
    case TServiceCommand::RECALL:
    case TServiceCommand::STORE:
      break;
  }
  // The checks run from the most basic up, so a disabled port is reported as not enabled even
  // though it is also not connected.
  if (!port->enabled) return port->label + " is not enabled";
  if (!port->stackSwitch) return port->label + " is not set up for a stack switch";
  if (!port->IsConnected()) {
    const std::string why = OneLine(port->message);
    // The worker's last failure, made one line, is appended in parentheses when there is one.
    return port->label + " is not connected" + (why.empty() ? std::string() : " (" + why + ")");
  }
  // Only STATUS needs a polled status; PRESS, RECALL and STORE pass once the port is connected.
  if (command == TServiceCommand::STATUS && !port->hasStatus) return port->label + " has not sent its status yet";
  return std::string();
}

TJson TServiceAnswers::DeviceFields(const TSerialDevice& device) {
  TJson fields = TJson::object();
  fields["path"] = device.path.utf8_string();
  fields["name"] = TSerialDeviceLister::ShownText(device.name).utf8_string();
  // A device that is not present gets JSON null for its device node instead of an empty string.
  fields["device"] = device.IsPresent() ? TJson(device.device.utf8_string()) : TJson(nullptr);
  fields["stable"] = device.stable;
  fields["usb_socket"] = device.bySocket;
  fields["caption"] = TSerialDeviceLister::ShownText(device.Caption()).utf8_string();
  return fields;
}

std::string TServiceAnswers::Devices(const TServiceRequest& request, const std::vector<TSerialDevice>& devices,
                                     const std::vector<TPortTarget>& ports) {
  TJson answer = TServiceAnswer::Ok(request);
  TJson list = TJson::array();
  for (const TSerialDevice& device : devices) list.push_back(DeviceFields(device));
  answer["devices"] = list;
  TJson targets = TJson::array();
  for (const TPortTarget& port : ports) {
    TJson fields = TJson::object();
    fields["port"] = port.label;
    const TPortEntryKind kind = port.entry.kind;
    // Any entry kind other than LINK or OTHER is reported as "none", and only a link carries a
    // target.
    fields["entry"] = kind == TPortEntryKind::LINK ? "link" : kind == TPortEntryKind::OTHER ? "other" : "none";
    fields["target"] = kind == TPortEntryKind::LINK ? TJson(port.entry.target.utf8_string()) : TJson(nullptr);
    fields["leads_to"] = port.leadsTo;
    targets.push_back(fields);
  }
  answer["ports"] = targets;
  return TServiceAnswer::Line(answer);
}

TJson TServiceAnswers::OriginFields(const TActionOrigin& origin) {
  TJson fields = TJson::object();
  fields["by"] = origin.client ? "client" : "panel";
  // Panel origins carry only "by"; the process fields are added for clients alone.
  if (!origin.client) return fields;
  // Cast to long long and unsigned long long so the JSON holds plain integers whatever pid_t and
  // uid_t are.
  fields["pid"] = static_cast<long long>(origin.pid);
  fields["uid"] = static_cast<unsigned long long>(origin.uid);
  fields["user"] = origin.user;
  fields["program"] = origin.program;
  return fields;
}

std::string TServiceAnswers::ActionEvent(const TPortAction& action) {
  // Actions without an origin, such as connections, give an empty string and so no event line.
  if (!action.hasOrigin) return std::string();
  TJson event = TServiceAnswer::Event(TPortAction::Name(action.kind));
  event["port"] = action.port;
  switch (action.kind) {
    case TActionKind::PRESSED:
      event["button"] = action.button;
      // hold_ms is added only when it is not negative and held only when it is true, so both are
      // left out in the plain case.
      if (action.holdMs >= 0) event["hold_ms"] = action.holdMs;
      if (action.held) event["held"] = true;
      break;
    case TActionKind::RECALLED:
    case TActionKind::STORED:
      event["memory"] = action.memory;
      break;
    case TActionKind::ENABLED:
      event["kind"] = KindName(action.device);
      break;
    case TActionKind::ASSIGNED:
      event["path"] = action.path;
      break;
    case TActionKind::DISABLED:
    case TActionKind::UNASSIGNED:
    case TActionKind::CONNECTED:
    case TActionKind::DISCONNECTED:
      break;
  }
  event["origin"] = OriginFields(action.origin);
  return TServiceAnswer::Line(event);
}
