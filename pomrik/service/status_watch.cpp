/*
 * Keeps, per port number, what the watchers were last told, and turns each newer snapshot's
 * differences into event lines.
 */
#include "status_watch.h"

#include "service_answers.h"

TStatusWatch::TSeen TStatusWatch::SeenOf(const TPortSnapshot& port) {
  TSeen now;
  now.connected = port.IsConnected();
  // A disconnected port holds no status, so after a reconnection its first status is told even if
  // unchanged.
  now.hasStatus = now.connected && port.hasStatus;
  if (now.hasStatus) now.status = port.status;
  return now;
}

void TStatusWatch::Reset(const std::vector<TPortSnapshot>& ports) {
  seen.clear();
  for (const TPortSnapshot& port : ports) seen[port.portNumber] = SeenOf(port);
}

std::vector<TStatusWatch::TEventLine> TStatusWatch::Changes(const std::vector<TPortSnapshot>& ports) {
  std::vector<TEventLine> lines;
  for (const TPortSnapshot& port : ports) {
    const TSeen now = SeenOf(port);
    // A new port number starts disconnected and without status, so a connected one then gets both
    // events.
    TSeen& before = seen[port.portNumber];
    if (now.connected != before.connected) lines.push_back({port.label, TServiceAnswers::ConnectionEvent(port)});
    if (now.hasStatus && (!before.hasStatus || now.status != before.status))
      lines.push_back({port.label, TServiceAnswers::StatusEvent(port)});
    before = now;
  }
  return lines;
}
