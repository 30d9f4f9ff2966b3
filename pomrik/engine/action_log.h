// The controller's log of what happens on its ports: one line per action on
// the standard error, which the journal keeps when the controller runs as a
// service, so that at an unattended station one can tell later who changed
// what. Outside the journal each line starts with the local time. The
// control socket's service listens too and tells its watchers.
//
// Any thread may write; the lines of several threads never mix.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "port_action.h"

class TActionLog {
 public:
  using TListener = std::function<void(const TPortAction&)>;
  using TSink = std::function<void(const std::string&)>;

  // Any thread: writes the action's line, then tells the listener.
  void Write(const TPortAction& action);
  // Called on the writing thread with the log's lock held: it must return at
  // once and must not write to the log. When this returns, the listener set
  // before is not being called any more. An empty function tells nobody.
  void SetListener(TListener newListener);
  // The lines (without the program's name and the time) go to `sink`
  // instead of the standard error; an empty function restores it.
  void SetSink(TSink newSink);

  // The line as it goes to the standard error: "pomrik: " and the text,
  // after the local time unless the standard error is the journal's.
  static std::string StandardErrorLine(const std::string& text);

 private:
  std::mutex mutex;
  TListener listener;
  TSink sink;
};
