// The stack switch panel against a simulated stack switch controller: the
// panel goes live when the device answers, shows its status and lights, and
// turns clicks and keys into the events the device receives.
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Qdr_device_state.h"
#include "Qdr_remote_panel.h"
#include "deadline.h"
#include "gui_test_support.h"
#include "intro_static_text.h"
#include "mem_button.h"
#include "panel_controls.h"
#include "pomrik_ids.h"

namespace {

constexpr uint16_t SERIAL = 0x0A01;

void Labelled(TConfiguration_Qdr& cfg) {
  cfg.SetStackType(ORVEL_STACK_SELECTOR);
  cfg.SetBaseButtonLabel(0, wxString(" TOP "));
  cfg.SetMemButtonLabel(1, wxString("  NA "));
  cfg.SetSwitchDescription(wxString("  Tower one   "));
}

class StackSwitchPanelTest : public ControllerTest {
 protected:
  // COM2 with a stack switch, its panel added from the menu and live.
  void StartWithLivePanel() {
    device = &AddStackSwitch(2, SERIAL, Labelled);
    SimStackStatus status;
    status.aux = 0x03;
    status.rx = 0x13;
    status.tx = 0x01;
    status.led_shadow = 0x04 | 0x01;  // light 0 red, light 3 green
    status.mix_shadow = 0x06;         // BOP yellow, AUX green
    device->SetStatus(status);
    StartController();
    AddPanelFromMenu(2);
    ASSERT_TRUE(WaitUntilActive(2));
    panel = PanelOf<TRemotePanel_Qdr>(2);
    ASSERT_NE(panel, nullptr);
    panel->TakeFocus();
    YieldEvents();
    device->ClearEvents();
  }

  // Waits for the device to have received exactly these events.
  void ExpectDeviceEvents(const std::vector<SimStackEvent>& expected) {
    ASSERT_TRUE(WaitForDeviceEvents(*device, expected.size()));
    RunEventLoopFor(300);  // and no more than these
    EXPECT_EQ(device->Events(), expected);
  }

  wxWindow* Holder() const { return panel->GetInvisibleFocusableChild(); }

  // Presses the AUX button with the mouse and keeps it down; returns once the
  // device has the press.
  void PressAuxButtonWithTheMouse(wxUIActionSimulator& mouse) {
    const wxRect button = panel->GetAuxButton()->GetScreenRect();
    mouse.MouseMove(button.GetPosition() + button.GetSize() / 2);
    YieldEvents();
    mouse.MouseDown();
    ASSERT_TRUE(WaitForDeviceEvents(*device, 1));
  }

  // A click into the read-only status line, which takes the focus; returns
  // once it has it.
  void ClickIntoStatusLine(wxUIActionSimulator& input) {
    TTTextCtrl* line = panel->GetStatusTextCtrl();
    const wxRect rect = line->GetScreenRect();
    input.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
    YieldEvents();
    input.MouseClick();
    ASSERT_TRUE(WaitFor([line] { return wxWindow::FindFocus() == line; }));
  }

  SimulatedStackSwitch* device = nullptr;
  TRemotePanel_Qdr* panel = nullptr;
};

}  // namespace

