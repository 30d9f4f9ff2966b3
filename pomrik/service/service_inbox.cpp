/*
 * Buffers answer and event lines from any thread under one mutex, waking the service's eventfd on
 * each; Take hands all over at once.
 */
#include "service_inbox.h"

#include <unistd.h>

#include <utility>

void TServiceInbox::SetWakeFd(int fd) {
  std::lock_guard<std::mutex> lock(mutex);
  wakeFd = fd;
}

void TServiceInbox::Answer(uint64_t clientId, std::string line) {
  std::lock_guard<std::mutex> lock(mutex);
  content.answers.push_back({clientId, std::move(line)});
  Wake();
}

void TServiceInbox::Event(std::string port, std::string line) {
  std::lock_guard<std::mutex> lock(mutex);
  content.events.push_back({std::move(port), std::move(line)});
  Wake();
}

TServiceInbox::TContent TServiceInbox::Take() {
  std::lock_guard<std::mutex> lock(mutex);
  TContent taken;
  // The swap under the lock leaves the inbox empty for the next additions.
  std::swap(taken, content);
  return taken;
}

void TServiceInbox::Wake() {
  if (wakeFd < 0) return;
  const uint64_t one = 1;
  // A full counter wakes the service as well.
  [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
}
