// The text of the "Device Version Information" box: the device, its
// bootloader and its firmware, from the version record the device reported.
// Display-free, so it is tested without windows.
#pragma once

#include <wx/string.h>

#include "Nxx_commands.h"

wxString VersionMessage(const TVersion& version);
