// An entry COMn of the user's port map that leads to a simulated device, so
// the link code can open it as "\\.\COMn". The entry is only ever made where
// there was none, and changed or removed only while it still leads to this
// device's own pseudo-terminal: an entry of the user's, or one another program
// put there meanwhile, is never touched. Removed again on destruction.
#pragma once

#include <string>

class PortMapLink {
 public:
  PortMapLink() = default;
  ~PortMapLink() { Remove(); }
  PortMapLink(const PortMapLink&) = delete;
  PortMapLink& operator=(const PortMapLink&) = delete;

  // Creates the entry COMn pointing at `target`, creating the folders (user
  // only) as needed; fails when the entry exists. Returns an error text,
  // empty on success.
  std::string Create(int portNumber, const std::string& target);
  // Points our entry at a new target (atomically); fails, leaving it alone,
  // when the entry no longer leads where we pointed it.
  std::string Retarget(const std::string& target);
  // Removes our entry if it still leads where we pointed it. Returns an error
  // text (the entry was left alone), empty when it is gone.
  std::string Remove();

  bool IsLinked() const { return portNumber > 0; }
  int PortNumber() const { return portNumber; }
  const std::string& EntryPath() const { return entryPath; }

 private:
  int portNumber = 0;
  std::string entryPath;
  std::string linkedTarget;  // what we put into the link
};
