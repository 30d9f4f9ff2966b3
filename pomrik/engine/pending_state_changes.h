// The changes a listener has been told of and its own thread has not yet
// taken, per port. A listener that wakes its thread on every change would
// flood it; with this it wakes it once per port, however many changes come
// before the thread gets to them, and no change is ever lost: the thread
// takes a port's changes before it reads the port's state, so a change stored
// after that wakes it again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class TPendingStateChanges {
 public:
  // For the ports numbered 0 .. portCount - 1.
  explicit TPendingStateChanges(size_t portCount);
  TPendingStateChanges(const TPendingStateChanges&) = delete;
  TPendingStateChanges& operator=(const TPendingStateChanges&) = delete;

  // Any thread: notes `changes` for the port. True when nothing was pending
  // for it, that is when the caller must wake the thread that takes them.
  // False for a port number out of range and for no changes.
  bool Add(int portNumber, uint32_t changes);
  // The waking thread: everything noted for the port since it last took, 0
  // when nothing was.
  uint32_t Take(int portNumber);

 private:
  std::vector<std::atomic<uint32_t>> pending;
};
