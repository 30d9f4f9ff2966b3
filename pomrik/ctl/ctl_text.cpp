/*
 * Turns the controller's JSON lines into the text pomrikctl prints. Each line is checked for depth
 * and then parsed without exceptions; a line that is no object becomes a null value. A missing
 * member, or one of the wrong type, reads as empty text, false or "none". Answer first checks
 * "ok", then shapes the success text by command, mostly from the request that was sent rather than
 * from the answer. Event does the same for event lines and gives empty text for an event it does
 * not know. Strings taken from JSON pass through Printable, so control characters in them print as
 * spaces.
 */
#include "ctl_text.h"

#include <cstddef>

#include "json_depth.h"

namespace {

// A member that is not a string reads as empty; a number under "port", for example, prints
// nothing.
std::string Text(const TRequestJson& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? TCtlText::Printable(it->get<std::string>()) : std::string();
}

bool Flag(const TRequestJson& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// A whole number as text; empty when the member is none.
std::string Whole(const TRequestJson& object, const char* key) {
  const auto it = object.find(key);
  // Only integers are taken: 258.0 or "258" give empty text, and callers then leave that part out.
  return it != object.end() && it->is_number_integer() ? std::to_string(it->get<long long>()) : std::string();
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// "1+2", with " BOP" when it is on; "none" for nothing.
std::string Antennas(const TRequestJson* numbers, bool bop) {
  std::string text;
  if (numbers != nullptr && numbers->is_array()) {
    for (const auto& number : *numbers) {
      // Entries that are not integers are skipped, so [1,"x",3] reads "1+3".
      if (!number.is_number_integer()) continue;
      if (!text.empty()) text += '+';
      text += std::to_string(number.get<long long>());
    }
  }
  // For example, [] with bop on gives "BOP", and [1,2] with bop on gives "1+2 BOP".
  if (bop) text += text.empty() ? "BOP" : " BOP";
  return text.empty() ? "none" : text;
}

// The combination `key`: {"antennas":[…],"bop":…}.
std::string Combination(const TRequestJson& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_object()) return std::string();
  const auto numbers = it->find("antennas");
  return Antennas(numbers != it->end() ? &*numbers : nullptr, Flag(*it, "bop"));
}

std::string AuxAntennas(const TRequestJson& object) {
  const auto numbers = object.find("aux");
  return Antennas(numbers != object.end() ? &*numbers : nullptr, false);
}

// "yellow red green red | red off green": the lights over the antenna
// buttons, then those over T/R, BOP and AUX.
std::string Lights(const TRequestJson& object) {
  const auto lights = object.find("lights");
  if (lights == object.end() || !lights->is_array()) return std::string();
  std::string text;
  size_t index = 0;
  for (const auto& light : *lights) {
    // The bar goes before the fifth light, giving "a b c d | e". A list of four lights or fewer
    // prints without the bar.
    if (index == 4) text += " |";
    if (!text.empty()) text += ' ';
    text += light.is_string() ? TCtlText::Printable(light.get<std::string>()) : "?";
    ++index;
  }
  return text;
}

// "COM3: stack switch, connected, serial 258, firmware 2.01".
std::string PortLine(const TRequestJson& port) {
  // The port and the kind are always printed, even when empty; the serial, the firmware and the
  // message are printed only when present.
  std::string text = Text(port, "port") + ": " + Text(port, "kind");
  const bool connected = Flag(port, "connected");
  text += connected ? ", connected" : ", not connected";
  const std::string serial = Whole(port, "serial");
  if (!serial.empty()) text += ", serial " + serial;
  const std::string version = Text(port, "version");
  if (!version.empty()) text += ", firmware " + version;
  const std::string message = Text(port, "message");
  if (!message.empty()) text += " (" + message + ")";
  return text;
}

std::string StatusLines(const TRequestJson& status) {
  // Every row is printed even when its member is missing, as empty text, "off" or "none", so the
  // layout stays fixed.
  return Text(status, "port") + "  " + Text(status, "text") + "\n" +
         "RX antennas:  " + Combination(status, "rx") + "\n" +
         "TX antennas:  " + Combination(status, "tx") + "\n" +
         "T/R split:    " + OnOff(Flag(status, "split")) + "\n" +
         "AUX antennas: " + AuxAntennas(status) + "\n" +
         "PTT:          " + OnOff(Flag(status, "ptt")) + "\n" +
         "lights:       " + Lights(status) + "\n" +
         "raw status:   " + Text(status, "raw");
}

// "Serial devices:" with each device's path and caption, then "Ports:"
// with where each port leads.
std::string DeviceLines(const TRequestJson& answer) {
  std::string text = "Serial devices:";
  const auto devices = answer.find("devices");
  size_t count = 0;
  if (devices != answer.end() && devices->is_array()) {
    for (const auto& device : *devices) {
      if (!device.is_object()) continue;
      text += "\n  " + Text(device, "path") + "\n      " + Text(device, "caption");
      ++count;
    }
  }
  // A missing or empty list, or one that holds no objects, reads "none found".
  if (count == 0) text += "\n  none found";
  text += "\nPorts:";
  const auto ports = answer.find("ports");
  if (ports != answer.end() && ports->is_array()) {
    for (const auto& port : *ports) {
      if (!port.is_object()) continue;
      text += "\n  " + Text(port, "port") + "  " + Text(port, "leads_to");
      const std::string target = Text(port, "target");
      if (!target.empty()) text += " [" + target + "]";
    }
  }
  return text;
}

// "the panel", "pomrikctl (pid 4242, user bob)".
std::string Origin(const TRequestJson& event) {
  const auto origin = event.find("origin");
  if (origin == event.end() || !origin->is_object()) return std::string();
  // Any origin whose "by" is not "client", a missing one included, is named the panel.
  if (Text(*origin, "by") != "client") return "the panel";
  const std::string program = Text(*origin, "program");
  const std::string user = Text(*origin, "user");
  // Without a user name the uid is shown, and without a program name the text reads "a client".
  return (program.empty() ? std::string("a client") : program) + " (pid " + Whole(*origin, "pid") + ", " +
         (user.empty() ? "uid " + Whole(*origin, "uid") : "user " + user) + ")";
}

// "COM3: pressed aux for 800 ms by pomrikctl (pid 4242, user bob)".
std::string ActionLine(const std::string& name, const TRequestJson& event) {
  std::string text = Text(event, "port") + ": " + name;
  if (name == "pressed") {
    text += " " + Text(event, "button");
    const std::string hold = Whole(event, "hold_ms");
    // hold_ms comes before held, so an event that carries both prints only the duration.
    if (!hold.empty())
      text += " for " + hold + " ms";
    else if (Flag(event, "held"))
      text += ", held,";
  } else if (name == "recalled") {
    text += " memory " + Whole(event, "memory");
  } else if (name == "stored") {
    text += " into memory " + Whole(event, "memory");
  } else if (name == "enabled") {
    text += " (" + Text(event, "kind") + ")";
  } else if (name == "assigned") {
    text += " to " + Text(event, "path");
  }
  const std::string origin = Origin(event);
  return origin.empty() ? text : text + " by " + origin;
}

bool TooDeep(const std::string& line) {
  // The raw text is checked before parsing, so a line nested deeper than any request may be is
  // never handed to the parser.
  return JsonNestingDepth(line, TServiceRequest::MAX_DEPTH) > TServiceRequest::MAX_DEPTH;
}

// The line as an object; null for a line that is none. The parsed tree is
// moved out, never copied.
TRequestJson Parsed(const std::string& line) {
  if (TooDeep(line)) return TRequestJson();
  // With no callback and exceptions off, bad JSON gives a discarded value instead of throwing. The
  // object check below turns that value, and any array or scalar, into null.
  TRequestJson object = TRequestJson::parse(line, nullptr, false);
  if (!object.is_object()) return TRequestJson();
  return object;
}

// False with the reason when `answer`, parsed into `object`, is no answer.
bool Understood(const std::string& answer, const TRequestJson& object, std::string& why) {
  // A null from Parsed is either too deep or not an object; the message says which of the two.
  if (object.is_object()) return true;
  // Deeper than any request may be: no answer of the controller's own.
  why = TooDeep(answer) ? "the controller's answer is nested too deeply" : "the controller's answer is not understood";
  return false;
}

}  // namespace

// Each byte below 0x20, 0x7F and each two-byte UTF-8 C1 sequence become one space. Other bytes
// pass unchanged, so "C2 85" gives one space while "C2 A9" stays as it is.
std::string TCtlText::Printable(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // C1 controls are U+0080 ... U+009F, two bytes C2 80 ... C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      result += ' ';
      // The second byte is skipped so that the pair yields a single space.
      ++i;
    } else {
      result += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
    }
  }
  return result;
}