TEST_F(StackSwitchPanelTest, AnAddedPanelGoesLiveAndShowsTheDevicesStatus) {
  StartWithLivePanel();
  EXPECT_EQ(Port(2)->GetDevice(), PT_QDR);
  EXPECT_EQ(Port(2)->GetSerialNumber(), SERIAL);
  EXPECT_TRUE(WaitFor([this] { return panel->GetStatusTextCtrl()->GetValue() == "AUX(1+2)    RX: BOP(1+2)"; }))
      << panel->GetStatusTextCtrl()->GetValue();
  const TTLed* led0 = panel->GetLed(0);
  const wxColour expected[] = {led0->LED_RED, led0->LED_OFF, led0->LED_OFF, led0->LED_GREEN,
                               led0->LED_OFF, led0->LED_YELLOW, led0->LED_GREEN};
  for (int i = 0; i < TRemotePanel_Qdr::LED_COUNT; ++i)
    EXPECT_EQ(panel->GetLed(i)->GetLight(), expected[i]) << "light " << i;
  EXPECT_EQ(panel->GetDescriptionText()->GetLabel(), "Tower one");
  EXPECT_EQ(panel->GetAntennaButton(0)->GetLabel(), " TOP ");
  EXPECT_EQ(panel->GetMemoryButton(1)->GetLabel(), "  NA ");
  EXPECT_EQ(panel->GetTrButton()->GetLabel(), "T/R");
  EXPECT_TRUE(panel->GetAntennaButton(0)->IsEnabled());
  EXPECT_TRUE(panel->GetDeviceLabel()->IsEnabled());
  EXPECT_EQ(panel->GetDeviceLabel()->GetLabel(), "Quadrix");
  EXPECT_EQ(panel->GetPortLabel()->GetLabel(), " on COM2");

  // The device changes its mind: the next poll shows it.
  SimStackStatus split;
  split.aux = 0x80;
  split.rx = 0x02;
  split.tx = 0x01;
  device->SetStatus(split);
  EXPECT_TRUE(WaitFor([this] { return panel->GetStatusTextCtrl()->GetValue() == "TX: 1    RX: 2"; }))
      << panel->GetStatusTextCtrl()->GetValue();
  EXPECT_EQ(panel->GetLed(0)->GetLight(), led0->LED_OFF);
}

TEST_F(StackSwitchPanelTest, DeviceTextsAreCleanedBeforeTheyAreShown) {
  device = &AddStackSwitch(2, SERIAL, [](TConfiguration_Qdr& cfg) {
    cfg.SetStackType(BASIC_FOUR_WAY_SELECTOR);
    cfg.SetBaseButtonLabel(0, wxString("AxB  "));
    cfg.SetBaseButtonLabel(1, wxString("ANT2 "));
  });
  std::vector<uint8_t> block = device->Config();
  block[CFG_BASE_BUTTON_LABEL + 1] = 0x00;  // a NUL inside the first label
  std::string description = "\x01Tower\x02";
  description.resize(SWITCH_DESCRIPTION_LENGTH, ' ');
  std::copy(description.begin(), description.end(), block.begin() + CFG_SWITCH_DESCRIPTION);
  device->SetConfig(0, block);
  SimStackStatus split;
  split.aux = 0x80;
  split.rx = 0x02;
  split.tx = 0x01;
  device->SetStatus(split);
  StartController();
  AddPanelFromMenu(2);
  ASSERT_TRUE(WaitUntilActive(2));
  panel = PanelOf<TRemotePanel_Qdr>(2);
  ASSERT_NE(panel, nullptr);

  // Both halves of the split display, the NUL shown as a space.
  EXPECT_TRUE(WaitFor(
      [this] { return panel->GetStatusTextCtrl()->GetValue() == "TX: A B      RX: ANT2 "; }))
      << panel->GetStatusTextCtrl()->GetValue();
  EXPECT_EQ(panel->GetDescriptionText()->GetLabel(), "Tower");
  EXPECT_EQ(panel->GetAntennaButton(0)->GetLabel(), "A B  ");
}

TEST_F(StackSwitchPanelTest, AClickOnAntennaButtonOneAndTheF1KeySendTheButtonEvents) {
  StartWithLivePanel();
  wxUIActionSimulator mouse;
  const wxRect button = panel->GetAntennaButton(0)->GetScreenRect();
  mouse.MouseMove(button.GetPosition() + button.GetSize() / 2);
  YieldEvents();
  mouse.MouseClick();
  ExpectDeviceEvents({ButtonEvent(0x80, 0x80, 0, 0), ButtonEvent(0, 0, 0, 0x80)});
  // The button gave the focus back: keys still reach the panel.
  EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Holder(); }));

  device->ClearEvents();
  SendKey(Holder(), wxEVT_KEY_DOWN, WXK_F1);
  SendKey(Holder(), wxEVT_KEY_UP, WXK_F1);
  ExpectDeviceEvents({ButtonEvent(0x80, 0x80, 0, 0), ButtonEvent(0, 0, 0, 0x80)});
}

