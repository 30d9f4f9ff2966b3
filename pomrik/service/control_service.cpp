#include "control_service.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "Qdr_device_state.h"
#include "Qdr_panel_events.h"
#include "control_socket_path.h"
#include "peer_origin.h"
#include "pomrik_port_array.h"
#include "port_directory.h"
#include "port_requests.h"
#include "service_answer.h"
#include "service_answers.h"
#include "service_client.h"

namespace {

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

std::string LineTooLong() {
  return TServiceAnswer::Line(TServiceAnswer::Error(
      nullptr, "request line longer than " + std::to_string(TServiceClient::MAX_LINE_BYTES) +
                   " bytes; the connection closes"));
}

std::string Closing(const std::string& why) {
  return TServiceAnswer::Line(TServiceAnswer::Error(nullptr, why + "; the connection closes"));
}

long long Seconds(std::chrono::milliseconds time) { return (time.count() + 999) / 1000; }

}  // namespace

namespace {

// What a watch may tell of: the line, the connection, a status, the records
// read at connection, the worker's end. A new failure text alone is not.
constexpr uint32_t WATCHED_CHANGES = STATE_PORT_OPEN | STATE_CONNECTED | STATE_VERSION | STATE_CONFIGURATION |
                                     STATE_STATUS | STATE_WORKER_ENDED;

// The requests the controller's thread carries out.
bool ChangesAPort(TServiceCommand command) {
  switch (command) {
    case TServiceCommand::ASSIGN:
    case TServiceCommand::UNASSIGN:
    case TServiceCommand::ENABLE:
    case TServiceCommand::DISABLE:
      return true;
    default:
      return false;
  }
}

// The requests the action log tells of, with who asked.
bool IsAnAction(TServiceCommand command) {
  switch (command) {
    case TServiceCommand::PRESS:
    case TServiceCommand::RECALL:
    case TServiceCommand::STORE:
      return true;
    default:
      return ChangesAPort(command);
  }
}

}  // namespace

TControlService::TControlService(TPomrikPortArray& ports)
    : ports(ports),
      directory(ports.GetDirectory()),
      notifier(ports.GetStateNotifier()),
      commands(ports.GetDirectory(), &ports.GetActionLog()) {}

TControlService::~TControlService() { Stop(); }

bool TControlService::Start(std::string& why) { return Listen(why) && Serve(why); }

bool TControlService::Start(const std::string& folder, const std::string& path, std::string& why) {
  return Listen(folder, path, why) && Serve(why);
}

bool TControlService::Listen(std::string& why) {
  std::string folder, path;
  if (!TControlSocketPath::Resolve(folder, path, why)) return false;
  return Listen(folder, path, why);
}

bool TControlService::Listen(const std::string& folder, const std::string& path, std::string& why) {
  if (listener.IsOpen()) return true;
  attemptedPath = path;
  wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd < 0) {
    why = "cannot make an event descriptor";
    return false;
  }
  if (!listener.Open(folder, path, why)) {
    close(wakeFd);
    wakeFd = -1;
    return false;
  }
  socketPath = path;
  inbox->SetWakeFd(wakeFd);
  return true;
}

bool TControlService::Serve(std::string& why) {
  if (IsRunning()) return true;
  if (!listener.IsOpen()) {
    why = "the control socket is not open";
    return false;
  }
  stopRequested = false;
  directory.SetObserver([this] { NoteChange(); });
  notifier.Subscribe(this);
  // The actions of every thread, for the watchers; only the queue is touched.
  ports.GetActionLog().SetListener([box = inbox](const TPortAction& action) {
    std::string line = TServiceAnswers::ActionEvent(action);
    if (!line.empty()) box->Event(action.port, std::move(line));
  });
  observing = true;
  try {
    thread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    why = "cannot start the service's thread";
    Stop();
    return false;
  }
  return true;
}

void TControlService::Stop() {
  // No change is told any more once these return, so the descriptor may go.
  if (observing) {
    directory.SetObserver(nullptr);
    notifier.Unsubscribe(this);
    ports.GetActionLog().SetListener(nullptr);
  }
  observing = false;
  stopRequested = true;
  if (wakeFd >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
  }
  if (thread.joinable()) thread.join();
  listener.Close();
  socketPath.clear();
  inbox->SetWakeFd(-1);
  inbox->Take();  // answers to clients that are gone
  if (wakeFd >= 0) {
    close(wakeFd);
    wakeFd = -1;
  }
}

