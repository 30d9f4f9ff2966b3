/*
 * Reads and changes one COMn entry of the per-user port map. Read classifies the entry with lstat
 * and makes a link's target absolute; Describe, LeadsTo, MenuLabel and Choices build their texts
 * from that reading and the device lister. Assign and Remove hand the kind the caller saw to
 * PortMapEntry as an accept rule. Refusal turns a failed result into a message for the user,
 * rereading the entry when something else was found there.
 */
#include "port_assignment.h"

#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>

#include <filesystem>

#include "port_map.h"
#include "port_map_entry.h"
#include "private_folder.h"
#include "system_error_text.h"
#include "wx_modification.h"

namespace {

// A text that does not convert to the file name encoding gives a null buffer, which is taken as
// the empty path.
std::string ToFileSystem(const wxString& text) {
  const wxCharBuffer buffer = text.fn_str();
  return buffer.data() ? std::string(buffer.data()) : std::string();
}

// lstat, not stat: a link whose target is missing is still LINK, not NONE.
TPortEntryKind EntryKind(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) < 0) return TPortEntryKind::NONE;
  return S_ISLNK(info.st_mode) ? TPortEntryKind::LINK : TPortEntryKind::OTHER;
}

// What a change may take away, given what the caller saw there (and, for the
// user's own file, asked about): nothing, a link, or anything but a folder.
PortMapEntry::TAccept Accepting(TPortEntryKind seen) {
  // For example, seen LINK accepts a link found at the entry but refuses a regular file put there
  // meanwhile; seen OTHER accepts a file or a link, never a folder.
  return [seen](const PortMapEntry::TFound& found) {
    switch (seen) {
      case TPortEntryKind::NONE: return false;
      case TPortEntryKind::LINK: return found.isLink;
      case TPortEntryKind::OTHER: return !found.isFolder;
    }
    // Reached only by a value outside the three kinds, which refuses.
    return false;
  };
}

}  // namespace

TPortAssignment::TPortAssignment(int number, const wxString& folder)
    : number(number), folder(folder.empty() ? PortMap::Folder() : folder) {}

wxString TPortAssignment::GetLabel() const { return PortMap::PortLabel(number); }

wxString TPortAssignment::GetEntryPath() const { return folder + "/" + GetLabel(); }

TPortEntry TPortAssignment::Read() const {
  TPortEntry entry;
  entry.path = GetEntryPath();
  const std::string path = ToFileSystem(entry.path);
  entry.kind = EntryKind(path);
  if (entry.kind != TPortEntryKind::LINK) return entry;
  char target[PATH_MAX];
  // One byte is kept for the terminator. A failed or empty readlink leaves target empty while kind
  // stays LINK, which Choices treats as not linked.
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
  if (length <= 0) return entry;
  target[length] = '\0';
  std::filesystem::path next(target);
  // A relative target counts from the folder of the link.
  if (next.is_relative()) next = std::filesystem::path(path).parent_path() / next;
  entry.target = wxString(next.lexically_normal().string().c_str(), *wxConvFileName);
  return entry;
}

// `action` is a format taking the entry path and a reason. A non-empty keptAt means putting the
// refused entry back failed, so it now sits at that temporary name and the message names it.
// EEXIST means the accept rule refused what was found; the entry is reread to say which kind it
// is.
wxString TPortAssignment::Refusal(const PortMapEntry::TResult& result, const char* action) const {
  if (!result.keptAt.empty()) {
    const wxString reason = SystemErrorText(result.error);
    return MyFormat("%s was changed by another program meanwhile; what was there is now %s: %s\n",
                    GetEntryPath(), wxString(result.keptAt.c_str(), *wxConvFileName), reason);
  }
  if (result.error == EEXIST) {
    const TPortEntry now = Read();
    if (now.kind == TPortEntryKind::LINK)
      return MyFormat("%s was changed by another program meanwhile; it was left as it is.\n",
                      GetEntryPath());
    // A folder is never accepted, so it is reported with EISDIR in the action's wording.
    if (now.kind == TPortEntryKind::OTHER && wxDirExists(now.path))
      return MyFormat(action, GetEntryPath(), SystemErrorText(EISDIR));
    return MyFormat("%s is not a link; it was left as it is.\n", GetEntryPath());
  }
  // Nothing may be made or renamed in the folder itself.
  if (result.error == EACCES || result.error == EPERM || result.error == EROFS)
    return MyFormat("The port map folder %s cannot be written: %s\n", folder,
                    SystemErrorText(result.error));
  return MyFormat(action, GetEntryPath(), SystemErrorText(result.error));
}