TEST_F(StackSwitchPanelTest, AKeyHeldWithAutomaticRepeatReportsHeldOnce) {
  StartWithLivePanel();
  SendKey(Holder(), wxEVT_KEY_DOWN, WXK_F1);
  // The keyboard repeats the key while it is down.
  wxStopWatch held;
  while (held.Time() < 800) {
    RunEventLoopFor(50);
    SendKey(Holder(), wxEVT_KEY_DOWN, WXK_F1);
  }
  SendKey(Holder(), wxEVT_KEY_UP, WXK_F1);
  ExpectDeviceEvents({ButtonEvent(0x80, 0x80, 0, 0), ButtonEvent(0x80, 0, 0x80, 0)});
}

TEST_F(StackSwitchPanelTest, AButtonHeldWithTheMouseReportsHeldOnRelease) {
  StartWithLivePanel();
  wxUIActionSimulator mouse;
  // From the press on, the button is held well past the 600 ms that make a hold.
  ASSERT_NO_FATAL_FAILURE(PressAuxButtonWithTheMouse(mouse));
  RunEventLoopFor(900);
  mouse.MouseUp();
  ExpectDeviceEvents({ButtonEvent(0x02, 0x02, 0, 0), ButtonEvent(0, 0, 0x02, 0)});
}

TEST_F(StackSwitchPanelTest, AButtonHeldWhileThePanelGreysIsLetGoOf) {
  StartWithLivePanel();
  wxUIActionSimulator mouse;
  ASSERT_NO_FATAL_FAILURE(PressAuxButtonWithTheMouse(mouse));
  // The line goes quiet while the button is held: the panel greys, and the
  // toolkit gives a greyed button no release.
  device->SetSilent(true);
  ASSERT_TRUE(WaitFor([] { return !Port(2)->IsActive(); }, 10000));
  mouse.MouseUp();
  YieldEvents();
  device->SetSilent(false);
  ASSERT_TRUE(WaitUntilActive(2));
  // What was queued meanwhile is done with (sent, or dropped as the end of a
  // press the device did not get in this connection) once the queue is empty
  // and the worker has polled after that: it polls right after each event.
  auto* state = dynamic_cast<TDeviceState_Qdr*>(Port(2)->GetDeviceState());
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(WaitFor([&] { return state->GetWaitingEventCount() == 0; }));
  const size_t polls = device->CountFrames(QDR_GET_STATUS);
  ASSERT_TRUE(WaitFor([&] { return device->CountFrames(QDR_GET_STATUS) > polls; }));

  // The next click is a press and a click again, not a button held for ever.
  device->ClearEvents();
  mouse.MouseClick();
  ExpectDeviceEvents({ButtonEvent(0x02, 0x02, 0, 0), ButtonEvent(0, 0, 0, 0x02)});
}

TEST_F(StackSwitchPanelTest, AHeldButtonThatLosesTheMouseIsLetGoOf) {
  StartWithLivePanel();
  TTButton* aux = panel->GetAuxButton();
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(aux);
  press.SetId(aux->GetId());
  aux->ProcessWindowEvent(press);
  ASSERT_TRUE(WaitForDeviceEvents(*device, 1));
  // The mouse is taken away before the release: none will come.
  wxMouseCaptureLostEvent lost(aux->GetId());
  lost.SetEventObject(aux);
  aux->ProcessWindowEvent(lost);
  ExpectDeviceEvents({ButtonEvent(0x02, 0x02, 0, 0), ButtonEvent(0, 0, 0, 0x02)});
}

TEST_F(StackSwitchPanelTest, MemoryButtonRecallsAndItsMenuStores) {
  StartWithLivePanel();
  TMemButton* memory = panel->GetMemoryButton(1);
  wxUIActionSimulator mouse;
  const wxRect button = memory->GetScreenRect();
  mouse.MouseMove(button.GetPosition() + button.GetSize() / 2);
  YieldEvents();
  mouse.MouseClick();
  ExpectDeviceEvents({DeviceEvent(EV_RETREIVE, 1)});
  EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Holder(); }));

  wxMenu menu;
  memory->AppendMemoryMenu(&menu);
  const wxMenuItem* store = menu.FindItemByPosition(0);
  EXPECT_EQ(store->GetId(), ID_QDR_STORE_TO_MEMORY_FIRST + 1);
  EXPECT_EQ(store->GetItemLabel(), "&Store combination to memory");
  EXPECT_TRUE(store->IsCheckable());
  EXPECT_TRUE(menu.FindItemByPosition(1)->IsSeparator());
  EXPECT_NE(menu.FindItem(ID_REMOVE_PANEL), nullptr);
  EXPECT_TRUE(menu.IsEnabled(ID_REMOVE_PANEL));

  device->ClearEvents();
  SendCommand(memory, ID_QDR_STORE_TO_MEMORY_FIRST + 1);
  ExpectDeviceEvents({DeviceEvent(EV_STORE, 1)});
}

