/*
 * Keeps one atomic bit set per port. Add ORs changes into it and says whether it was empty before;
 * Take empties it and returns what was there.
 */
#include "pending_state_changes.h"

TPendingStateChanges::TPendingStateChanges(size_t portCount) : pending(portCount) {
  for (auto& changes : pending) changes.store(0, std::memory_order_relaxed);
}

bool TPendingStateChanges::Add(int portNumber, uint32_t changes) {
  if (changes == 0 || portNumber < 0 || static_cast<size_t>(portNumber) >= pending.size()) return false;
  // fetch_or returns the old bits. Starting from 0, Add(2, 0x4) gives true, a later Add(2, 0x1)
  // gives false, and Take(2) returns 0x5.
  return pending[static_cast<size_t>(portNumber)].fetch_or(changes, std::memory_order_acq_rel) == 0;
}

uint32_t TPendingStateChanges::Take(int portNumber) {
  if (portNumber < 0 || static_cast<size_t>(portNumber) >= pending.size()) return 0;
  return pending[static_cast<size_t>(portNumber)].exchange(0, std::memory_order_acq_rel);
}
