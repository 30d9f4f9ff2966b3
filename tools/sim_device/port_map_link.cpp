/*
 * Makes, repoints and removes one COMn link in the port map while keeping three fields in step:
 * `portNumber` above zero means linked, and then `entryPath` is the link and `linkedTarget` is
 * what it was pointed at. Retarget and Remove act only through PortMapEntry with a condition that
 * accepts a link whose target still equals `linkedTarget`, so an entry someone else changed is
 * left as it is. Each method returns an error text, empty on success.
 */
#include "port_map_link.h"

#include <errno.h>

#include "port_map.h"
#include "port_map_entry.h"
#include "private_folder.h"
#include "system_error_text.h"

namespace {

std::string SystemText(int error) { return std::string(SystemErrorText(error).utf8_str()); }

}  // namespace

std::string PortMapLink::Create(int number, const std::string& target) {
  // Any entry this object made before is dropped first, even when the new request then fails.
  Remove();
  if (number < 1 || number > 255) return "port number out of range";
  const wxString folder = PortMap::Folder();
  const wxString folderError = MakePrivateFolders(folder);
  if (!folderError.empty())
    return "create " + std::string(folder.utf8_str()) + ": " + std::string(folderError.utf8_str());
  const std::string entry = std::string(folder.fn_str()) + "/COM" + std::to_string(number);
  const PortMapEntry::TResult result = PortMapEntry::Create(entry, target);
  // EEXIST means an entry was already there; fields stay cleared, so the object remains unlinked.
  if (result.error == EEXIST) return entry + " exists already; it was left as it is";
  if (result.error != 0) return "symlink " + entry + ": " + SystemText(result.error);
  // The fields are set only after the link exists, so IsLinked never reports a link that failed.
  portNumber = number;
  entryPath = entry;
  linkedTarget = target;
  return std::string();
}

std::string PortMapLink::Retarget(const std::string& target) {
  if (!IsLinked()) return "not linked";
  // The lambda captures a copy, so the condition compares against the target as it was before this
  // call.
  const std::string ours = linkedTarget;
  const PortMapEntry::TResult result =
      PortMapEntry::Replace(entryPath, target, [&ours](const PortMapEntry::TFound& found) {
        return found.isLink && found.linkTarget == ours;
      });
  // EEXIST here means the condition refused what it found, i.e. the entry no longer led to `ours`.
  if (result.error == EEXIST) return entryPath + " was changed by someone else; it was left as it is";
  if (result.error != 0) return "rename " + entryPath + ": " + SystemText(result.error);
  // Only a successful replace moves our record, so a failed Retarget keeps the old target for
  // Remove.
  linkedTarget = target;
  return std::string();
}

std::string PortMapLink::Remove() {
  if (!IsLinked()) return std::string();
  const std::string ours = linkedTarget;
  const PortMapEntry::TResult result =
      PortMapEntry::Remove(entryPath, [&ours](const PortMapEntry::TFound& found) {
        return found.isLink && found.linkTarget == ours;
      });
  std::string error;
  if (result.error == EEXIST)
    error = entryPath + " no longer leads to the simulated device; it was left as it is";
  else if (result.error != 0)
    error = "remove " + entryPath + ": " + SystemText(result.error);
  // The note is appended on success too, with `error` empty.
  if (!result.keptAt.empty()) error += " (what was there is now " + result.keptAt + ")";
  // The fields are cleared even when the entry was left in place, so the object no longer claims
  // it and the destructor will not try again.
  portNumber = 0;
  entryPath.clear();
  linkedTarget.clear();
  return error;
}
