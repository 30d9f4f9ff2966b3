/*
 * Builds a throwaway copy of the device folders in a fresh temporary folder: the constructor makes
 * dev/serial/by-id, dev/serial/by-path and sys/class/tty under `root`, the Add methods place
 * symbolic links and UART type files into them, and Roots hands the four folder paths to the
 * serial device list in place of the system ones. The Add methods use the error_code overloads, so
 * a link that cannot be made is skipped without notice. The destructor deletes the whole tree.
 */
#include "fake_dev_tree.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

FakeDevTree::FakeDevTree() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/zarvelin-dev-XXXXXX";
  const char* dir = ::mkdtemp(pattern);
  // When mkdtemp fails, `root` falls back to a fixed name so the later paths still have a folder
  // to point into.
  root = dir ? dir : "/tmp/zarvelin-dev-unavailable";
  fs::create_directories(root + "/dev/serial/by-id");
  fs::create_directories(root + "/dev/serial/by-path");
  fs::create_directories(root + "/sys/class/tty");
}

FakeDevTree::~FakeDevTree() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root, error);
}

void FakeDevTree::AddDevice(const std::string& name, const std::string& device) {
  std::error_code error;
  // The link stores `device` as given; a relative target resolves against the link's own folder,
  // dev.
  fs::create_symlink(device, DevPath(name), error);
}

void FakeDevTree::AddBuiltInPort(const std::string& name, const std::string& device, int uartType) {
  AddDevice(name, device);
  fs::create_directories(root + "/sys/class/tty/" + name);
  // The type file holds the number in decimal with a newline, e.g. uartType 4 gives "4\n".
  std::ofstream(root + "/sys/class/tty/" + name + "/type") << uartType << "\n";
}

void FakeDevTree::AddStableName(const std::string& stableName, const std::string& target) {
  std::error_code error;
  // A relative target such as "../../ttyUSB0" resolves from dev/serial/by-id to dev/ttyUSB0.
  fs::create_symlink(target, StablePath(stableName), error);
}

void FakeDevTree::AddSocketName(const std::string& socketName, const std::string& target) {
  std::error_code error;
  fs::create_symlink(target, SocketPath(socketName), error);
}

void FakeDevTree::RemoveStableName(const std::string& stableName) {
  ::unlink(StablePath(stableName).c_str());
}

std::string FakeDevTree::StablePath(const std::string& stableName) const {
  return root + "/dev/serial/by-id/" + stableName;
}

std::string FakeDevTree::SocketPath(const std::string& socketName) const {
  return root + "/dev/serial/by-path/" + socketName;
}

std::string FakeDevTree::DevPath(const std::string& name) const { return root + "/dev/" + name; }

TSerialDeviceRoots FakeDevTree::Roots() const {
  TSerialDeviceRoots roots;
  roots.dev = wxString(root + "/dev");
  roots.byId = wxString(root + "/dev/serial/by-id");
  roots.byPath = wxString(root + "/dev/serial/by-path");
  roots.sysTty = wxString(root + "/sys/class/tty");
  return roots;
}
