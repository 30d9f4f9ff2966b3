// An entry COMn of the user's port map that leads to a simulated device, so
// the link code can open it as "\\.\COMn". Removed again on destruction.
#pragma once

#include <string>

class PortMapLink {
 public:
  PortMapLink() = default;
  ~PortMapLink() { Remove(); }
  PortMapLink(const PortMapLink&) = delete;
  PortMapLink& operator=(const PortMapLink&) = delete;

  // Creates (or replaces) the entry COMn pointing at `target`, creating the
  // folders as needed. Returns an error text, empty on success.
  std::string Create(int portNumber, const std::string& target);
  // Points the existing entry at a new target (atomically).
  std::string Retarget(const std::string& target);
  void Remove();

  bool IsLinked() const { return portNumber > 0; }
  int PortNumber() const { return portNumber; }
  const std::string& EntryPath() const { return entryPath; }

 private:
  int portNumber = 0;
  std::string entryPath;
};
