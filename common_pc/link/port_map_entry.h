// Changes to one entry of the port map (a name in a folder) that touch only
// what they were meant for. Looking at an entry and then renaming or deleting
// it leaves a gap in which anything may be put there; so these look at what
// they took away instead: a new entry is created so that it fails when
// anything is there; a replaced or removed entry is first swapped or moved
// out of the way in one step, looked at, and put back unless it is accepted.
// Temporary names are unique (".COMn.XXXXXX" beside the entry) and nothing is
// deleted that was not checked first.
#pragma once

#include <functional>
#include <string>

namespace PortMapEntry {

// What one lstat (and readlink) found at a name.
struct TFound {
  bool isLink = false;
  bool isFolder = false;
  std::string linkTarget;  // as stored in the link
};

// Whether a change may take away what it found.
using TAccept = std::function<bool(const TFound&)>;

struct TResult {
  int error = 0;        // 0, or the errno of the failed step; EEXIST: not accepted
  std::string keptAt;  // what could not be put back waits here (rare: see Remove)
};

// A link to `target` at `entry`; EEXIST when anything is there already.
TResult Create(const std::string& entry, const std::string& target);

// A link to `target` in place of what `entry` holds, when `accept` takes that
// (it is swapped out, checked, and swapped back when refused: EEXIST). An
// entry that is not there is created.
TResult Replace(const std::string& entry, const std::string& target, const TAccept& accept);

// Takes away what `entry` holds when `accept` takes it; nothing there is no
// fault. A refused entry is moved back; if something else was put at the name
// meanwhile, the refused one stays at `keptAt`.
TResult Remove(const std::string& entry, const TAccept& accept);

// What is at `path` now; false when nothing is.
bool Look(const std::string& path, TFound& found);

}  // namespace PortMapEntry
