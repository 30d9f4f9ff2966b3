// Test doubles for the controller's engine: a panel and a main window that
// only record what the ports ask of them, and a fixture with the controller's
// kinds and twelve ports driven by a test-run timer, which runs whenever a
// worker tells of a change, as the main window's does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "comm_thread.h"
#include "controller_kinds.h"
#include "ctrl_device.h"
#include "deadline.h"
#include "device_state.h"
#include "panel_host.h"
#include "pomrik_port.h"
#include "pomrik_port_array.h"
#include "remote_panel_view.h"
#include "state_change_waiter.h"
#include "windowless_panel_host.h"

namespace pomrik_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What happened to one panel; outlives the panel.
struct PanelRecord {
  int portNumber = -1;
  wxString kindLabel;
  int activations = 0;
  int deactivations = 0;
  int updates = 0;
  int loads = 0;
  int saves = 0;
  int destructions = 0;
  bool active = false;
  wxString message;
  // Set when the panel is destroyed: whether any worker of the list still ran.
  bool workerRanAtDestruction = false;
};

class FakePanel : public TRemotePanelView {
 public:
  FakePanel(TPomrikPort* port, std::shared_ptr<PanelRecord> record)
      : port(port), record(std::move(record)) {}

  void Activate() override {
    ++record->activations;
    record->active = true;
  }
  void Deactivate() override {
    ++record->deactivations;
    record->active = false;
  }
  void UpdateStatus() override { ++record->updates; }
  void SetMessage(const wxString& text) override { record->message = text; }
  void SetRemotePanelToolTip() override {}
  void LoadConfig() override { ++record->loads; }
  void SaveConfig() override { ++record->saves; }
  void LoadConfig(wxConfigBase*) override { ++record->loads; }
  void SaveConfig(wxConfigBase*) override { ++record->saves; }
  wxWindow* GetPanelWindow() override { return nullptr; }
  void DestroyPanel() override {
    ++record->destructions;
    const TPomrikPortArray* list = port->GetPortArray();
    for (size_t i = 0; list && i < list->GetCount(); ++i) {
      const TCommThread* worker = list->Item(i)->GetCommThread();
      if (worker && worker->IsRunning()) record->workerRanAtDestruction = true;
    }
    delete this;
  }

 private:
  TPomrikPort* port;
  std::shared_ptr<PanelRecord> record;
};

class FakeHost : public WindowlessPanelHost {
 public:
  void RemoveRemotePanels() override { ++removals; }
  void AddRemotePanels() override { ++additions; }

  int removals = 0;
  int additions = 0;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : ports(kinds) {
    CreateCtrlDevicesList(kinds);
    for (size_t k = 0; k < kinds.GetCount(); ++k) {
      kinds[k]->SetRemotePanelFactory([this](wxWindow*, TPomrikPort* port) -> TRemotePanelView* {
        auto record = std::make_shared<PanelRecord>();
        record->portNumber = port->GetPortNumber();
        record->kindLabel = port->GetCtrlDevice()->GetLabel();
        panels.push_back(record);
        return new FakePanel(port, record);
      });
    }
    for (int n = 0; n < TPomrikPortArray::PORT_COUNT; ++n) ports.Add(new TPomrikPort(n));
    ports.SetPanelHost(&host);
  }

  TPomrikPort& Port(int n) { return *ports[n]; }

  // The newest panel made for port `n`.
  std::shared_ptr<PanelRecord> PanelOf(int n) const {
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
      if ((*it)->portNumber == n) return *it;
    return nullptr;
  }
  int PanelsMadeFor(int n) const {
    int count = 0;
    for (const auto& record : panels) count += record->portNumber == n;
    return count;
  }

  // Runs the main window's timer until `done` or the time-out (stretched by
  // the test time scale): at once, then whenever a worker tells of a change.
  // A condition the notifier cannot tell of (a simulated device's frames) is
  // looked at again after CHECK_PERIOD at the latest.
  bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    return Until([&] {
      ports.OnTimer();
      return done();
    }, timeout);
  }
  // Waits on the state alone, with no timer running.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    return Until(done, timeout);
  }

  static constexpr auto CHECK_PERIOD = 50ms;

  // Declared before the ports: the ports' panels report here until the end.
  std::vector<std::shared_ptr<PanelRecord>> panels;
  FakeHost host;
  TCtrlDeviceArray kinds;
  TPomrikPortArray ports;

 private:
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + test_time::Scaled(timeout);
    for (;;) {
      const uint64_t seen = changes.Count();
      if (done()) return true;
      if (Clock::now() >= deadline) return false;
      changes.WaitBeyond(seen, std::min(deadline, Clock::now() + CHECK_PERIOD));
    }
  }

  // After the ports: it stops listening before they go.
  engine_wait::StateChangeCounter changes{ports};
};

}  // namespace pomrik_test
