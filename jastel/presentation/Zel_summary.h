// The band decoder's configuration in plain language, as its device page
// shows it: the rig, the CW and PTT source, the band plan, the antenna switch
// and the multifunction output. Display-free, so it is tested without windows.
#pragma once

#include <wx/string.h>

class TConfiguration_Zel;

// The rig block keeps seven lines in both of its forms, so the lines after it
// stay in place whatever the band data source.
wxString SummaryText_Zel(const TConfiguration_Zel& configuration);