void TControlService::NoteChange() {
  // Woken once; the thread takes the flag before it looks at the ports.
  if (changed.exchange(true, std::memory_order_acq_rel)) return;
  const uint64_t one = 1;
  // A full counter wakes the thread as well; nothing to do about a failure.
  [[maybe_unused]] const ssize_t n = write(wakeFd, &one, sizeof one);
}

void TControlService::DeviceStateChanged(int, uint32_t changes, const TDeviceState&) {
  if (changes & WATCHED_CHANGES) NoteChange();
}

void TControlService::Run() {
  std::vector<pollfd> fds;
  std::vector<TServiceClient*> polled;
  while (!stopRequested.load(std::memory_order_acquire)) {
    Clock::time_point now = Clock::now();
    fds.clear();
    polled.clear();
    fds.push_back({wakeFd, POLLIN, 0});
    fds.push_back({now >= acceptPausedUntil ? listener.Fd() : -1, POLLIN, 0});
    for (const auto& client : clients) {
      short events = 0;
      if (client->WantsToRead()) events |= POLLIN;
      if (client->WantsToWrite()) events |= POLLOUT;
      // Also with nothing to ask for: a hang-up is reported all the same.
      fds.push_back({client->Fd(), events, 0});
      polled.push_back(client.get());
    }
    if (poll(fds.data(), fds.size(), PollTimeout(now)) < 0 && errno != EINTR) continue;
    if (stopRequested.load(std::memory_order_acquire)) break;

    if (fds[0].revents & POLLIN) {
      uint64_t count;
      [[maybe_unused]] const ssize_t n = read(wakeFd, &count, sizeof count);
    }
    for (size_t i = 0; i < polled.size(); ++i) {
      const short revents = fds[i + 2].revents;
      if ((revents & POLLIN) && !polled[i]->Receive()) polled[i]->dropped = true;
      // Closed both ways (a half-closed peer still reads): nothing reaches
      // it any more. What it sent up to now is still carried out below.
      if (revents & (POLLHUP | POLLERR)) polled[i]->gone = true;
    }

    now = Clock::now();
    PushDueEvents(now);
    TakeInbox();
    ServeAll();
    // After the requests, so that a first watch or press takes the flag at
    // once.
    FollowChanges();
    Expire(now);
    for (const auto& client : clients)
      if (client->WantsToWrite()) client->Flush();
    clients.remove_if([](const std::unique_ptr<TServiceClient>& client) { return client->IsFinished(); });
    // After the clients that left are gone, so that their places are free.
    if (fds[1].revents & POLLIN) Accept();
  }
  // Every connection closes; a press held is let go on its device.
  LetGoOfPresses(Clock::now());
  clients.clear();
}

void TControlService::Accept() {
  for (;;) {
    const int fd = accept4(listener.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors: the waiting connection would wake the loop at once again.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        acceptPausedUntil = Clock::now() + std::chrono::milliseconds(100);
      return;
    }
    if (clients.size() >= MAX_CLIENTS && !MakeRoom()) {
      const std::string refusal = TServiceAnswer::Line(TServiceAnswer::Error(nullptr, "too many clients"));
      [[maybe_unused]] const ssize_t n = send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      close(fd);
      // One at a time while full: the next pass may find clients that left.
      return;
    }
    clients.push_back(std::make_unique<TServiceClient>(fd, nextClientId++, Clock::now()));
    clients.back()->origin = PeerOrigin(fd);
  }
}

bool TControlService::MakeRoom() {
  auto oldest = clients.end();
  for (auto it = clients.begin(); it != clients.end(); ++it)
    if ((*it)->IsIdle() && (oldest == clients.end() || (*it)->lastActivity < (*oldest)->lastActivity)) oldest = it;
  if (oldest == clients.end()) return false;
  (*oldest)->Send(Closing("every place is taken and this client asks nothing"));
  (*oldest)->Flush();
  clients.erase(oldest);
  return true;
}

void TControlService::Expire(Clock::time_point now) {
  for (const auto& client : clients) {
    if (client->dropped) continue;
    const auto quiet = now - client->lastActivity;
    if (client->Unsent() > 0) {
      if (quiet >= limits.stalled) client->dropped = true;
    } else if (client->IsIdle() && quiet >= limits.idle) {
      client->Send(Closing("no request for " + std::to_string(Seconds(limits.idle)) + " s"));
      client->closing = true;
    }
  }
}