bool TCtlText::Readable(const std::string& answer, std::string& why) {
  // Only checks that the answer parses as an object, not whether it says ok.
  return Understood(answer, Parsed(answer), why);
}

bool TCtlText::Answer(const TCtlCommandLine& line, const std::string& answer, std::string& text) {
  const TRequestJson object = Parsed(answer);
  if (!Understood(answer, object, text)) return false;
  // For a refusal, `text` takes the controller's error text, or a fixed reason when the controller
  // sent none, and false is returned.
  if (!Flag(object, "ok")) {
    text = Text(object, "error");
    if (text.empty()) text = "the controller refused the request";
    return false;
  }
  // The success texts echo the request as it was sent; the answer itself is read only for ports,
  // status and devices.
  const TRequestJson request = Parsed(line.request);
  const std::string port = Text(request, "port");
  switch (line.command) {
    case TServiceCommand::PORTS: {
      text.clear();
      const auto ports = object.find("ports");
      if (ports != object.end() && ports->is_array())
        for (const auto& entry : *ports)
          if (entry.is_object()) text += (text.empty() ? "" : "\n") + PortLine(entry);
      if (text.empty()) text = "No port is enabled.";
      return true;
    }
    case TServiceCommand::STATUS:
      text = StatusLines(object);
      return true;
    case TServiceCommand::PRESS: {
      const std::string hold = Whole(request, "hold_ms");
      // For example, "press COM3 aux --hold 800" gives "COM3: aux held 800 ms".
      text = port + ": " + Text(request, "button") + (hold.empty() ? " pressed" : " held " + hold + " ms");
      return true;
    }
    case TServiceCommand::RECALL:
      text = port + ": memory " + Whole(request, "memory") + " recalled";
      return true;
    case TServiceCommand::STORE:
      text = port + ": stored into memory " + Whole(request, "memory");
      return true;
    case TServiceCommand::WATCH:
      text = "Watching " + (port.empty() ? std::string("every port") : port) + "; Ctrl-C ends.";
      return true;
    case TServiceCommand::DEVICES:
      text = DeviceLines(object);
      return true;
    case TServiceCommand::ASSIGN:
      text = port + " now leads to " + Text(request, "path");
      return true;
    case TServiceCommand::UNASSIGN:
      text = port + " has no entry in the port map now: it stands for its built-in serial port";
      return true;
    case TServiceCommand::ENABLE: {
      const std::string kind = Text(request, "kind");
      // Without --kind the request carried no kind, so the text names the default kind.
      text = port + " enabled (" + (kind.empty() ? TServiceRequest::KindName(TServiceKind::STACK_SWITCH) : kind) + ")";
      return true;
    }
    case TServiceCommand::DISABLE:
      text = port + " disabled";
      return true;
  }
  // A command value that no case matches returns true and leaves `text` as the caller passed it.
  return true;
}

