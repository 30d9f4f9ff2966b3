// The controller's control socket: station programs and scripts ask for the
// ports and a stack switch's status, work its buttons and memories, and
// watch its changes, in JSON lines (see the README).
//
// One thread serves every connection with poll(): it never blocks on a
// client, and no client can keep the others out. A client that asks nothing
// for a while is closed (a watcher is not: it only reads), and when every
// place is taken the one idle longest makes room for a newcomer. A client
// that sends faster than it reads is held back; one that stops reading is
// dropped; one that has gone frees its place at once. It
// reaches the ports only through the port list's directory and the states'
// locking accessors, so neither the windows nor the workers ever wait for it.
// The states tell it of their changes, and the directory of ports enabled and
// disabled; it looks at the ports only then, and only while a client watches.
// A request that changes a port is handed to the controller's thread, which
// owns the ports; its answer comes back through the inbox, and so do the
// actions the log tells of, as watch events.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "control_socket.h"
#include "controller_thread.h"
#include "device_state_notifier.h"
#include "port_snapshot.h"
#include "service_commands.h"
#include "service_inbox.h"
#include "status_watch.h"

class TPomrikPortArray;
class TPortDirectory;
class TServiceClient;

// How long the service waits for a client.
struct TServiceLimits {
  // A client that sends no request for this long is closed; not a watcher.
  std::chrono::milliseconds idle{30000};
  // A client whose answers or events wait this long without a byte of them
  // taken off its socket has stopped reading, and is dropped.
  std::chrono::milliseconds stalled{10000};
};

class TControlService : private TDeviceStateListener {
 public:
  using Clock = std::chrono::steady_clock;
  // At least this many clients at once; one more is told so and closed.
  static constexpr size_t MAX_CLIENTS = 64;

  // The ports outlive the service. The service thread reads them only
  // through their directory, state notifier and action log.
  explicit TControlService(TPomrikPortArray& ports);
  ~TControlService();
  TControlService(const TControlService&) = delete;
  TControlService& operator=(const TControlService&) = delete;

  // Opens the socket at `path` in `folder` and starts serving; false with the
  // reason when it cannot (the program then runs on without the service).
  bool Start(const std::string& folder, const std::string& path, std::string& why);
  // The same at the place TControlSocketPath names.
  bool Start(std::string& why);
  // Start in two steps: the socket opens, and the connections made wait in
  // its backlog until the service serves them, once what they ask about is
  // there. Listen as Start does, without serving yet.
  bool Listen(const std::string& folder, const std::string& path, std::string& why);
  bool Listen(std::string& why);
  bool Serve(std::string& why);
  // Before Start: how long clients are waited for.
  void SetLimits(const TServiceLimits& newLimits) { limits = newLimits; }
  // Before Start: the thread that owns the ports, which carries out the
  // requests that change them. Without one they are refused.
  void SetControllerThread(TControllerThread* thread) { controllerThread = thread; }
  // Every client sees its connection close; the socket file goes.
  void Stop();

  bool IsRunning() const { return thread.joinable(); }
  bool IsListening() const { return listener.IsOpen(); }
  // The last Listen failed because another copy of the program serves the socket.
  bool IsTakenByAnother() const { return listener.IsTakenByAnother(); }
  // For measuring the thread's processor time; valid while IsRunning().
  std::thread::native_handle_type GetNativeHandle() { return thread.native_handle(); }
  const std::string& SocketPath() const { return socketPath; }
  // The path the last Listen tried, whether it succeeded or not.
  const std::string& AttemptedPath() const { return attemptedPath; }

  // Any thread, returns at once: something of the ports changed.
  void NoteChange();

 private:
  // A worker stored a change (on the worker's thread).
  void DeviceStateChanged(int portNumber, uint32_t changes, const TDeviceState& state) override;

  // A press's event that comes later; the last one also releases the answer.
  struct TPendingEvent {
    Clock::time_point due;
    Clock::time_point pressed;
    uint64_t clientId;
    TServiceCommands::TLaterEvent later;
    bool last;
    std::string answer;
    // The answer when the device goes before the press ends.
    std::string broken;
  };

  // What one pass of the loop carries out at most, over all clients, so that
  // a client with a short request waits for little: request bytes, requests
  // (the first request of a pass is always taken, whatever its size).
  struct TPassBudget {
    size_t bytes = 64 * 1024;
    int requests = 32;
    int taken = 0;
  };

  void Run();
  void Accept();
  // Closes the client idle longest to make room; false when none is idle.
  bool MakeRoom();
  // The clients with the least requested of lately first.
  void ServeAll();
  void Serve(TServiceClient& client, TPassBudget& budget);
  void Handle(TServiceClient& client, const std::string& line);
  // Hands a request that changes a port to the controller's thread.
  void ChangePort(TServiceClient& client, const TServiceRequest& request);
  // What the other threads left: answers and the actions' watch events.
  void TakeInbox();
  // The ports' changes since the last look: presses cut, watchers told.
  void FollowChanges();
  void PushDueEvents(Clock::time_point now);
  // The presses whose device has gone since they began: their clients are told.
  void EndBrokenPresses();
  // At the end: every press still held is let go now.
  void LetGoOfPresses(Clock::time_point now);
  // Answers a pending press's client, if it is still there.
  void EndPress(const TPendingEvent& event, const std::string& line);
  // Closes clients silent for too long, drops those that stopped reading.
  void Expire(Clock::time_point now);
  std::vector<TPortSnapshot> Snapshots() const;
  void TellWatchers();
  int PollTimeout(Clock::time_point now) const;
  size_t WatcherCount() const;
  TServiceClient* FindClient(uint64_t id);

  TPomrikPortArray& ports;
  TPortDirectory& directory;
  TDeviceStateNotifier& notifier;
  TControllerThread* controllerThread = nullptr;
  // Shared with the tasks handed to the controller's thread, which may run
  // after the service has gone.
  std::shared_ptr<TServiceInbox> inbox = std::make_shared<TServiceInbox>();
  TServiceLimits limits;
  TServiceCommands commands;
  TControlSocket listener;
  std::string socketPath;
  std::string attemptedPath;
  int wakeFd = -1;  // an eventfd: a stop or a change
  std::atomic<bool> stopRequested{false};
  // A change not looked at yet; set, it keeps further changes from waking the
  // thread again, which the thread does not need while no client watches and
  // no press is held.
  std::atomic<bool> changed{false};
  // The directory and the states tell this service of their changes.
  bool observing = false;
  std::thread thread;

  // The service thread's own.
  std::list<std::unique_ptr<TServiceClient>> clients;
  uint64_t nextClientId = 1;
  std::vector<TPendingEvent> pending;
  TStatusWatch watch;
  // Out of descriptors: new connections wait in the backlog until then.
  Clock::time_point acceptPausedUntil;
};
