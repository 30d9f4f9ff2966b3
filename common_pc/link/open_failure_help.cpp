/*
 * Builds the help lines shown under a failed port open on Linux. OpenFailureHelp first says where
 * a COMn name led through the port map, then adds lines chosen by the errno. For a permission
 * error, PermissionHelp names the group to join, taken from DeviceGroupName. For a missing or
 * non-serial device, it points at the command that assigns a device to the port.
 */
#include "open_failure_help.h"

#include <errno.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "port_map.h"
#include "wx_modification.h"

namespace {

// Distributions differ: dialout, uucp, tty. Without a readable device the
// usual one is named.
const char USUAL_SERIAL_GROUP[] = "dialout";

// A device whose group id is 0 gets a line naming "root" and no usermod command. When stat fails
// or no group name is found, the usual serial group is named instead.
wxString PermissionHelp(const wxString& opened) {
  struct stat info;
  const bool known = ::stat(opened.fn_str(), &info) == 0;
  if (known && info.st_gid == 0)
    return MyFormat("You have no permission to use the port: %s belongs to the group \"root\".\n",
                    PortMap::ResolvedDevice(opened));
  wxString group = known ? DeviceGroupName(opened) : wxString();
  if (group.empty()) group = USUAL_SERIAL_GROUP;
  return MyFormat("You have no permission to use the port. Join the group \"%s\":\n"
                  "  sudo usermod -aG %s $USER\n"
                  "then log out and in again.\n",
                  group, group);
}

}  // namespace

wxString DeviceGroupName(const wxString& path) {
  struct stat info;
  if (::stat(path.fn_str(), &info) < 0) return wxString();
  // When sysconf gives no positive hint, the buffer starts at 16384 bytes. On ERANGE it doubles
  // (16384, 32768, …) until getgrgid_r fits or the size reaches 1 << 20; found then stays null and
  // the empty text is returned.
  long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  group entry{};
  group* found = nullptr;
  while (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (found == nullptr || found->gr_name == nullptr) return wxString();
  return wxString(found->gr_name, *wxConvFileName);
}

wxString OpenFailureHelp(const wxString& path, const wxString& opened, int error) {
  wxString help;
  int number = 0;
  const bool portName = PortMap::ParsePortName(path, number);
  if (portName) {
    if (opened.StartsWith(PortMap::Folder())) {
      help += MyFormat("COM%d is mapped to %s (entry %s).\n", number,
                       PortMap::ResolvedDevice(opened), opened);
    } else {
      help += MyFormat("COM%d is %s (no entry COM%d in %s).\n", number, opened, number,
                       PortMap::Folder());
    }
  }
  // The hint names COMn, so it is added only when `path` was a port name, even for the errors that
  // ask for it.
  bool assignHint = false;
  switch (error) {
    case EACCES:
    case EPERM:
      help += PermissionHelp(opened);
      break;
    case ENOENT:
    case ENOTTY:
      assignHint = true;
      break;
    // A built-in ttyS without a UART behind it, an adapter being unplugged.
    case EIO:
    case ENXIO:
    case ENODEV:
      help += MyFormat("There is no serial port behind %s.\n", PortMap::ResolvedDevice(opened));
      assignHint = true;
      break;
    case EBUSY:
      help += "Another program uses the port: end it there, or choose another port.\n";
      break;
    default:
      break;
  }
  if (assignHint && portName)
    help += MyFormat("To choose the serial device for COM%d, use %s.\n", number,
                     wxString(PortMap::AssignCommandHint()));
  return help;
}
