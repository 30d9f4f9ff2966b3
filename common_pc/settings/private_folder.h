// Folders the programs create for their own files (settings, port map).
#pragma once

#include <wx/string.h>

// Creates `folder` and every missing folder above it, each readable by the
// user only (0700); folders that exist are left as they are. Returns the
// system's reason when one cannot be made, the empty text otherwise.
wxString MakePrivateFolders(const wxString& folder);
