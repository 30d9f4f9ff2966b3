// The thread that owns the ports (the window's, or the loop of the program
// without a display): only it may enable, disable or rebuild a port. Other
// threads (the control socket's) hand it what they want done.
#pragma once

#include <functional>

class TControllerThread {
 public:
  // Any thread: `task` runs on the controller's thread soon, after the tasks
  // posted before it. A task posted while the controller ends may not run.
  virtual void Post(std::function<void()> task) = 0;

 protected:
  ~TControllerThread() = default;
};
