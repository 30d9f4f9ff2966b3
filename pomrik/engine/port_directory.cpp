/*
 * Keeps one copy of each port's published entry in a vector indexed by port number, all behind one
 * mutex. Publish overwrites a port's slot and tells the observer; Entries and Find hand out
 * copies, skipping slots whose port number is still -1.
 */
#include "port_directory.h"

#include <cctype>

namespace {

// Equal lengths, then byte by byte with ASCII case folding through unsigned char, so "com3"
// matches "COM3".
bool SameLabel(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::vector<TPublishedPort> TPortDirectory::Entries() const {
  std::vector<TPublishedPort> published;
  std::lock_guard<std::mutex> lock(mutex);
  for (const TPublishedPort& entry : entries)
    if (entry.portNumber >= 0) published.push_back(entry);
  return published;
}

bool TPortDirectory::Find(const std::string& label, TPublishedPort& entry) const {
  std::lock_guard<std::mutex> lock(mutex);
  for (const TPublishedPort& candidate : entries) {
    if (candidate.portNumber >= 0 && SameLabel(candidate.label, label)) {
      entry = candidate;
      return true;
    }
  }
  return false;
}

void TPortDirectory::Publish(const TPublishedPort& entry) {
  if (entry.portNumber < 0) return;
  const auto index = static_cast<size_t>(entry.portNumber);
  // The state that leaves goes after the lock, in case this copy was its last.
  std::shared_ptr<TDeviceState> leaving;
  std::lock_guard<std::mutex> lock(mutex);
  // Growing to reach port 3 when only port 0 was published leaves slots 1 and 2 at their defaults
  // (port number -1), which the readers skip.
  if (entries.size() <= index) entries.resize(index + 1);
  leaving = std::move(entries[index].state);
  entries[index] = entry;
  if (observer) observer();
}

void TPortDirectory::SetObserver(std::function<void()> newObserver) {
  std::lock_guard<std::mutex> lock(mutex);
  observer = std::move(newObserver);
}
