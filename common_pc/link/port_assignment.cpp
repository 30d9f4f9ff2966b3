#include "port_assignment.h"

#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include <filesystem>

#include "port_map.h"
#include "serial_port.h"
#include "wx_modification.h"

namespace {

std::string ToFileSystem(const wxString& text) {
  const wxCharBuffer buffer = text.fn_str();
  return buffer.data() ? std::string(buffer.data()) : std::string();
}

TPortEntryKind EntryKind(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) < 0) return TPortEntryKind::NONE;
  return S_ISLNK(info.st_mode) ? TPortEntryKind::LINK : TPortEntryKind::OTHER;
}

}  // namespace

TPortAssignment::TPortAssignment(int number, const wxString& folder)
    : number(number), folder(folder.empty() ? PortMap::Folder() : folder) {}

wxString TPortAssignment::GetLabel() const { return MyFormat("COM%d", number); }

wxString TPortAssignment::GetEntryPath() const { return MyFormat("%s/COM%d", folder, number); }

TPortEntry TPortAssignment::Read() const {
  TPortEntry entry;
  entry.path = GetEntryPath();
  const std::string path = ToFileSystem(entry.path);
  entry.kind = EntryKind(path);
  if (entry.kind != TPortEntryKind::LINK) return entry;
  char target[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
  if (length <= 0) return entry;
  target[length] = '\0';
  std::filesystem::path next(target);
  // A relative target counts from the folder of the link.
  if (next.is_relative()) next = std::filesystem::path(path).parent_path() / next;
  entry.target = wxString(next.lexically_normal().string().c_str(), *wxConvFileName);
  return entry;
}

wxString TPortAssignment::FolderError(const char* reasonFormat) const {
  const wxString reason = TComPort::LastErrorMsg();
  return MyFormat(reasonFormat, folder, reason);
}

wxString TPortAssignment::Assign(const wxString& target, bool replaceOther) const {
  if (number < 1 || number > 255) return MyFormat("There is no port COM%d.\n", number);
  if (!target.StartsWith("/")) return MyFormat("%s is not a device path.\n", target);

  std::error_code error;
  std::filesystem::create_directories(ToFileSystem(folder), error);
  if (error) {
    errno = error.value();
    return FolderError("The port map folder %s cannot be written: %s\n");
  }

  const std::string entry = ToFileSystem(GetEntryPath());
  const std::string temporary =
      ToFileSystem(MyFormat("%s/.COM%d.new.%ld", folder, number, static_cast<long>(::getpid())));
  ::unlink(temporary.c_str());  // left by a program that ended halfway
  if (::symlink(ToFileSystem(target).c_str(), temporary.c_str()) < 0)
    return FolderError("The port map folder %s cannot be written: %s\n");
  // Checked as late as possible: the user's own file is never lost unasked.
  if (!replaceOther && EntryKind(entry) == TPortEntryKind::OTHER) {
    ::unlink(temporary.c_str());
    return MyFormat("%s is not a link; it was left as it is.\n", GetEntryPath());
  }
  if (::rename(temporary.c_str(), entry.c_str()) < 0) {
    const wxString reason = TComPort::LastErrorMsg();
    ::unlink(temporary.c_str());
    return MyFormat("The port map entry %s cannot be replaced: %s\n", GetEntryPath(), reason);
  }
  return wxString();
}

wxString TPortAssignment::Remove(bool removeOther) const {
  const std::string entry = ToFileSystem(GetEntryPath());
  const TPortEntryKind kind = EntryKind(entry);
  if (kind == TPortEntryKind::NONE) return wxString();
  if (kind == TPortEntryKind::OTHER && !removeOther)
    return MyFormat("%s is not a link; it was left as it is.\n", GetEntryPath());
  if (::unlink(entry.c_str()) < 0) {
    const wxString reason = TComPort::LastErrorMsg();
    return MyFormat("The port map entry %s cannot be removed: %s\n", GetEntryPath(), reason);
  }
  return wxString();
}

wxString TPortAssignment::Destination(const TPortEntry& entry, const TSerialDeviceLister& lister) {
  switch (entry.kind) {
    case TPortEntryKind::LINK: return lister.Describe(entry.target).Caption();
    case TPortEntryKind::OTHER: return entry.path + " (not a link)";
    case TPortEntryKind::NONE: break;
  }
  return "nothing assigned";
}

wxString TPortAssignment::Describe(const TSerialDeviceLister& lister) const {
  return GetLabel() + wxString(L" \u2192 ") + Destination(Read(), lister);
}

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
  const bool linked = entry.kind == TPortEntryKind::LINK && !entry.target.empty();
  bool found = false;
  for (const TSerialDevice& device : lister.List()) {
    const bool current = linked && device.path == entry.target;
    found = found || current;
    choices.push_back({device, current});
  }
  if (linked && !found) choices.insert(choices.begin(), {lister.Describe(entry.target), true});
  return choices;
}
