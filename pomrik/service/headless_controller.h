// The controller without a display ("pomrik --headless"), for a station
// computer reached over SSH or run as a user service: the workers of the
// ports enabled in the settings and the control socket, with the main
// window's timer turned into a loop. It reads and writes the same settings as
// the windowed program, leaving the window's and the panels' options as they
// are. The loop is the controller's thread: the socket's requests that change
// a port are carried out there.
#pragma once

#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "control_service.h"
#include "controller_thread.h"
#include "ctrl_device.h"
#include "pomrik_port_array.h"

class TRunningMarker;

class THeadlessController : public TControllerThread {
 public:
  // The main window's timer period: how often the ports follow their workers.
  static constexpr int TICK_MS = 55;
  // How long the program waits at its end for the workers to close their lines.
  static constexpr std::chrono::milliseconds END_PATIENCE{700};

  THeadlessController();
  // Finishes first, when Start was called and Finish not.
  ~THeadlessController();
  THeadlessController(const THeadlessController&) = delete;
  THeadlessController& operator=(const THeadlessController&) = delete;

  // Opens the control socket, marks the program as running, loads the
  // settings and starts the enabled ports' workers. When the socket cannot be
  // opened (another copy serves it, its folder is unsafe, XDG_RUNTIME_DIR is
  // unset) nothing starts and the settings are left alone: false, with `why`.
  bool Start(std::string& why);
  // One tick of the timer: the tasks handed in are carried out, then every
  // enabled port follows its worker.
  void Tick();
  // Saves the settings, closes the socket (its clients see the connection
  // close) and stops every worker, each closing its line. A worker in the
  // middle of an exchange with a silent device finishes it first, which may
  // take a few seconds: with a `patience`, Finish returns false when a worker
  // has not ended by then, leaving the ports as they are; the settings are
  // saved and the socket is gone, so the program may end at once.
  bool Finish(std::chrono::milliseconds patience = std::chrono::milliseconds::max());

  // TControllerThread: any thread; the task runs at the next tick, which
  // comes at once.
  void Post(std::function<void()> task) override;
  // Becomes readable when a task waits (an eventfd), for the loop's poll.
  int TaskFd() const { return taskFd; }

  TPomrikPortArray& GetPorts() { return ports; }
  TControlService& GetService() { return service; }

  // The program: runs until SIGTERM, SIGINT or SIGHUP, then ends cleanly.
  // Under systemd it tells the manager when it is ready and when it stops.
  // Returns the exit status.
  static int Main(int argc, char** argv);

 private:
  // Ticks until an end signal, then finishes; the exit status.
  static int Serve(THeadlessController& controller, const sigset_t& endSignals);
  void RunTasks();

  std::unique_ptr<TRunningMarker> runningMarker;
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports{kinds};
  // After the ports, whose directory it reads: it goes first.
  TControlService service{ports};
  bool started = false;
  std::mutex taskMutex;
  std::vector<std::function<void()>> tasks;
  int taskFd = -1;
};