std::string TCtlText::Event(const std::string& event) {
  const TRequestJson object = Parsed(event);
  const std::string name = Text(object, "event");
  // A line that does not parse gives an empty name, and so empty text, just like an unknown event.
  if (name == "status")
    return Text(object, "port") + ": " + Text(object, "text") + "; PTT " + OnOff(Flag(object, "ptt")) +
           "; lights " + Lights(object);
  if (name == "connected" || name == "disconnected") {
    std::string details = Text(object, "kind");
    const std::string serial = Whole(object, "serial");
    // The serial and the firmware are added only to connected events, and the message only to
    // disconnected ones. With kind K and message M, the text reads "COM3: disconnected (K, M)".
    if (name == "connected" && !serial.empty()) details += ", serial " + serial;
    const std::string version = Text(object, "version");
    if (name == "connected" && !version.empty()) details += ", firmware " + version;
    const std::string message = Text(object, "message");
    if (name == "disconnected" && !message.empty()) details += ", " + message;
    return Text(object, "port") + ": " + name + " (" + details + ")";
  }
  // Action events share ActionLine; "disabled" and "unassigned" get nothing beyond the port, the
  // name and the origin.
  for (const char* action : {"pressed", "recalled", "stored", "enabled", "disabled", "assigned", "unassigned"})
    if (name == action) return ActionLine(name, object);
  return std::string();
}