void TControlService::ServeAll() {
  std::vector<TServiceClient*> order;
  for (const auto& client : clients) order.push_back(client.get());
  std::stable_sort(order.begin(), order.end(),
                   [](const TServiceClient* a, const TServiceClient* b) { return a->recentBytes < b->recentBytes; });
  TPassBudget budget;
  for (TServiceClient* client : order) Serve(*client, budget);
  for (const auto& client : clients) {
    client->recentBytes -= client->recentBytes / 8;
    // Its place is free at once; a press it began still ends on the device.
    if (client->gone) client->dropped = true;
  }
}

void TControlService::Serve(TServiceClient& client, TPassBudget& budget) {
  client.heldBack = false;
  while (!client.dropped && !client.waiting && !client.closing) {
    // Back-pressure: the next request waits until its answer has room; and
    // for the next pass once this one has done its share.
    if (!client.MayTakeRequest() || budget.requests == 0) {
      client.heldBack = true;
      return;
    }
    std::string line;
    if (client.hasDeferred) {
      line.swap(client.deferred);
      client.hasDeferred = false;
    } else {
      switch (client.input.Next(line)) {
        case TLineBuffer::LINE:
          break;
        case TLineBuffer::TOO_LONG:
          client.Send(LineTooLong());
          client.closing = true;
          return;
        case TLineBuffer::NO_LINE:
          if (!client.ended || client.input.Buffered() == 0) return;
          // The last request may end without a line feed.
          if (!client.input.TakeRest(line)) {
            client.Send(LineTooLong());
            client.closing = true;
            return;
          }
          break;
      }
    }
    const size_t size = line.size() + 1;
    if (budget.taken > 0 && size > budget.bytes) {
      client.deferred.swap(line);
      client.hasDeferred = true;
      client.heldBack = true;
      return;
    }
    budget.bytes -= std::min(size, budget.bytes);
    --budget.requests;
    ++budget.taken;
    client.recentBytes += size;
    if (!IsBlank(line)) Handle(client, line);
  }
}

void TControlService::Handle(TServiceClient& client, const std::string& line) {
  client.lastActivity = Clock::now();
  TServiceRequest request;
  std::string error;
  if (!TServiceRequest::Parse(line, request, error)) {
    client.Send(TServiceAnswer::Line(TServiceAnswer::Error(&request, error)));
    return;
  }
  if (IsAnAction(request.command) && !client.originNamed) {
    NamePeer(client.origin);
    client.originNamed = true;
  }
  if (ChangesAPort(request.command)) {
    ChangePort(client, request);
    return;
  }
  TServiceCommands::TOutcome outcome = commands.Execute(request, client.origin);
  if (outcome.watch) {
    // The first watcher's starting point: what the ports are now.
    if (WatcherCount() == 0) watch.Reset(Snapshots());
    client.watching = true;
    client.watchPort = outcome.watchPort;
  }
  if (outcome.later.empty()) {
    client.Send(outcome.answer);
    return;
  }
  client.waiting = true;
  const Clock::time_point pressed = Clock::now();
  const std::string broken =
      TServiceAnswer::Line(TServiceAnswer::Error(&request, TServiceCommands::HoldBroken(outcome.later.front().port)));
  for (size_t i = 0; i < outcome.later.size(); ++i) {
    const bool last = i + 1 == outcome.later.size();
    pending.push_back({pressed + std::chrono::milliseconds(outcome.later[i].afterMs), pressed, client.Id(),
                       outcome.later[i], last, last ? outcome.answer : std::string(), broken});
  }
}

void TControlService::ChangePort(TServiceClient& client, const TServiceRequest& request) {
  TPublishedPort published;
  if (!directory.Find(request.port, published)) {
    client.Send(TServiceAnswer::Line(TServiceAnswer::Error(&request, TServiceAnswers::Refusal(request.command, nullptr))));
    return;
  }
  if (controllerThread == nullptr) {
    client.Send(TServiceAnswer::Line(TServiceAnswer::Error(&request, "this controller does not change its ports")));
    return;
  }
  // Its next requests wait for the answer, as they wait for a press's.
  client.waiting = true;
  controllerThread->Post([box = std::weak_ptr<TServiceInbox>(inbox), list = &ports, id = client.Id(),
                          number = published.portNumber, request, origin = client.origin] {
    // The service went while the task waited: nobody waits for the answer.
    const std::shared_ptr<TServiceInbox> target = box.lock();
    if (target) target->Answer(id, TPortRequests::Carry(*list, number, request, origin));
  });
}

void TControlService::FollowChanges() {
  // Without a watcher or a held press the flag stays set: changes then wake nobody.
  if ((WatcherCount() > 0 || !pending.empty()) && changed.exchange(false, std::memory_order_acq_rel)) {
    EndBrokenPresses();
    TellWatchers();
  }
}

