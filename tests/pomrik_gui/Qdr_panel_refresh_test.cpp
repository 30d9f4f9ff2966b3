// The stack switch panel refreshes its status line and lights only when what
// they are made from changes; these tests hold it to every such change that
// can come without a new status: a configuration or a version read anew on a
// reconnection, and the panel's own option. And it follows its device as the
// worker tells of changes, without waiting for the main window's timer.
#include "Qdr_device_state.h"
#include "Qdr_remote_panel.h"
#include "gui_test_support.h"
#include "panel_controls.h"
#include "pomrik_ids.h"

namespace {

constexpr uint16_t SERIAL = 0x0B02;

class StackSwitchPanelRefreshTest : public ControllerTest {
 protected:
  // COM3 with a stack selector showing `status`, its panel live.
  void StartWithLivePanel(const SimStackStatus& status) {
    device = &AddStackSwitch(3, SERIAL, [](TConfiguration_Qdr& cfg) { cfg.SetStackType(ORVEL_STACK_SELECTOR); });
    device->SetStatus(status);
    StartController();
    AddPanelFromMenu(3);
    ASSERT_TRUE(WaitUntilActive(3));
    panel = PanelOf<TRemotePanel_Qdr>(3);
    ASSERT_NE(panel, nullptr);
    state = dynamic_cast<TDeviceState_Qdr*>(Port(3)->GetDeviceState());
    ASSERT_NE(state, nullptr);
  }

  // A live panel showing antenna 2 with antenna 1 on the AUX output, light 3 green.
  void StartShowingAntenna2WithAux1() {
    SimStackStatus status;
    status.aux = 0x01;
    status.rx = 0x02;
    status.led_shadow = 0x01;
    StartWithLivePanel(status);
    ASSERT_TRUE(WaitForLine("AUX(1)    RX: 2")) << Line();
  }

  bool WaitForLine(const wxString& expected) {
    return WaitFor([&] { return panel->GetStatusTextCtrl()->GetValue() == expected; });
  }
  wxString Line() const { return panel->GetStatusTextCtrl()->GetValue(); }

  SimulatedStackSwitch* device = nullptr;
  TRemotePanel_Qdr* panel = nullptr;
  TDeviceState_Qdr* state = nullptr;
};

}  // namespace

TEST_F(StackSwitchPanelRefreshTest, ANewConfigurationUnderTheSameStatusChangesTheLine) {
  SimStackStatus status;
  status.aux = 0x03;
  status.rx = 0x13;
  StartWithLivePanel(status);
  ASSERT_TRUE(WaitForLine("AUX(1+2)    RX: BOP(1+2)")) << Line();

  // As a reconnection would store it: the device now drives a stack leader.
  TConfiguration_Qdr cfg = state->GetCfg();
  cfg.SetStackType(TARNIS_STACK_LEADER);
  state->SetConfiguration(cfg);
  EXPECT_TRUE(WaitForLine("RX: 1+2 & BOP")) << Line();
  EXPECT_TRUE(Port(3)->IsActive());
}

TEST_F(StackSwitchPanelRefreshTest, TheOptionAndANewVersionUnderTheSameStatusChangeTheLine) {
  SimStackStatus split;
  split.aux = 0x80;
  split.rx = 0x02;
  split.tx = 0x01;
  split.led_shadow = 0x04;  // light 0 red
  StartWithLivePanel(split);
  // The simulated firmware is 2.01, which shows both during T/R split anyway.
  ASSERT_TRUE(WaitForLine("TX: 1    RX: 2")) << Line();
  SendCommand(panel, ID_QDR_DISPLAY_RX_TX_SIMULTANEOUSLY);
  ASSERT_FALSE(panel->IsDisplayRxTxSimultaneously());
  RunEventLoopFor(200);
  EXPECT_EQ(Line(), "TX: 1    RX: 2");

  TVersion version = state->GetVersion();
  version.appl_ver_major = 2;
  version.appl_ver_minor = 2;
  state->SetVersion(version);
  EXPECT_TRUE(WaitForLine("RX: 2")) << Line();

  SendCommand(panel, ID_QDR_DISPLAY_RX_TX_SIMULTANEOUSLY);
  EXPECT_TRUE(WaitForLine("TX: 1    RX: 2")) << Line();
  EXPECT_EQ(panel->GetLed(0)->GetLight(), panel->GetLed(0)->LED_RED);
}

TEST_F(StackSwitchPanelRefreshTest, AfterTheDeviceWasAwayTheSameStatusIsShownAgain) {
  ASSERT_NO_FATAL_FAILURE(StartShowingAntenna2WithAux1());

  Port(3)->Deactivate();
  EXPECT_EQ(Line(), "");
  EXPECT_EQ(panel->GetLed(3)->GetLight(), panel->GetLed(3)->LED_OFF);
  // The device is still there and says the same as before.
  ASSERT_TRUE(WaitUntilActive(3));
  EXPECT_TRUE(WaitForLine("AUX(1)    RX: 2")) << Line();
  EXPECT_EQ(panel->GetLed(3)->GetLight(), panel->GetLed(3)->LED_GREEN);
}

TEST_F(StackSwitchPanelRefreshTest, ThePanelFollowsTheWorkersNewsWithoutTheTimer) {
  ASSERT_NO_FATAL_FAILURE(StartShowingAntenna2WithAux1());
  frame->GetTimer().Stop();

  SimStackStatus status;
  status.rx = 0x01;
  status.led_shadow = 0x04;  // light 0 red
  device->SetStatus(status);
  EXPECT_TRUE(WaitForLine("RX: 1")) << Line();
  EXPECT_EQ(panel->GetLed(0)->GetLight(), panel->GetLed(0)->LED_RED);
  EXPECT_EQ(panel->GetLed(3)->GetLight(), panel->GetLed(3)->LED_OFF);

  // The device goes away and comes back.
  device->SetSilent(true);
  EXPECT_TRUE(WaitFor([] { return !Port(3)->IsActive(); }, 10000));
  EXPECT_EQ(Line(), "");
  device->SetSilent(false);
  EXPECT_TRUE(WaitUntilActive(3));
  EXPECT_TRUE(WaitForLine("RX: 1")) << Line();
  EXPECT_FALSE(frame->GetTimer().IsRunning());
}