TEST_F(StackSwitchPanelTest, RemovingThePanelSavesItsOptionsAndShrinksTheWindow) {
  StartWithLivePanel();
  AddPanelFromMenu(4);  // a second panel, of no kind, on a port without a line
  const wxSize two = frame->GetSize();
  SendCommand(panel, ID_QDR_HIDE_STATUS_LINE);
  SendCommand(panel, ID_QDR_DISPLAY_RX_TX_SIMULTANEOUSLY);
  EXPECT_TRUE(panel->IsHideStatusLine());
  EXPECT_FALSE(panel->GetStatusTextCtrl()->IsShown());

  SendCommand(panel, ID_REMOVE_PANEL);
  EXPECT_TRUE(Port(2)->IsEnabled()) << "removed only after the menu's handler has returned";
  ASSERT_TRUE(WaitFor([] { return !Port(2)->IsEnabled(); }));
  EXPECT_EQ(frame->GetSize(), wxSize(two.x, two.y / 2));
  EXPECT_EQ(frame->GetRemovedPanels(), 2);

  std::unique_ptr<wxFileConfig> saved = ReadSettings();
  saved->SetPath("/devices/Qdr/0A01");
  bool hidden = false, simultaneously = true, labels = false;
  EXPECT_TRUE(saved->Read("hideStatusLine", &hidden));
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(saved->Read("displayRxTxSimultaneously", &simultaneously));
  EXPECT_FALSE(simultaneously);
  EXPECT_TRUE(saved->Read("useButtonLabels", &labels));
  EXPECT_TRUE(labels);

  // Back again: the device's options come with it.
  AddPanelFromMenu(2);
  ASSERT_TRUE(WaitUntilActive(2));
  EXPECT_TRUE(PanelOf<TRemotePanel_Qdr>(2)->IsHideStatusLine());
  EXPECT_FALSE(PanelOf<TRemotePanel_Qdr>(2)->IsDisplayRxTxSimultaneously());
}

// The real menu, opened with the right mouse button and worked with the
// keyboard: the panel whose menu it is goes once the menu has closed.
TEST_F(StackSwitchPanelTest, RemoveDevicePanelFromThePanelsOwnPopUpMenu) {
  StartWithLivePanel();
  PopupMenuWatch menus;
  wxTimer choose, giveUp;
  // The key goes once the menu is open.
  choose.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (menus.IsMenuOpen())
      wxUIActionSimulator().Char('r');
    else
      choose.StartOnce(50);
  });
  // A lost key must not leave the test in the menu's loop for ever.
  giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (menus.CloseOpenMenu()) ADD_FAILURE() << "the menu was still open: the key did not reach it";
  });
  for (int round = 0; round < 2; ++round) {
    // A memory button's menu first, then a light's, of the panel there is now.
    wxWindow* owner = round == 0 ? static_cast<wxWindow*>(panel->GetMemoryButton(2)) : panel->GetLed(1);
    const wxRect rect = owner->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
    YieldEvents();
    choose.StartOnce(100);
    giveUp.StartOnce(4000 * test_time::Scale());
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([] { return !Port(2)->IsEnabled(); }, 6000)) << owner->GetName();
    giveUp.Stop();
    choose.Stop();
    EXPECT_EQ(frame->GetFocusedPanel(), nullptr);
    EXPECT_TRUE(frame->GetIntroText()->IsShown());
    AddPanelFromMenu(2);
    ASSERT_TRUE(WaitUntilActive(2));
    panel = PanelOf<TRemotePanel_Qdr>(2);
  }
}