wxString TPortAssignment::Assign(const wxString& target, TPortEntryKind seen) const {
  // The constructor takes any number, so the range is checked here before the file system is
  // touched.
  if (number < 1 || number > 255) return MyFormat("There is no port COM%d.\n", number);
  if (!target.StartsWith("/")) return MyFormat("%s is not a device path.\n", target);

  // An error text from making the folder ends the attempt before any entry is made.
  const wxString folderError = MakePrivateFolders(folder);
  if (!folderError.empty())
    return MyFormat("The port map folder %s cannot be written: %s\n", folder, folderError);

  const std::string entry = ToFileSystem(GetEntryPath());
  const std::string device = ToFileSystem(target);
  // A program opening COMn meanwhile finds the old link or the new one, never none.
  const PortMapEntry::TResult result = seen == TPortEntryKind::NONE
                                           ? PortMapEntry::Create(entry, device)
                                           : PortMapEntry::Replace(entry, device, Accepting(seen));
  if (result.error == 0) return wxString();
  return Refusal(result, "The port map entry %s cannot be replaced: %s\n");
}

wxString TPortAssignment::Remove(TPortEntryKind seen) const {
  // Nothing seen means nothing may be taken away, so this reports success without touching the
  // entry.
  if (seen == TPortEntryKind::NONE) return wxString();
  const PortMapEntry::TResult result =
      PortMapEntry::Remove(ToFileSystem(GetEntryPath()), Accepting(seen));
  if (result.error == 0) return wxString();
  return Refusal(result, "The port map entry %s cannot be removed: %s\n");
}

wxString TPortAssignment::Destination(const TPortEntry& entry, const TSerialDeviceLister& lister) {
  switch (entry.kind) {
    // Only a link has a target to describe; a non-link entry shows its own path.
    case TPortEntryKind::LINK: return lister.Describe(entry.target).Caption();
    case TPortEntryKind::OTHER: return entry.path + " (not a link)";
    case TPortEntryKind::NONE: break;
  }
  return "nothing assigned";
}

wxString TPortAssignment::Describe(const TSerialDeviceLister& lister) const {
  return GetLabel() + wxString(L" \u2192 ") + LeadsTo(lister);
}

wxString TPortAssignment::LeadsTo(const TSerialDeviceLister& lister) const { return Destination(Read(), lister); }

wxString TPortAssignment::MenuLabel(const wxString& labelWithShortCut, const TSerialDeviceLister& lister) const {
  const TPortEntry entry = Read();
  if (entry.kind == TPortEntryKind::NONE) return labelWithShortCut;
  // A menu takes "&" for the mnemonic and a tab for the key: the name shows them as text.
  wxString where = TSerialDeviceLister::ShownText(Destination(entry, lister));
  where.Replace("&", "&&");
  return labelWithShortCut + wxString(L" \u2014 ") + where;
}

std::vector<TPortChoice> TPortAssignment::Choices(const TSerialDeviceLister& lister) const {
  std::vector<TPortChoice> choices;
  const TPortEntry entry = Read();
  // A link whose target could not be read counts as unlinked, so no choice is marked.
  const bool linked = entry.kind == TPortEntryKind::LINK && !entry.target.empty();
  bool found = false;
  for (const TSerialDevice& device : lister.List()) {
    const bool current = linked && device.path == entry.target;
    found = found || current;
    choices.push_back({device, current});
  }
  // A current target missing from the lister's list is put first and marked, so the present
  // assignment still shows.
  if (linked && !found) choices.insert(choices.begin(), {lister.Describe(entry.target), true});
  return choices;
}
