// Folders the programs create for their own files (settings, port map).
#pragma once

#include <wx/string.h>

#include <string>

// Creates `folder` and every missing folder above it, each readable by the
// user only (0700); folders that exist are left as they are. Returns the
// system's reason when one cannot be made, the empty text otherwise.
wxString MakePrivateFolders(const wxString& folder);

// Makes `folder` (mode 0700) unless it exists, and checks that it is fit to
// hold what only the user may reach: a real folder, not a link to one,
// owned by the user and closed to group and others. False with the reason.
bool MakeOwnPrivateFolder(const std::string& folder, std::string& why);