TEST_F(StackSwitchPanelTest, SetDeviceTypeRebuildsTheInactivePortOnceTheMenuHasClosed) {
  StartWithLivePanel();
  std::unique_ptr<wxMenu> menu(frame->CreateContextMenu());
  panel->AppendRightClickMenu(menu.get());
  EXPECT_FALSE(menu->IsEnabled(ID_SET_DEVICE_TYPE_MENU)) << "not while the device is live";

  AddPanelFromMenu(4);  // no line: stays inactive
  TRemotePanel* fallback = PanelOf<TRemotePanel>(4);
  fallback->TakeFocus();
  ASSERT_TRUE(WaitFor([&] { return frame->GetFocusedPanel() == fallback; }));
  menu.reset(frame->CreateContextMenu());
  fallback->AppendRightClickMenu(menu.get());
  EXPECT_TRUE(menu->IsEnabled(ID_SET_DEVICE_TYPE_MENU));

  SendCommand(fallback, ID_SET_DEVICE_TYPE_FIRST + 1);  // "Quadrix"
  EXPECT_EQ(Port(4)->GetRemotePanel(), fallback) << "the panel whose handler runs stays until it has returned";
  ASSERT_TRUE(WaitFor([] { return PanelOf<TRemotePanel_Qdr>(4) != nullptr; }));
  EXPECT_EQ(Port(4)->GetDevice(), PT_QDR);
  EXPECT_EQ(Port(4)->GetSerialNumber(), 0);
  EXPECT_EQ(PanelOf<TRemotePanel>(4)->GetConfigSection(), "/devices/Qdr/0000/port003");
  // The focused panel was rebuilt: its successor has the focus, so the keys still work.
  EXPECT_TRUE(WaitFor([this] { return frame->GetFocusedPanel() == PanelOf<TRemotePanel>(4); }));
}

TEST_F(StackSwitchPanelTest, AHiddenHeaderMovesIntoTheTooltip) {
  StartWithLivePanel();
  // The last line says where the port leads: the simulated device's pseudo-terminal.
  const std::string slave = device->SlavePath();
  ASSERT_EQ(slave.rfind("/dev/", 0), 0u) << slave;
  const wxString target = wxString(L"COM2 \u2192 ") + wxString(slave.substr(5));
  EXPECT_EQ(panel->GetToolTipText(), target);
  SendCommand(panel, ID_HIDE_HEADER);
  EXPECT_TRUE(panel->IsHideHeader());
  EXPECT_FALSE(panel->GetDeviceLabel()->IsShown());
  EXPECT_EQ(panel->GetToolTipText(), "Quadrix on COM2\n" + target);
  panel->SetMessage("Port \\\\.\\COM2 is not available");
  panel->SetRemotePanelToolTip();
  EXPECT_EQ(panel->GetToolTipText(), "Quadrix on COM2, Port \\\\.\\COM2 is not available\n" + target);
}

TEST_F(StackSwitchPanelTest, WithoutButtonLabelsTheButtonsAreNumbered) {
  StartWithLivePanel();
  SendCommand(panel, ID_QDR_USE_BUTTON_LABELS);
  EXPECT_FALSE(panel->IsUseButtonLabels());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(panel->GetAntennaButton(i)->GetLabel(), wxString::Format("%d", i + 1));
    EXPECT_EQ(panel->GetMemoryButton(i)->GetLabel(), wxString::Format("M%d", i + 1));
  }
  SendCommand(panel, ID_QDR_USE_BUTTON_LABELS);
  EXPECT_EQ(panel->GetAntennaButton(0)->GetLabel(), " TOP ");
}

// Which button a key or a control works, with its tooltip and plain label.
TEST(StackSwitchPanelButtons, KeysControlsTooltipsAndLabels) {
  const struct {
    int key, lowerKey, id;
    uint8_t bit;
    const char* toolTip;
    const char* label;
  } buttons[] = {
      {WXK_F1, 0, 3002, 0x80, "key F1", "1"},   {WXK_F2, 0, 3003, 0x40, "key F2", "2"},
      {WXK_F3, 0, 3004, 0x20, "key F3", "3"},   {WXK_F4, 0, 3005, 0x10, "key F4", "4"},
      {'T', 't', 3010, 0x08, "key T", "T/R"}, {'B', 'b', 3011, 0x04, "key B", "BOP"},
      {'A', 'a', 3012, 0x02, "key A, (hold to cancel)", "AUX"},
  };
  auto* window = new wxFrame(nullptr, wxID_ANY, "buttons");
  auto* panel = new TRemotePanel_Qdr(window, nullptr);
  panel->Deactivate();
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.label);
    EXPECT_EQ(TRemotePanel_Qdr::KeyButtonBit(b.key), b.bit);
    if (b.lowerKey) {
      EXPECT_EQ(TRemotePanel_Qdr::KeyButtonBit(b.lowerKey), b.bit);
    }
    EXPECT_EQ(TRemotePanel_Qdr::ButtonBit(b.id), b.bit);
    auto* button = dynamic_cast<wxButton*>(panel->FindWindow(b.id));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetToolTipText(), b.toolTip);
    EXPECT_EQ(button->GetLabel(), b.label);
  }
  for (int other : {int(WXK_F5), int(WXK_F8), int('Q'), int(WXK_SPACE), 0})
    EXPECT_EQ(TRemotePanel_Qdr::KeyButtonBit(other), 0) << other;
  for (int other : {3001, 3006, 3009, 3013, 0}) EXPECT_EQ(TRemotePanel_Qdr::ButtonBit(other), 0) << other;
  window->Destroy();
  YieldEvents();
}

