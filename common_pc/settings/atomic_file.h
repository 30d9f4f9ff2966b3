// Files the programs save (their settings, the user's configuration files) are
// replaced whole or not at all, and durably: the new content goes into a new
// file beside the target (a unique hidden name, created exclusively), is
// flushed to the disk and renamed over the target, and the folder is synced.
// The old file is never deleted first, so a crash, a kill or a power cut at
// any moment leaves either the old content or the new one under the name. A
// kill may leave the new file under its hidden temporary name (".name.XXXXXX"):
// nothing reads those names.
#pragma once

#include <wx/string.h>

#include <string>

class wxFileConfig;

// What mode a file gets that did not exist before. A replaced file keeps its
// own mode (and, where the system lets us, its owner).
enum class TNewFileMode {
  USER_ONLY,  // 0600: settings, which hold the user's file paths
  USUAL,      // 0666 less the process's umask, as any new file of the user
};

// A target that is a symbolic link is written through: the file the link leads
// to is replaced and the link stays. A target that is a folder or anything
// else but a regular file is refused. Returns the empty text on success, else
// the system's reason ("No space left on device"), with the old file whole.
wxString ReplaceFileContents(const wxString& path, const std::string& contents,
                             TNewFileMode newFile);

// The store's text (UTF-8, the lines as the store holds them) saved through
// ReplaceFileContents. wxFileConfig's own Flush would delete the old file
// before renaming the new one over it, and never syncs.
wxString SaveFileConfig(wxFileConfig& store, const wxString& path, TNewFileMode newFile);
