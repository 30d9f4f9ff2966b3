#include "service_commands.h"

#include "Qdr_device_state.h"
#include "Qdr_panel_events.h"
#include "port_directory.h"
#include "port_snapshot.h"
#include "service_answers.h"

uint8_t TServiceCommands::ButtonBit(TServiceButton button) {
  switch (button) {
    case TServiceButton::ANT1: return BUTTON_ANTENNA_1;
    case TServiceButton::ANT2: return BUTTON_ANTENNA_2;
    case TServiceButton::ANT3: return BUTTON_ANTENNA_3;
    case TServiceButton::ANT4: return BUTTON_ANTENNA_4;
    case TServiceButton::TR: return BUTTON_TR;
    case TServiceButton::BOP: return BUTTON_BOP;
    case TServiceButton::AUX: return BUTTON_AUX;
  }
  return 0;
}

TServiceCommands::TOutcome TServiceCommands::Execute(const TServiceRequest& request) const {
  TOutcome outcome;
  if (request.command == TServiceCommand::PORTS) {
    std::vector<TPortSnapshot> ports;
    for (const TPublishedPort& port : directory.Entries()) ports.push_back(TPortSnapshot::Of(port));
    outcome.answer = TServiceAnswers::Ports(request, ports);
    return outcome;
  }
  if (request.command == TServiceCommand::WATCH && request.port.empty()) {
    outcome.watch = true;
    outcome.answer = TServiceAnswer::Line(TServiceAnswer::Ok(request));
    return outcome;
  }

  TPublishedPort published;
  const bool known = directory.Find(request.port, published);
  const TPortSnapshot port = known ? TPortSnapshot::Of(published) : TPortSnapshot();
  const std::string refusal = TServiceAnswers::Refusal(request.command, known ? &port : nullptr);
  if (!refusal.empty()) {
    outcome.answer = TServiceAnswer::Line(TServiceAnswer::Error(&request, refusal));
    return outcome;
  }

  const auto state = std::dynamic_pointer_cast<TDeviceState_Qdr>(published.state);
  switch (request.command) {
    case TServiceCommand::WATCH:
      outcome.watch = true;
      outcome.watchPort = port.label;
      break;
    case TServiceCommand::STATUS:
      outcome.answer = TServiceAnswers::Status(request, port);
      return outcome;
    case TServiceCommand::PRESS: {
      // Not queued for later, unlike the panel's: the press was refused above
      // unless the device is connected.
      const uint32_t hold = request.holdMs < 0 ? 0 : static_cast<uint32_t>(request.holdMs);
      for (const TQdrPanelEvents::TTimedEvent& timed : TQdrPanelEvents::Press(ButtonBit(request.button), hold)) {
        if (timed.afterMs == 0)
          state->PushEvent(timed.event);
        else
          outcome.later.push_back({timed.afterMs, timed.event, state});
      }
      break;
    }
    case TServiceCommand::RECALL:
      state->PushEvent(TQdrPanelEvents::Recall(static_cast<uint8_t>(request.memory - 1)));
      break;
    case TServiceCommand::STORE:
      state->PushEvent(TQdrPanelEvents::Store(static_cast<uint8_t>(request.memory - 1)));
      break;
    case TServiceCommand::PORTS:
      break;
  }
  outcome.answer = TServiceAnswer::Line(TServiceAnswer::Ok(request));
  return outcome;
}
