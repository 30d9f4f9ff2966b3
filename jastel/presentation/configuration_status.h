// What the configurator's status line says of a configuration: whether it
// has just been read from or written to the device. Display-free.
#pragma once

#include <wx/string.h>

class TConfiguration;

// Empty for no configuration, or one that has not just been read or written,
// so that a page clears what another page's configuration said.
wxString ConfigurationStatusText(const TConfiguration* configuration);