// Real keys, typed while the read-only status line has the focus.
TEST_F(StackSwitchPanelTest, KeysReachThePanelFromTheStatusLineWhichStaysUnchanged) {
  StartWithLivePanel();
  TTTextCtrl* line = panel->GetStatusTextCtrl();
  ASSERT_TRUE(WaitFor([line] { return !line->GetValue().empty(); }));
  wxUIActionSimulator input;
  ASSERT_NO_FATAL_FAILURE(ClickIntoStatusLine(input));
  const wxString before = line->GetValue();
  int released = 0;
  line->Bind(wxEVT_KEY_UP, [&released](wxKeyEvent& event) {
    ++released;
    event.Skip();
  });
  input.Char(WXK_BACK);
  input.Char(WXK_DELETE);
  input.Char('x');
  ASSERT_TRUE(WaitFor([&] { return released >= 3; })) << "the keys were handled";
  EXPECT_EQ(line->GetValue(), before);
  // Keys reach the device in order: had the three sent anything, it would come first.
  input.Char('b');
  input.Char(WXK_F6);
  ExpectDeviceEvents({ButtonEvent(0x04, 0x04, 0, 0), ButtonEvent(0, 0, 0, 0x04), DeviceEvent(EV_RETREIVE, 1)});
}

// Ctrl+Q, the standard key of "Exit", pressed while a live panel has the
// focus: no panel key uses Q, so the device hears nothing and the window
// closes as "Exit" closes it, keeping the settings.
TEST_F(StackSwitchPanelTest, CtrlQQuitsFromALivePanelAndSendsTheDeviceNothing) {
  StartWithLivePanel();
  wxUIActionSimulator input;
  ASSERT_NO_FATAL_FAILURE(ClickIntoStatusLine(input));
  device->ClearEvents();

  wxWeakRef<TMainFrame> closing(frame);
  input.Char('q', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([&closing] { return !closing; })) << "the window stayed open";
  frame = nullptr;
  EXPECT_TRUE(device->Events().empty());
  bool enabled = false;
  EXPECT_TRUE(ReadSettings()->Read("/ports/port001/enabled", &enabled));
  EXPECT_TRUE(enabled);
}

TEST_F(StackSwitchPanelTest, TheDeviceGoneGreysThePanelAndSavesItsOptions) {
  StartWithLivePanel();
  EXPECT_FALSE(panel->IsHideMemoryButtons());
  SendCommand(panel, ID_QDR_HIDE_MEMORY_BUTTONS);
  EXPECT_TRUE(panel->IsHideMemoryButtons());
  EXPECT_FALSE(panel->GetMemoryButton(0)->IsShown());
  device->Unplug();
  ASSERT_TRUE(WaitFor([] { return !Port(2)->IsActive(); }, 10000));
  EXPECT_FALSE(panel->GetAntennaButton(0)->IsEnabled());
  EXPECT_EQ(panel->GetStatusTextCtrl()->GetValue(), "");
  EXPECT_EQ(panel->GetLed(0)->GetLight(), panel->GetLed(0)->LED_OFF);
  std::unique_ptr<wxFileConfig> saved = ReadSettings();
  bool hidden = false;
  EXPECT_TRUE(saved->Read("/devices/Qdr/0A01/hideMemoryButtons", &hidden));
  EXPECT_TRUE(hidden);
}
