// One connection to the control socket: the request bytes not yet taken as
// lines, the answer and event bytes not yet sent, and what the connection
// is waiting for. Its descriptor is non-blocking; nothing here ever waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "action_origin.h"
#include "line_buffer.h"

class TServiceClient {
 public:
  using Clock = std::chrono::steady_clock;
  // The longest request line, without its line feed.
  static constexpr size_t MAX_LINE_BYTES = 64 * 1024;
  // Requests are taken while fewer answer bytes than this wait to be sent:
  // a client that sends faster than it reads is held back, not dropped.
  static constexpr size_t ANSWER_BACKLOG = 64 * 1024;
  // Answers and events waiting to be sent beyond this: the client does not
  // read them, and is dropped rather than let the memory grow.
  static constexpr size_t MAX_UNSENT_BYTES = 256 * 1024;

  TServiceClient(int fd, uint64_t id, Clock::time_point now) : lastActivity(now), fd(fd), id(id) {}
  ~TServiceClient();
  TServiceClient(const TServiceClient&) = delete;
  TServiceClient& operator=(const TServiceClient&) = delete;

  int Fd() const { return fd; }
  uint64_t Id() const { return id; }

  // Reads what has arrived; notes the end of the client's requests. False
  // when the connection failed.
  bool Receive();
  // Queues a line; a client that lets too much pile up is marked dropped.
  void Send(const std::string& line);
  // Sends what the socket takes now. False when the connection failed.
  bool Flush();

  // More requests may be read: not ended, not too much buffered.
  bool WantsToRead() const;
  bool WantsToWrite() const { return !dropped && !unsent.empty(); }
  // The next request may be taken: nothing it waits for, and room for its answer.
  bool MayTakeRequest() const { return !dropped && !waiting && !closing && Unsent() < ANSWER_BACKLOG; }
  size_t Unsent() const { return unsent.size() - sentOffset; }
  // Between requests: nothing asked and not answered yet, no watch. Such a
  // client may be closed to make room, or when it stays so too long.
  bool IsIdle() const { return !dropped && !watching && !waiting && !closing && !hasDeferred && Unsent() == 0; }
  // Nothing more to do: dropped, or every request answered and sent. A
  // watcher that has sent its last request still reads the events.
  bool IsFinished() const;

  TLineBuffer input{MAX_LINE_BYTES};
  // The client has sent its last request (end of stream).
  bool ended = false;
  // No more requests are taken: after a line too long, its error goes out
  // and the connection closes.
  bool closing = false;
  // Gone or not reading: nothing more is sent.
  bool dropped = false;
  // The peer has closed its end both ways.
  bool gone = false;
  // An answer waits for a press to end; the following requests wait with it.
  bool waiting = false;
  // Receives the watch events (of `watchPort` only, unless it is empty).
  bool watching = false;
  std::string watchPort;
  // Requests wait in `input` (or `deferred`) for room in the answers'
  // queue or for their turn.
  bool heldBack = false;
  // A request line taken from `input` and left for a later pass.
  bool hasDeferred = false;
  std::string deferred;
  // The request bytes carried out lately, fading pass by pass: a client that
  // asks much waits behind one that asks little.
  size_t recentBytes = 0;
  // The client's last sign of life: connected, a request taken, a press
  // ended, answer bytes taken off the socket.
  Clock::time_point lastActivity;
  // Who the client is, for the action log (its peer's credentials); the
  // names are added before its first action.
  TActionOrigin origin;
  bool originNamed = false;

 private:
  const int fd;
  const uint64_t id;
  std::string unsent;
  size_t sentOffset = 0;
};
