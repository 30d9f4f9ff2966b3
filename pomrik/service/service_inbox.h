// What other threads hand the control socket's service to send: the answers
// to requests carried out on the controller's thread, and the watch events of
// the actions the log tells of. Any thread puts in and wakes the service;
// the service's thread takes all at once, in the order they came.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class TServiceInbox {
 public:
  struct TAnswer {
    uint64_t clientId;
    std::string line;
  };
  struct TEvent {
    std::string port;  // the label of the port it concerns
    std::string line;
  };
  struct TContent {
    std::vector<TEvent> events;
    std::vector<TAnswer> answers;
    bool Empty() const { return events.empty() && answers.empty(); }
  };

  // The service's eventfd, written to wake it; -1 while it does not listen.
  void SetWakeFd(int fd);
  void Answer(uint64_t clientId, std::string line);
  void Event(std::string port, std::string line);
  TContent Take();

 private:
  void Wake();

  std::mutex mutex;
  int wakeFd = -1;
  TContent content;
};
