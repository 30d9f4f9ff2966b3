// The stack switch controller's configuration in plain language, as its
// device page shows it: the stack type and its antennas, the protection time,
// the button mode and memories, and the info panel. Display-free, so it is
// tested without windows.
#pragma once

#include <wx/string.h>

class TConfiguration_Qdr;

wxString SummaryText_Qdr(const TConfiguration_Qdr& configuration);
