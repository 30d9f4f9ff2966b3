// The lines added below "Can't open <port>: <reason>" on Linux: where the
// port leads and what the user can do about the failure.
#pragma once

#include <wx/string.h>

// `path` is what the program asked for ("\\.\COM3" or a device path),
// `opened` what the port map made of it, `error` the open's errno (ENOTTY
// for an entry that opened but is no serial device at all). Whole lines, each
// ending in a line feed; empty when there is nothing to add.
wxString OpenFailureHelp(const wxString& path, const wxString& opened, int error);

// The name of the group that owns the file `path` leads to, or the empty text.
wxString DeviceGroupName(const wxString& path);
