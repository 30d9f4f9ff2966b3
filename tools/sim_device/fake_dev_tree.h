// A fake /dev tree in a temporary folder, for the serial device list: device
// entries are links to real character devices (pseudo-terminals of simulated
// devices, or /dev/null and its kin), stable names and USB sockets' names are
// links into the tree as udev makes them, and a fake /sys/class/tty tells which ttyS* have a UART.
// The folder is removed on destruction.
#pragma once

#include <string>

#include "serial_device_list.h"

class FakeDevTree {
 public:
  FakeDevTree();
  ~FakeDevTree();
  FakeDevTree(const FakeDevTree&) = delete;
  FakeDevTree& operator=(const FakeDevTree&) = delete;

  // dev/<name> leading to the character device `device`.
  void AddDevice(const std::string& name, const std::string& device);
  // A built-in port dev/<name> with its UART type in sys/class/tty (0: none).
  void AddBuiltInPort(const std::string& name, const std::string& device, int uartType);
  // dev/serial/by-id/<stableName> leading to `target` ("../../ttyUSB0" or an absolute path).
  void AddStableName(const std::string& stableName, const std::string& target);
  // dev/serial/by-path/<socketName> leading to `target`, as udev names a USB socket.
  void AddSocketName(const std::string& socketName, const std::string& target);
  void RemoveStableName(const std::string& stableName);

  std::string StablePath(const std::string& stableName) const;
  std::string SocketPath(const std::string& socketName) const;
  std::string DevPath(const std::string& name) const;
  const std::string& Root() const { return root; }
  TSerialDeviceRoots Roots() const;

 private:
  std::string root;
};
