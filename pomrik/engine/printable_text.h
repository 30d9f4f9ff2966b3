// Text from a device, fit to be shown: its configuration's labels and
// descriptions are raw bytes, and control characters in them would garble a
// label or cut a line short.
#pragma once

#include <wx/string.h>

// `text` with every control character (C0, DEL, C1) made a space.
wxString PrintableText(const wxString& text);
