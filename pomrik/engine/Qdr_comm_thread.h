// The stack switch kind's worker: reads the configuration once the device is
// identified, then polls the live status and sends the operator's events.
//
// An event goes out as soon as it is pushed, or when the exchange under way
// is over, and each one is followed by a status poll, so that the device's
// answer to it is read at once: poll, event, poll, event ... while events
// wait, then the pause until the next poll is due. At rest a poll starts
// every POLL_PAUSE ms: the pause counts from the start of the poll, so the
// poll's own time on the line does not lower the rate.
//
// Each time the device answers anew is a connection of its own: the worker
// opens it in the state when its loop begins and closes it when the device
// stops answering (or the worker stops), and tells the device of no release
// whose press it got in another connection. A press the device got is let
// go before the worker stops.
#pragma once

#include "Qdr_device_state.h"
#include "buttons_on_device.h"
#include "comm_thread.h"

class TCommThread_Qdr : public TCommThread {
 public:
  // Time from the start of one status poll to the next while no event waits.
  static constexpr uint32_t POLL_PAUSE = 100;

  TCommThread_Qdr(TPomrikPort* port, TProtocol* protocol);
  // Stops the thread before this object's part of it goes.
  ~TCommThread_Qdr() override;

 protected:
  wxString BeforeConnectedLoop() override;
  wxString ConnectedLoop() override;

  TDeviceState_Qdr* const deviceState;

 private:
  // Sends the event, as the device may take it now; a failure text when the
  // device did not answer it.
  wxString Send(TEvent_Qdr event);
  // On the way out: ends the presses the device still holds, briefly, as a
  // stop must not wait long for a device that no longer answers.
  void LetGoOfButtons();

  TButtonsOnDevice buttons;
};
