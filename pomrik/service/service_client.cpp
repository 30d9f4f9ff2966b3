/*
 * Buffers one control-socket client's traffic on a non-blocking descriptor. Receive appends to the
 * input buffer, Send queues answer lines up to a cap, and Flush writes out as much as the socket
 * takes. IsFinished tells when the connection may be closed.
 */
#include "service_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

TServiceClient::~TServiceClient() {
  if (fd >= 0) close(fd);
}

bool TServiceClient::Receive() {
  // One read's worth per call, so that one busy client does not keep the
  // others waiting.
  char chunk[16 * 1024];
  // At most four reads per call, and none once the input holds more than one line's worth plus one
  // byte.
  for (int reads = 0; reads < 4 && WantsToRead(); ++reads) {
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      input.Append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {
      ended = true;
      return true;
    }
    if (errno == EINTR) continue;
    // An empty socket is normal and gives true; any other error gives false.
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
  return true;
}

void TServiceClient::Send(const std::string& line) {
  if (dropped) return;
  // A line that would push the unsent bytes past MAX_UNSENT_BYTES drops the client rather than
  // queueing part of the line, and every later Send is ignored.
  if (unsent.size() - sentOffset + line.size() > MAX_UNSENT_BYTES) {
    dropped = true;
    unsent.clear();
    sentOffset = 0;
    return;
  }
  unsent += line;
}

bool TServiceClient::Flush() {
  while (!dropped && sentOffset < unsent.size()) {
    // MSG_NOSIGNAL: a client gone away is an error here, not a SIGPIPE.
    const ssize_t n = send(fd, unsent.data() + sentOffset, unsent.size() - sentOffset, MSG_NOSIGNAL);
    if (n > 0) {
      sentOffset += static_cast<size_t>(n);
      lastActivity = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    dropped = true;
    return false;
  }
  if (sentOffset == unsent.size()) {
    unsent.clear();
    sentOffset = 0;
  } else if (sentOffset > MAX_UNSENT_BYTES / 2) {
    unsent.erase(0, sentOffset);
    sentOffset = 0;
  }
  return !dropped;
}

bool TServiceClient::WantsToRead() const {
  return !dropped && !ended && !closing && input.Buffered() <= MAX_LINE_BYTES + 1;
}

bool TServiceClient::IsFinished() const {
  if (dropped) return true;
  if (waiting || !unsent.empty()) return false;
  // A client whose peer has ended stays open while input remains, a deferred request waits or it
  // is watching.
  return closing || (ended && input.Buffered() == 0 && !hasDeferred && !watching);
}