void TControlService::TakeInbox() {
  TServiceInbox::TContent content = inbox->Take();
  // An action changes the ports before it is logged: what the ports show
  // since (a port disabled is disconnected) is told before the action.
  if (!content.events.empty()) FollowChanges();
  for (const TServiceInbox::TEvent& event : content.events)
    for (const auto& client : clients)
      if (client->watching && (client->watchPort.empty() || client->watchPort == event.port)) client->Send(event.line);
  const Clock::time_point now = Clock::now();
  for (TServiceInbox::TAnswer& answer : content.answers) {
    if (TServiceClient* client = FindClient(answer.clientId)) {
      client->Send(answer.line);
      client->waiting = false;
      client->lastActivity = now;
    }
  }
}

void TControlService::PushDueEvents(Clock::time_point now) {
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    // Also when the client has gone: a press once begun is always ended, but
    // only on the device that got it, in the same connection.
    const TServiceCommands::TLaterEvent& later = it->later;
    uint32_t connection = later.connection;
    const bool pushed = later.state->PushConnectedEvents({later.event}, connection) ==
                        TDeviceState_Qdr::TPush::QUEUED;
    if (!pushed)
      EndPress(*it, it->broken);
    else if (it->last)
      EndPress(*it, it->answer);
    it = pending.erase(it);
  }
}

void TControlService::EndBrokenPresses() {
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->later.state->GetConnection() == it->later.connection) {
      ++it;
      continue;
    }
    EndPress(*it, it->broken);
    // Its client's other events of the same press go too.
    const uint64_t clientId = it->clientId;
    it = pending.erase(it);
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [clientId](const TPendingEvent& other) { return other.clientId == clientId; }),
                  pending.end());
    it = pending.begin();
  }
}

void TControlService::LetGoOfPresses(Clock::time_point now) {
  for (const TPendingEvent& event : pending) {
    if (!event.last) continue;
    // What the panel reports when a button is let go this early.
    const auto heldMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - event.pressed).count();
    const auto events = TQdrPanelEvents::Press(event.later.button, static_cast<uint32_t>(std::max<long long>(heldMs, 0)));
    if (events.size() < 2) continue;
    uint32_t connection = event.later.connection;
    event.later.state->PushConnectedEvents({events.back().event}, connection);
  }
  pending.clear();
}

void TControlService::EndPress(const TPendingEvent& event, const std::string& line) {
  if (TServiceClient* client = FindClient(event.clientId)) {
    client->Send(line);
    client->waiting = false;
    client->lastActivity = Clock::now();
  }
}

std::vector<TPortSnapshot> TControlService::Snapshots() const {
  std::vector<TPortSnapshot> snapshots;
  for (const TPublishedPort& port : directory.Entries()) snapshots.push_back(TPortSnapshot::Of(port));
  return snapshots;
}

void TControlService::TellWatchers() {
  if (WatcherCount() == 0) return;
  for (const TStatusWatch::TEventLine& event : watch.Changes(Snapshots()))
    for (const auto& client : clients)
      if (client->watching && (client->watchPort.empty() || client->watchPort == event.port))
        client->Send(event.line);
}

int TControlService::PollTimeout(Clock::time_point now) const {
  Clock::time_point until = Clock::time_point::max();
  for (const TPendingEvent& event : pending) until = std::min(until, event.due);
  if (now < acceptPausedUntil) until = std::min(until, acceptPausedUntil);
  for (const auto& client : clients) {
    // Requests held back whose answers have gone out meanwhile: at once.
    if (client->heldBack && client->MayTakeRequest()) return 0;
    if (client->Unsent() > 0)
      until = std::min(until, client->lastActivity + limits.stalled);
    else if (client->IsIdle())
      until = std::min(until, client->lastActivity + limits.idle);
  }
  if (until == Clock::time_point::max()) return -1;
  if (until <= now) return 0;
  // Rounded up, so that the loop does not wake just before the time.
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now) + std::chrono::milliseconds(1);
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 60000));
}

size_t TControlService::WatcherCount() const {
  return static_cast<size_t>(std::count_if(clients.begin(), clients.end(),
                                           [](const std::unique_ptr<TServiceClient>& c) { return c->watching; }));
}

TServiceClient* TControlService::FindClient(uint64_t id) {
  for (const auto& client : clients)
    if (client->Id() == id) return client.get();
  return nullptr;
}
