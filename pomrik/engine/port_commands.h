// What the window's menus, its assign dialog and the control socket change
// on the ports, as one code: enabling a port ("Add device panel", then "Set
// device type"), disabling it ("Remove device panel"), and leading it to
// another device through the port map. Each change that succeeds goes into
// the action log with who asked for it; the ports' settings are saved at
// once, so that a controller killed a moment later keeps them.
//
// Runs on the controller's thread (the one that owns the ports). Every
// operation returns the empty text on success, else why not, in words for
// the user, on one line.
#pragma once

#include <cstdint>
#include <string>

#include "action_origin.h"
#include "port_action.h"

class TCtrlDevice;
class TPomrikPort;
class TPomrikPortArray;

class TPortCommands {
 public:
  explicit TPortCommands(TPomrikPortArray& ports) : ports(ports) {}

  // Gives the port its panel, for `kind` when one is given (else for the
  // kind it was set up for before).
  std::string Enable(TPomrikPort& port, const TCtrlDevice* kind, const TActionOrigin& origin);
  std::string Disable(TPomrikPort& port, const TActionOrigin& origin);
  // Leads the port map entry of `port` to the serial device `path`. An entry
  // that is not a link (a file of the user's own) is replaced only when
  // `force` is set.
  std::string Assign(TPomrikPort& port, const std::string& path, bool force, const TActionOrigin& origin);
  // Removes the port's entry: the port stands for its built-in port again.
  std::string Unassign(TPomrikPort& port, bool force, const TActionOrigin& origin);
  // The port's entry was changed (by the assign dialog): logged as it is now,
  // and an enabled port starts anew where it leads.
  void Assigned(TPomrikPort& port, const TActionOrigin& origin);
  // Writes the ports' part of the settings now; the empty text, or why not.
  std::string SaveSettings();

 private:
  void Log(TPomrikPort& port, const TPortAction& action);
  std::string Saved(const std::string& done);

  TPomrikPortArray& ports;
};
