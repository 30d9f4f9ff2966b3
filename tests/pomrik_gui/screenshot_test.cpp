// Screenshots of the controller with one and with three stack switch panels,
// stacked and side by side, for a look by eye (build/<preset>/artefacts/).
#include "Qdr_remote_panel.h"
#include "gui_test_support.h"
#include "panel_controls.h"
#include "tt_box_sizer.h"

namespace {

// A stack with labelled buttons and a description, some antennas selected.
void LabelledStack(TConfiguration_Qdr& cfg) {
  // Four base labels and four memory labels, one per button index 0 to 3, padded with spaces as
  // given, plus a padded description.
  cfg.SetStackType(ORVEL_STACK_SELECTOR);
  const char* base[] = {" TOP ", " MID ", " LOW ", "  4  "};
  const char* memories[] = {"  EU ", "  NA ", "  JA ", " ALL "};
  for (int i = 0; i < 4; ++i) {
    cfg.SetBaseButtonLabel(i, wxString(base[i]));
    cfg.SetMemButtonLabel(i, wxString(memories[i]));
  }
  cfg.SetSwitchDescription(wxString("  20 m stack  "));
}

// rx and tx share the one-bit mask, so each device shows a single antenna selected; the light
// values are the same for every device.
SimStackStatus LitStatus(uint8_t rx) {
  SimStackStatus status;
  status.aux = 0x00;
  status.rx = rx;
  status.tx = rx;
  status.led_shadow = 0x28 | 0x01;  // lights 0 and 1 green... and light 3 green
  status.mix_shadow = 0x05;         // T/R red, AUX green
  return status;
}

// The parameter selects the layout: false is stacked, true is side by side.
class ScreenshotTest : public ControllerTest, public ::testing::WithParamInterface<bool> {};

// Every light sits over the middle of its button, to the pixel or so.
void ExpectLightsOverButtons(TRemotePanel_Qdr* panel) {
  // The columns in light order are four antennas, then T/R, BOP and AUX; light i is matched
  // against columns[i].
  wxWindow* columns[] = {panel->GetAntennaButton(0), panel->GetAntennaButton(1), panel->GetAntennaButton(2),
                         panel->GetAntennaButton(3), panel->GetTrButton(),       panel->GetBopButton(),
                         panel->GetAuxButton()};
  for (int i = 0; i < TRemotePanel_Qdr::LED_COUNT; ++i) {
    const wxRect light = panel->GetLed(i)->GetRect();
    const wxRect button = columns[i]->GetRect();
    // Centres may differ by up to 1.5 px, and each light's bottom must lie above its button's top.
    EXPECT_NEAR(light.x + light.width / 2.0, button.x + button.width / 2.0, 1.5) << "light " << i;
    EXPECT_LT(light.GetBottom(), button.GetTop()) << "light " << i;
  }
}

// Nothing of a panel lies outside it.
void ExpectNothingClipped(TRemotePanel* panel) {
  // Children are checked in the panel's client coordinates, skipping hidden or zero-sized ones,
  // and each must also be at least its minimum width.
  const wxRect inside(wxPoint(0, 0), panel->GetClientSize());
  for (wxWindow* child : panel->GetChildren()) {
    if (!child->IsShown() || child->GetSize() == wxSize(0, 0)) continue;
    EXPECT_TRUE(inside.Contains(child->GetRect()))
        << child->GetName() << " \"" << child->GetLabel() << "\" at " << child->GetRect().x << ","
        << child->GetRect().y << " " << child->GetRect().width << "x" << child->GetRect().height
        << " in " << inside.width << "x" << inside.height;
    EXPECT_GE(child->GetSize().x, child->GetMinSize().x) << child->GetName() << " \"" << child->GetLabel() << "\"";
  }
}

}  // namespace

TEST_P(ScreenshotTest, OneAndThreeStackSwitchPanels) {
  const bool horizontal = GetParam();
  // COM2, COM5 and COM9 get serials 0x0A01 to 0x0A03 and antenna masks 1, 2 and 4.
  const int coms[] = {2, 5, 9};
  for (int i = 0; i < 3; ++i) {
    SimulatedStackSwitch& device = AddStackSwitch(coms[i], static_cast<uint16_t>(0x0A01 + i), LabelledStack);
    device.SetStatus(LitStatus(static_cast<uint8_t>(1u << i)));
  }
  // The devices exist before the controller starts, and their panels come later through the menu.
  StartController();
  frame->SetHorizontalLayout(horizontal);
  AddPanelFromMenu(coms[0]);
  ASSERT_TRUE(WaitUntilActive(coms[0]));
  // 300 ms of the event loop lets the layout and the devices' status settle before anything is
  // measured.
  RunEventLoopFor(300);
  ExpectNothingClipped(PanelOf<TRemotePanel>(coms[0]));
  ExpectLightsOverButtons(PanelOf<TRemotePanel_Qdr>(coms[0]));
  EXPECT_TRUE(SaveScreenshot(frame, horizontal ? "pomrik_one_panel_horizontal" : "pomrik_one_panel_vertical"));

  AddPanelFromMenu(coms[1]);
  AddPanelFromMenu(coms[2]);
  ASSERT_TRUE(WaitUntilActive(coms[1]));
  ASSERT_TRUE(WaitUntilActive(coms[2]));
  // Focusing the middle panel puts its focus mark into the three-panel screenshot.
  PanelOf<TRemotePanel>(coms[1])->TakeFocus();
  RunEventLoopFor(300);
  for (int com : coms) {
    ExpectNothingClipped(PanelOf<TRemotePanel>(com));
    ExpectLightsOverButtons(PanelOf<TRemotePanel_Qdr>(com));
  }
  EXPECT_TRUE(SaveScreenshot(frame, horizontal ? "pomrik_three_panels_horizontal" : "pomrik_three_panels_vertical"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Horizontal" : "Vertical";
                         });

TEST_F(ControllerTest, IntroductionScreenshot) {
  StartController();
  RunEventLoopFor(200);
  EXPECT_TRUE(SaveScreenshot(frame, "pomrik_introduction"));
}
