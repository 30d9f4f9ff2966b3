/*
 * Turns one parsed request into an outcome: listings and status come from snapshots of the
 * directory's ports, a watch is a flag for the caller, and press, recall and store become panel
 * events pushed into the port's device state. Refusals, from TServiceAnswers or the state's queue,
 * come back as error lines; a held press returns its release in `later`.
 */
#include "service_commands.h"

#include "Qdr_device_state.h"
#include "Qdr_panel_events.h"
#include "action_log.h"
#include "port_assignment.h"
#include "port_directory.h"
#include "port_snapshot.h"
#include "service_answers.h"

TServiceCommands::TOutcome TServiceCommands::Execute(const TServiceRequest& request,
                                                     const TActionOrigin& origin) const {
  TOutcome outcome;
  if (request.command == TServiceCommand::DEVICES) {
    outcome.answer = Devices(request);
    return outcome;
  }
  if (request.command == TServiceCommand::PORTS) {
    std::vector<TPortSnapshot> ports;
    for (const TPublishedPort& port : directory.Entries()) ports.push_back(TPortSnapshot::Of(port));
    outcome.answer = TServiceAnswers::Ports(request, ports);
    return outcome;
  }
  // A watch with no port names every port, so it is granted before any lookup and cannot be
  // refused.
  if (request.command == TServiceCommand::WATCH && request.port.empty()) {
    outcome.watch = true;
    outcome.answer = TServiceAnswer::Line(TServiceAnswer::Ok(request));
    return outcome;
  }

  // An unknown port gets an empty snapshot, and Refusal learns of it from the null pointer.
  TPublishedPort published;
  const bool known = directory.Find(request.port, published);
  const TPortSnapshot port = known ? TPortSnapshot::Of(published) : TPortSnapshot();
  const std::string refusal = TServiceAnswers::Refusal(request.command, known ? &port : nullptr);
  if (!refusal.empty()) {
    outcome.answer = TServiceAnswer::Line(TServiceAnswer::Error(&request, refusal));
    return outcome;
  }

  const auto state = std::dynamic_pointer_cast<TDeviceState_Qdr>(published.state);
  // Not queued for later, unlike the panel's: the request was refused above
  // unless the device is connected, and the queue takes the events only into
  // the connection open now.
  std::vector<TEvent_Qdr> events;
  uint8_t button = 0;
  switch (request.command) {
    case TServiceCommand::WATCH:
      outcome.watch = true;
      outcome.watchPort = port.label;
      break;
    case TServiceCommand::STATUS:
      outcome.answer = TServiceAnswers::Status(request, port);
      return outcome;
    case TServiceCommand::PRESS: {
      // A negative hold counts as none: -5 gives a hold of 0.
      const uint32_t hold = request.holdMs < 0 ? 0 : static_cast<uint32_t>(request.holdMs);
      button = request.button;
      // Events due now go out together below; later ones wait in `later` with their connection
      // still 0.
      for (const TQdrPanelEvents::TTimedEvent& timed : TQdrPanelEvents::Press(button, hold)) {
        if (timed.afterMs == 0)
          events.push_back(timed.event);
        else
          outcome.later.push_back({timed.afterMs, timed.event, state, 0, button, port.label});
      }
      break;
    }
    case TServiceCommand::RECALL:
      // The event takes the memory number less one: memory 3 goes out as 2.
      events.push_back(TQdrPanelEvents::Recall(static_cast<uint8_t>(request.memory - 1)));
      break;
    case TServiceCommand::STORE:
      events.push_back(TQdrPanelEvents::Store(static_cast<uint8_t>(request.memory - 1)));
      break;
    case TServiceCommand::PORTS:
    case TServiceCommand::DEVICES:
    case TServiceCommand::ASSIGN:
    case TServiceCommand::UNASSIGN:
    case TServiceCommand::ENABLE:
    case TServiceCommand::DISABLE:
      break;
  }
  if (!events.empty()) {
    uint32_t connection = 0;
    const TDeviceState_Qdr::TPush pushed = state->PushConnectedEvents(events, connection);
    if (pushed != TDeviceState_Qdr::TPush::QUEUED) {
      // A refused push drops the later events too, so no release follows a press that never
      // reached the device.
      outcome.later.clear();
      outcome.answer = TServiceAnswer::Line(TServiceAnswer::Error(&request, PushRefusal(pushed, port.label)));
      return outcome;
    }
    for (TLaterEvent& later : outcome.later) later.connection = connection;
    // Logged only after the queue took the events, so a refused request leaves no entry.
    Log(request, port.label, origin);
  }
  outcome.answer = TServiceAnswer::Line(TServiceAnswer::Ok(request));
  return outcome;
}

void TServiceCommands::Log(const TServiceRequest& request, const std::string& port,
                           const TActionOrigin& origin) const {
  // Only press, recall and store make an entry; any other command returns before writing, as does
  // a null log.
  if (log == nullptr) return;
  TPortAction action;
  action.port = port;
  action.origin = origin;
  switch (request.command) {
    case TServiceCommand::PRESS:
      action.kind = TActionKind::PRESSED;
      action.button = TServiceRequest::ButtonName(request.button);
      action.holdMs = request.holdMs;
      break;
    case TServiceCommand::RECALL:
    case TServiceCommand::STORE:
      action.kind = request.command == TServiceCommand::RECALL ? TActionKind::RECALLED : TActionKind::STORED;
      action.memory = request.memory;
      break;
    default:
      return;
  }
  log->Write(action);
}

std::string TServiceCommands::Devices(const TServiceRequest& request) const {
  const TSerialDeviceLister lister;
  std::vector<TServiceAnswers::TPortTarget> targets;
  // One target per published port, in the directory's order, alongside the full device list.
  for (const TPublishedPort& port : directory.Entries()) {
    // The assignment is read by the port number plus one: port number 0 reads assignment 1.
    const TPortAssignment assignment(port.portNumber + 1);
    targets.push_back({port.label, assignment.Read(),
                       TSerialDeviceLister::ShownText(assignment.LeadsTo(lister)).utf8_string()});
  }
  return TServiceAnswers::Devices(request, lister.List(), targets);
}

std::string TServiceCommands::PushRefusal(TDeviceState_Qdr::TPush result, const std::string& port) {
  // Only a full queue reads as busy; any other result than QUEUED is reported as the port not
  // being connected.
  if (result == TDeviceState_Qdr::TPush::FULL)
    return "busy: the events waiting for " + port + " fill its queue; try again later";
  return port + " is not connected";
}

std::string TServiceCommands::HoldBroken(const std::string& port) {
  return port + " was disconnected during the press";
}
