// Where the port names "\\.\COMn" lead on Linux.
//
// Both programs share a per-user port map: the entry COMn in the folder
// $XDG_CONFIG_HOME/Zarvelin/ports (~/.config/Zarvelin/ports by default) is a
// symbolic link to the real device, e.g.
//   ln -s /dev/serial/by-id/usb-FTDI_...-if00-port0 ~/.config/Zarvelin/ports/COM3
// Without an entry, COMn stands for /dev/ttyS(n-1), as the PC's n-th serial port.
#pragma once

#include <wx/string.h>

namespace PortMap {

// Port n's label ("COM3"), which is also its entry's name in the folder, and
// its port name as the programs open it ("\\.\COM3").
wxString PortLabel(int number);
wxString PortName(int number);

// The per-user folder that holds the entries.
wxString Folder();

// If `path` is a port name "\\.\COMn", sets `number` to n and returns true.
bool ParsePortName(const wxString& path, int& number);

// The path to open for `path`: the map entry (as a path through the link) for a
// mapped COMn, the default device for an unmapped one, `path` itself otherwise.
wxString PathToOpen(const wxString& path);

// Where the user assigns a device to a port in this program ("the menu Port >
// Assign serial device..."), for the messages of a port that leads nowhere.
// Each program sets it once at start, before any worker runs.
void SetAssignCommandHint(const char* hint);
const char* AssignCommandHint();

// The device a path finally leads to, for messages (links resolved when possible).
wxString ResolvedDevice(const wxString& path);

}  // namespace PortMap
