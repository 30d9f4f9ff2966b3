// The device's end of a pseudo-terminal pair: the client opens the slave path
// as its serial port, the simulated device reads and writes the master.
#pragma once

#include <string>

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal() { Close(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // A new pair; the master is non-blocking. Returns an error text, empty on success.
  std::string Open();
  // Closes both of the device's descriptors: the client's line hangs up.
  void Close();

  bool IsOpen() const { return master >= 0; }
  int MasterFd() const { return master; }
  const std::string& SlavePath() const { return slavePath; }

 private:
  int master = -1;
  // Kept open so the master never sees a hang-up while the client closes and
  // reopens its side, and so the raw settings stay between opens.
  int slaveKeeper = -1;
  std::string slavePath;
};
