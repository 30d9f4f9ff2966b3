#include "serial_device_list.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <wx/arrstr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

#include "wx_modification.h"

namespace {

std::mutex defaultRootsMutex;
TSerialDeviceRoots defaultRoots;

const size_t MAX_SHOWN_LENGTH = 200;

wxString FromFileSystem(const std::string& text) {
  wxString result(text.c_str(), *wxConvFileName);
  if (result.empty() && !text.empty()) result = wxString::FromUTF8Unchecked(text.c_str());
  return result;
}

std::string ToFileSystem(const wxString& text) {
  const wxCharBuffer buffer = text.fn_str();
  return buffer.data() ? std::string(buffer.data()) : std::string();
}

// Names come from the file system, which takes any bytes: nothing that could
// upset a widget gets through, and nothing endless.
wxString Cleaned(const wxString& text) {
  wxString result;
  for (wxUniChar c : text) {
    const auto value = c.GetValue();
    result += (value < 0x20 || value == 0x7f) ? wxUniChar('?') : c;
    if (result.length() >= MAX_SHOWN_LENGTH) {
      result += "...";
      break;
    }
  }
  return result;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool IsCharacterDevice(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Where a link leads one step on (relative targets taken from its folder);
// the path itself when it is no link.
std::string OneStep(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
  if (length <= 0) return path;
  target[length] = '\0';
  std::filesystem::path next(target);
  if (next.is_relative()) next = std::filesystem::path(path).parent_path() / next;
  return next.lexically_normal().string();
}

// "ttyUSB12" splits into "ttyUSB" and 12; the order is by prefix, then number.
bool NaturalLess(const std::string& a, const std::string& b) {
  const auto split = [](const std::string& s) {
    size_t digits = s.size();
    while (digits > 0 && isdigit(static_cast<unsigned char>(s[digits - 1]))) --digits;
    const std::string number = s.substr(digits);
    return std::make_pair(s.substr(0, digits),
                          number.empty() || number.size() > 9 ? -1L : std::stol(number));
  };
  const auto sa = split(a), sb = split(b);
  if (sa != sb) return sa < sb;
  return a < b;
}

// ttyUSB3, ttyACM0 or ttyS1 (digits required): the prefix, else empty.
std::string SerialPrefix(const std::string& name) {
  for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
    const std::string p(prefix);
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
        std::all_of(name.begin() + static_cast<long>(p.size()), name.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
      return p;
  }
  return std::string();
}

bool IsSerialNumberLike(const wxString& token) {
  bool digit = false;
  for (wxUniChar c : token) {
    if (!c.IsAscii() || !isalnum(static_cast<unsigned char>(c.GetValue()))) return false;
    if (isdigit(static_cast<unsigned char>(c.GetValue()))) digit = true;
  }
  return digit;
}

}  // namespace

wxString TSerialDevice::Caption() const {
  const wxString where = IsPresent() ? device : wxString("missing");
  if (bySocket) return name + " (" + where + ", tied to the USB socket)";
  if (!IsPresent()) return name + " (missing)";
  if (stable || device != name) return name + " (" + device + ")";
  return name;
}

TSerialDeviceLister::TSerialDeviceLister(const TSerialDeviceRoots& roots) : roots(roots) {}

TSerialDeviceRoots TSerialDeviceLister::DefaultRoots() {
  std::lock_guard<std::mutex> lock(defaultRootsMutex);
  return defaultRoots;
}

void TSerialDeviceLister::SetDefaultRoots(const TSerialDeviceRoots& newRoots) {
  std::lock_guard<std::mutex> lock(defaultRootsMutex);
  defaultRoots = newRoots;
}

wxString TSerialDeviceLister::AdapterName(const wxString& stableName) {
  // udev builds the name as <bus>-<vendor>_<model>[_<serial>]-if<nn>[-port<n>].
  wxString rest = stableName;
  if (rest.StartsWith("usb-")) rest = rest.Mid(4);
  const size_t port = rest.rfind("-port");
  if (port != wxString::npos && rest.Mid(port + 5).IsNumber()) rest = rest.Left(port);
  const size_t interface = rest.rfind("-if");
  if (interface != wxString::npos) rest = rest.Left(interface);
  std::vector<wxString> tokens;
  for (const wxString& token : wxSplit(rest, '_', '\0'))
    if (!token.empty()) tokens.push_back(token);
  // A serial number comes last, after vendor and model; a model alone may
  // end in digits too ("USB2.0-Serial"), so two tokens stay as they are.
  if (tokens.size() >= 3 && IsSerialNumberLike(tokens.back())) tokens.pop_back();
  wxString result;
  for (const wxString& token : tokens) result += (result.empty() ? "" : " ") + token;
  return Cleaned(result.empty() ? stableName : result);
}

wxString TSerialDeviceLister::ShownText(const wxString& text) { return Cleaned(text); }

wxString TSerialDeviceLister::DeviceName(const wxString& resolved) const {
  const wxString prefix = roots.dev + "/";
  return Cleaned(resolved.StartsWith(prefix) ? resolved.Mid(prefix.length()) : resolved);
}

TSerialDevice TSerialDeviceLister::Describe(const wxString& path) const {
  TSerialDevice result;
  result.path = path;
  const std::string fsPath = ToFileSystem(path);
  result.stable = path.StartsWith(roots.byId + "/");
  result.bySocket = path.StartsWith(roots.byPath + "/");
  if (result.stable)
    result.name = AdapterName(path.Mid(roots.byId.length() + 1));
  else if (result.bySocket)
    result.name = Cleaned(path.Mid(roots.byPath.length() + 1));
  else
    result.name = DeviceName(path);
  // A stable or socket name leads to the device one step on (../../ttyUSB0),
  // which is shown as it is named there even when it is a link itself.
  if (IsCharacterDevice(fsPath))
    result.device = result.stable || result.bySocket ? DeviceName(FromFileSystem(OneStep(fsPath))) : result.name;
  return result;
}

wxString TSerialDeviceLister::SerialDeviceRefusal(const wxString& path) const {
  if (!path.StartsWith("/")) return MyFormat("%s is not a device path.\n", ShownText(path));
  const std::string fsPath = ToFileSystem(path);
  struct stat info;
  if (::stat(fsPath.c_str(), &info) != 0) return MyFormat("There is no device at %s.\n", ShownText(path));
  if (!S_ISCHR(info.st_mode)) return MyFormat("%s is not a character device.\n", ShownText(path));
  // The kernel numbers the pseudo-terminals' far ends 136 to 143 and lists
  // them nowhere in sysfs; every other terminal is a tty there, and the
  // virtual ones (consoles, /dev/tty, /dev/ptmx) have no serial line.
  const unsigned int majorNumber = major(info.st_rdev);
  if (majorNumber >= 136 && majorNumber <= 143) return wxString();
  const std::string node = ToFileSystem(roots.sysDevChar) + "/" + std::to_string(majorNumber) + ":" +
                           std::to_string(minor(info.st_rdev));
  const std::string subsystem = RealPath(node + "/subsystem");
  const std::string device = RealPath(node);
  const bool tty = subsystem.size() >= 4 && subsystem.compare(subsystem.size() - 4, 4, "/tty") == 0;
  if (!tty || device.find("/virtual/") != std::string::npos)
    return MyFormat("%s is a character device but not a serial line.\n", ShownText(path));
  return wxString();
}

bool TSerialDeviceLister::IsRealUart(const wxString& name) const {
  // The kernel makes a ttyS* for every possible built-in port; only those
  // with a UART found behind them have a type other than 0 (unknown).
  std::ifstream file(ToFileSystem(roots.sysTty + "/" + name + "/type"));
  long type = 0;
  return static_cast<bool>(file >> type) && type != 0;
}

void TSerialDeviceLister::AddNamed(const wxString& folder, std::vector<TSerialDevice>& devices,
                                   std::set<std::string>& reached) const {
  const std::string fsFolder = ToFileSystem(folder);
  std::vector<std::string> names = FolderEntries(fsFolder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const TSerialDevice device = Describe(folder + "/" + FromFileSystem(name));
    if (!device.IsPresent()) continue;  // a leftover link: nothing to assign
    devices.push_back(device);
    reached.insert(RealPath(fsFolder + "/" + name));
  }
}

std::vector<TSerialDevice> TSerialDeviceLister::List() const {
  std::vector<TSerialDevice> devices;
  std::set<std::string> reached;  // devices a stable or socket name leads to
  AddNamed(roots.byId, devices, reached);
  AddNamed(roots.byPath, devices, reached);

  const std::string dev = ToFileSystem(roots.dev);
  std::vector<std::string> names = FolderEntries(dev);
  std::sort(names.begin(), names.end(), NaturalLess);
  for (const std::string& name : names) {
    const std::string prefix = SerialPrefix(name);
    if (prefix.empty()) continue;
    const std::string path = dev + "/" + name;
    if (!IsCharacterDevice(path) || reached.count(RealPath(path))) continue;
    if (prefix == "ttyS" && !IsRealUart(FromFileSystem(name))) continue;
    devices.push_back(Describe(roots.dev + "/" + FromFileSystem(name)));
  }
  return devices;
}
