// One request line of the control socket, checked: a JSON object with a
// known "cmd" and the fields that command needs, each of the right type and
// range. Anything else is refused with one short reason for the client.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Answers keep their members in the order written, so that they read
// naturally. Requests are parsed into plain objects: looking a member up in
// them costs little however many members a hostile line brings.
using TJson = nlohmann::ordered_json;
using TRequestJson = nlohmann::json;

enum class TServiceCommand {
  PORTS, STATUS, PRESS, RECALL, STORE, WATCH,
  // What the window's menus and its assign dialog do: the serial devices
  // present, a port's entry in the port map, a port's panel.
  DEVICES, ASSIGN, UNASSIGN, ENABLE, DISABLE
};

// The device kinds a port may be enabled for, as the panel's "Set device
// type" offers them: the stack switch controller, and no kind at all (the
// port then only tells which device answers on it).
enum class TServiceKind { STACK_SWITCH, NONE };

struct TServiceRequest {
  // Requests nested deeper than this are refused before they are parsed.
  static constexpr int MAX_DEPTH = 32;
  // The longest hold a press may ask for, in milliseconds.
  static constexpr int MAX_HOLD_MS = 10000;
  static constexpr int MEMORY_COUNT = 4;

  TServiceCommand command = TServiceCommand::PORTS;
  // The client's "id", any JSON value, echoed in the answer when present.
  bool hasId = false;
  TRequestJson id;
  // The port's name as given ("COM3"); empty when a watch names none.
  std::string port;
  // The button's bit (TQdrButtons); a press names one of the seven.
  uint8_t button = 0;
  // How long the button stays down; -1 for a tap.
  int holdMs = -1;
  // 1 to 4 for recall and store.
  int memory = 0;
  // The device path an assign leads the port to.
  std::string path;
  // An assign or unassign may replace or remove a port map entry that is
  // not a link (a file of the user's own).
  bool force = false;
  // The kind an enable sets the port up for.
  TServiceKind kind = TServiceKind::STACK_SWITCH;

  // Parses one line (without its line feed). False with the reason in
  // `error`; `request` then still carries the id of a JSON object that had one.
  static bool Parse(const std::string& line, TServiceRequest& request, std::string& error);

  // The names as they stand in requests.
  static const char* CommandName(TServiceCommand command);
  // The command named `name`; false for none.
  static bool FindCommand(const std::string& name, TServiceCommand& command);
  // The button's request name; empty for a bit that is no button.
  static const char* ButtonName(uint8_t button);
  // "stack switch", "none".
  static const char* KindName(TServiceKind kind);
  // Every command's name, "ports, status, ..., enable and disable".
  static std::string CommandNames();
};
