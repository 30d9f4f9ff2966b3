// The main window: its context menu, the frame scaling as panels come and go,
// layout, staying on top, the about box, dragging and Tab between panels.
#include <wx/uiaction.h>

#include <vector>

#include "Qdr_remote_panel.h"
#include "device_state.h"
#include "gui_test_support.h"
#include "intro_static_text.h"
#include "mem_button.h"
#include "panel_controls.h"
#include "pomrik_ids.h"
#include "remote_panel_none.h"

namespace {

// The items of a menu, separators as "-", the title line left out.
std::vector<wxString> Labels(const wxMenu& menu) {
  // Any item that is not a submenu and whose label equals the menu's title counts as the title
  // line and is skipped; separators become "-" so the expected lists can show where they fall.
  std::vector<wxString> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (!menu.GetTitle().empty() && item->GetItemLabel() == menu.GetTitle() && !item->IsSubMenu()) continue;
    labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
  }
  // The title's own separator.
  if (!menu.GetTitle().empty() && !labels.empty() && labels.front() == "-") labels.erase(labels.begin());
  return labels;
}

// wxMenu::FindItem also searches submenus, so `id` may sit at any depth; the result is null when
// no item has that id or when the item opens no submenu.
wxMenu* SubMenu(const wxMenu& menu, int id) {
  const wxMenuItem* item = menu.FindItem(id);
  return item ? item->GetSubMenu() : nullptr;
}

// Builds settings file text with one enabled group per COM number, counted from zero with three
// digits (COM3 becomes [ports/port002]), then the first frame's group with `frameKeys` as its
// body; {2, 4} gives port001 and port003.
wxString EnabledPortsStore(std::initializer_list<int> coms, const wxString& frameKeys) {
  wxString store;
  for (int com : coms) store += wxString::Format("[ports/port%03d]\nenabled=1\n", com - 1);
  return store + "[frames/frame001]\n" + frameKeys;
}

}  // namespace

// With no port enabled, the frame's menu holds all of its own items, but those that need a panel
// under the mouse are disabled.
TEST_F(ControllerTest, TheIntroductionsMenuOffersEveryPortAndNoPanelItems) {
  StartController();
  // The caller owns the menu that CreateContextMenu returns, and the unique_ptr deletes it; the
  // menu is only inspected and never shown.
  std::unique_ptr<wxMenu> menu(frame->CreateContextMenu());
  frame->AppendRightClickMenu(menu.get());
  EXPECT_EQ(menu->GetTitle(), "Zarvelin Device Controller 5.3");
  EXPECT_EQ(Labels(*menu), (std::vector<wxString>{"&Add device panel", "&Remove device panel", "Configure &panel", "-",
                                                  "Configure &frame", "&Minimize", "E&xit\tCtrl+Q", "-", "About"}));
  EXPECT_FALSE(menu->IsEnabled(ID_REMOVE_PANEL));
  EXPECT_FALSE(menu->IsEnabled(ID_CONFIGURE_PANEL_MENU));
  EXPECT_FALSE(menu->IsEnabled(ID_SET_DEVICE_TYPE_MENU));
  // Each port says where it leads: here, to the place the tests block it with.
  const char* const labels[] = {"COM&1", "COM&2", "COM&3", "COM&4",  "COM&5", "COM&6",
                                "COM&7", "COM&8", "COM&9", "COM1&0", "COM11", "COM12"};
  // The add-panel submenu lists COM1 to COM12; only COM1 to COM10 get an accelerator on their last
  // digit, and the path after the dash comes from the blocking under XDG_CONFIG_HOME.
  std::vector<wxString> ports;
  for (int n = 1; n <= 12; ++n)
    ports.push_back(wxString(labels[n - 1]) + wxString(L" \u2014 ") + getenv("XDG_CONFIG_HOME") +
                    wxString::Format("/no-serial-device/COM%d (missing)", n));
  EXPECT_EQ(Labels(*SubMenu(*menu, ID_ADD_PANEL_MENU)), ports);
  EXPECT_EQ(Labels(*SubMenu(*menu, ID_SET_DEVICE_TYPE_MENU)), (std::vector<wxString>{"No device", "Quadrix"}));
  // Kind ids count up from ID_SET_DEVICE_TYPE_FIRST in the submenu's order, so the second entry
  // has FIRST + 1.
  EXPECT_EQ(menu->FindItem(ID_SET_DEVICE_TYPE_FIRST + 1)->GetItemLabel(), "Quadrix");
  EXPECT_EQ(Labels(*SubMenu(*menu, ID_CONFIGURE_PANEL_MENU)),
            (std::vector<wxString>{"Set device &type", "-", "Hide panel &header"}));
  EXPECT_EQ(Labels(*SubMenu(*menu, ID_CONFIGURE_FRAME_MENU)),
            (std::vector<wxString>{"&Horizontal layout", "&Stay on top"}));
}

// COM3 is enabled but no device kind is stored, so its panel is a TRemotePanel but not the stack
// switch kind.
TEST_F(ControllerTest, APanelsMenuAddsItsItemsAndLeavesOutPortsWithPanels) {
  StartController(EnabledPortsStore({3}, ""));
  auto* panel = PanelOf<TRemotePanel_Qdr>(3);
  EXPECT_EQ(panel, nullptr) << "no kind recorded: the fallback panel";
  TRemotePanel* none = PanelOf<TRemotePanel>(3);
  ASSERT_NE(none, nullptr);
  std::unique_ptr<wxMenu> menu(frame->CreateContextMenu());
  none->AppendRightClickMenu(menu.get());
  EXPECT_TRUE(menu->IsEnabled(ID_REMOVE_PANEL));
  EXPECT_TRUE(menu->IsEnabled(ID_CONFIGURE_PANEL_MENU));
  EXPECT_TRUE(menu->IsEnabled(ID_SET_DEVICE_TYPE_MENU)) << "the port is not active";
  // Add-panel ids are ID_ADD_PANEL_FIRST + (COM - 1), so COM3's id would be FIRST + 2; the other
  // 11 of the 12 ports remain in the submenu.
  EXPECT_EQ(menu->FindItem(ID_ADD_PANEL_FIRST + 2), nullptr) << "COM3 has its panel";
  EXPECT_EQ(SubMenu(*menu, ID_ADD_PANEL_MENU)->GetMenuItemCount(), 11u);
}

// ---------------------------------------------------------------- scaling

namespace {

// One row of the scaling table: the panels in the store, the window size they start at, at most
// one add, one remove or one turn, and the size the window must end at.
struct ScalingCase {
  const char* name;
  std::vector<int> panels;  // COM numbers with a panel at the start
  bool horizontal;
  wxSize start;
  int add;     // COM number to add, or 0
  int remove;  // COM number to remove, or 0
  bool turn;   // switch the layout
  wxSize expected;
};

// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const ScalingCase& c, std::ostream* out) { *out << c.name; }

// Each row gets a fresh fixture, so the window is started and closed once per case.
class FrameScalingTest : public ControllerTest, public ::testing::WithParamInterface<ScalingCase> {};

}  // namespace

TEST_P(FrameScalingTest, EachPanelKeepsItsShare) {
  const ScalingCase& c = GetParam();
  wxString store;
  // COMn's group is port(n-1), as in EnabledPortsStore; the size and layout come from the store so
  // that the start size is exact.
  for (int com : c.panels) store += wxString::Format("[ports/port%03d]\nenabled=1\n", com - 1);
  store += wxString::Format("[frames/frame001]\nhorizontalLayout=%d\nwidth=%d\nheight=%d\n", c.horizontal ? 1 : 0,
                            c.start.x, c.start.y);
  StartController(store);
  // The expected sizes are only meaningful from this exact start size, so a mismatch stops the
  // case here.
  ASSERT_EQ(frame->GetSize(), c.start);
  if (c.add) AddPanelFromMenu(c.add);
  if (c.remove) {
    // Removal takes effect only after the menu's handler has returned, so the size is checked once
    // the port reports itself disabled.
    SendCommand(PanelOf<TRemotePanel>(c.remove), ID_REMOVE_PANEL);
    ASSERT_TRUE(WaitFor([&c] { return !Port(c.remove)->IsEnabled(); }));
  }
  if (c.turn) SendCommand(frame, ID_HORIZONTAL_LAYOUT);
  EXPECT_EQ(frame->GetSize(), c.expected);
  // Panels after the change; in RemovingOneOfThreeLeavesTwoThirds this is 3 + 0 - 1 = 2 sizer
  // items, and the intro text shows only when the count is zero.
  const size_t panels = c.panels.size() + (c.add ? 1 : 0) - (c.remove ? 1 : 0);
  EXPECT_EQ(frame->GetMainSizer()->GetItemCount(), panels);
  EXPECT_EQ(frame->GetIntroText()->IsShown(), panels == 0);
}

// Each panel keeps its share along the layout's axis: one 250x100 panel plus one more gives
// 250x200 stacked or 500x100 side by side, and three stacked at 250x300 minus one gives 250x200;
// going from zero panels to one, or from one to zero, keeps the size.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameScalingTest,
    ::testing::Values(ScalingCase{"SecondPanelDoublesTheHeight", {1}, false, {250, 100}, 3, 0, false, {250, 200}},
                      ScalingCase{"SecondPanelDoublesTheWidthSideBySide", {1}, true, {250, 100}, 3, 0, false, {500, 100}},
                      ScalingCase{"ThenSideBySideDoublesWidthHalvesHeight", {1, 3}, false, {250, 200}, 0, 0, true, {500, 100}},
                      ScalingCase{"RemovingOneOfThreeLeavesTwoThirds", {1, 3, 7}, false, {250, 300}, 0, 3, false, {250, 200}},
                      ScalingCase{"FirstPanelGoesIntoTheWindowAsItIs", {}, false, {250, 100}, 5, 0, false, {250, 100}},
                      ScalingCase{"LastPanelLeavesTheWindowAsItIs", {5}, false, {250, 100}, 0, 5, false, {250, 100}}),
    [](const ::testing::TestParamInfo<ScalingCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- frame items

TEST_F(ControllerTest, StayOnTopAndLayoutAreMenuToggles) {
  StartController();
  // Sent twice, the same command turns staying on top on and then off; both the frame's own flag
  // and the window style follow it.
  SendCommand(frame, ID_STAY_ON_TOP);
  EXPECT_TRUE(frame->GetStayOnTop());
  EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
  // The menu built now shows the frame's state at this moment: on top is checked, and the layout
  // has not been turned yet.
  std::unique_ptr<wxMenu> menu(frame->CreateContextMenu());
  frame->AppendRightClickMenu(menu.get());
  EXPECT_TRUE(menu->IsChecked(ID_STAY_ON_TOP));
  EXPECT_FALSE(menu->IsChecked(ID_HORIZONTAL_LAYOUT));
  SendCommand(frame, ID_STAY_ON_TOP);
  EXPECT_FALSE(frame->HasFlag(wxSTAY_ON_TOP));
  SendCommand(frame, ID_HORIZONTAL_LAYOUT);
  EXPECT_TRUE(frame->GetHorizontalLayout());
  EXPECT_EQ(frame->GetMainSizer()->GetOrientation(), wxHORIZONTAL);
}

TEST_F(ControllerTest, AboutBoxNamesTheProgramAndItsVersion) {
  StartController();
  // wxTEST_DIALOG runs the commands and then requires this message box; YieldEvents lets the
  // command's handling show the box before the check is made.
  wxTEST_DIALOG(SendCommand(frame, ID_ABOUT); YieldEvents(),
                ExpectMessage("About Zarvelin Device Controller",
                              "Zarvelin Device Controller\nversion 5.3.0.207 (Feb 13 2008)", false));
}

TEST_F(ControllerTest, TheWindowFollowsTheMouseDraggingIt) {
  StartController();
  // The intro text is the grip, and its screen rectangle is only valid once it is on screen.
  ASSERT_TRUE(WaitFor([this] { return frame->GetIntroText()->IsShownOnScreen(); }));
  const wxPoint start = frame->GetPosition();
  const wxRect text = frame->GetIntroText()->GetScreenRect();
  wxUIActionSimulator mouse;
  // The grip is 10 px into the text, at half its height.
  const wxPoint grip = text.GetPosition() + wxPoint(10, text.height / 2);
  mouse.MouseMove(grip);
  YieldEvents();
  mouse.MouseDown();
  YieldEvents();
  // Each step once the window has followed the one before.
  for (int step = 1; step <= 6; ++step) {
    // Offsets grow by (10, 5) per step, so step 6 ends at (60, 30), the total checked after the
    // release.
    const wxPoint offset(10 * step, 5 * step);
    mouse.MouseMove(grip + offset);
    ASSERT_TRUE(WaitFor([&] { return frame->GetPosition() == start + offset; }))
        << "step " << step << ": " << frame->GetPosition().x << "," << frame->GetPosition().y;
  }
  mouse.MouseUp();
  // The release ends the drag, and the window must stay where the last move left it.
  EXPECT_TRUE(WaitFor([&] { return !frame->IsDragging(); }));
  EXPECT_EQ(frame->GetPosition(), start + wxPoint(60, 30));
}

namespace {

// A left-button press on `window` as the toolkit delivers it: the drag starts.
void PressLeftButton(wxWindow* window) {
  // The press goes through the window's handler chain at once rather than being queued, so capture
  // and drag state can be checked as soon as this returns.
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(window);
  press.SetPosition(wxPoint(3, 3));
  window->ProcessWindowEvent(press);
}

// The matching release, with no position set; it ends the drag that PressLeftButton began.
void ReleaseLeftButton(wxWindow* window) {
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetEventObject(window);
  window->ProcessWindowEvent(release);
}

}  // namespace

TEST_F(ControllerTest, APanelIsNotRebuiltWhileTheWindowIsDraggedByIt) {
  // COM3 waits for a device of no known kind; a stack switch will turn up there.
  StartController(EnabledPortsStore({3}, ""));
  // The workers' news alone: the change held back during the drag is followed at its end.
  frame->GetTimer().Stop();
  // Without a recorded kind, the port gets the "none" panel, and its device label is what gets
  // pressed.
  TRemotePanel* waiting = PanelOf<TRemotePanel_none>(3);
  ASSERT_NE(waiting, nullptr);
  wxWindow* label = waiting->GetDeviceLabel();
  PressLeftButton(label);
  ASSERT_TRUE(label->HasCapture());
  ASSERT_TRUE(frame->IsDragging());

  AddStackSwitch(3, 0x0A03);
  ASSERT_TRUE(WaitFor([] { return Port(3)->GetDeviceState()->IsConnected(); }, 10000));
  // The worker's news has come, and the rebuild waits for the drag's end.
  ASSERT_TRUE(WaitFor([this] { return frame->IsFollowDeferred(); }));
  // The same object: the panel has not been replaced while its label holds the capture.
  EXPECT_EQ(PanelOf<TRemotePanel_none>(3), waiting);
  EXPECT_TRUE(label->HasCapture());

  // The release ends the drag, then the deferred rebuild produces the stack switch panel, and no
  // window keeps the capture.
  ReleaseLeftButton(label);
  EXPECT_FALSE(frame->IsDragging());
  EXPECT_TRUE(WaitFor([] { return PanelOf<TRemotePanel_Qdr>(3) != nullptr; }, 10000));
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(ControllerTest, APanelThatGoesDuringADragFreesTheMouseFirst) {
  StartController(EnabledPortsStore({2, 4}, ""));
  // The loop runs twice, gripping COM2's panel by its port label and COM4's panel by itself, so
  // both a captured child and a captured panel are covered.
  for (bool byLabel : {true, false}) {
    SCOPED_TRACE(byLabel ? "label" : "panel");
    TRemotePanel* panel = PanelOf<TRemotePanel>(byLabel ? 2 : 4);
    ASSERT_NE(panel, nullptr);
    wxWindow* grip = byLabel ? static_cast<wxWindow*>(panel->GetPortLabel()) : panel;
    PressLeftButton(grip);
    ASSERT_TRUE(grip->HasCapture());
    Port(byLabel ? 2 : 4)->Disable();  // wx asserts if a window goes with the mouse
    // By the time Disable returns, no window holds the capture and the drag is over.
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_FALSE(frame->IsDragging());
  }
  // The window is still dragged and clicked as before.
  YieldEvents();
}

// ---------------------------------------------------------------- focus

TEST_F(ControllerTest, TabMovesTheFocusToTheNextPortsPanel) {
  // The panels are in COM order 1, 3, 7, and the focus starts on the middle one, index 1.
  StartController(EnabledPortsStore({1, 3, 7}, ""));
  TRemotePanel* panels[] = {PanelOf<TRemotePanel>(1), PanelOf<TRemotePanel>(3), PanelOf<TRemotePanel>(7)};
  panels[1]->TakeFocus();
  ASSERT_TRUE(WaitFor([&] { return frame->GetFocusedPanel() == panels[1]; }));
  EXPECT_TRUE(panels[1]->IsFocusShown());

  const struct {
    bool shift;
    int expected;
  } steps[] = {{false, 2}, {false, 0}, {true, 2}, {true, 1}};
  for (const auto& step : steps) {
    // The key goes to whatever has the focus now; the focus must land on the next panel's
    // invisible child, and only that panel may show its focus mark.
    SendKey(wxWindow::FindFocus(), wxEVT_KEY_DOWN, WXK_TAB, step.shift);
    TRemotePanel* expected = panels[step.expected];
    EXPECT_TRUE(WaitFor([&] {
      return frame->GetFocusedPanel() == expected && wxWindow::FindFocus() == expected->GetInvisibleFocusableChild();
    }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panels[i]->IsFocusShown(), i == step.expected) << "panel " << i;
  }
}

TEST_F(ControllerTest, AnAddedOrRebuiltPanelTakesTheFocusWhenNoPanelHasIt) {
  StartController();
  // No panel has the focus before this add, so the new panel takes it.
  AddPanelFromMenu(3);
  TRemotePanel* added = PanelOf<TRemotePanel>(3);
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(WaitFor([&] {
    return frame->GetFocusedPanel() == added &&
           wxWindow::FindFocus() == added->GetInvisibleFocusableChild();
  }));

  // The focused panel is rebuilt for another kind: its successor takes the focus.
  SendCommand(added, ID_SET_DEVICE_TYPE_FIRST + 1);
  // The rebuild replaces the panel object, so the panel is looked up again after it.
  ASSERT_TRUE(WaitFor([] { return PanelOf<TRemotePanel_Qdr>(3) != nullptr; }));
  TRemotePanel* rebuilt = PanelOf<TRemotePanel>(3);
  EXPECT_TRUE(WaitFor([&] {
    return frame->GetFocusedPanel() == rebuilt &&
           wxWindow::FindFocus() == rebuilt->GetInvisibleFocusableChild();
  }));

  // A panel added beside a focused one leaves the focus where it is.
  AddPanelFromMenu(5);
  // Wait until COM5's panel is on screen and its events have run, so any focus grab by it has
  // already happened before the check.
  ASSERT_TRUE(WaitFor([] { return PanelOf<TRemotePanel>(5) && PanelOf<TRemotePanel>(5)->IsShownOnScreen(); }));
  YieldEvents();
  EXPECT_EQ(frame->GetFocusedPanel(), rebuilt);
}

// Ctrl+Q before any panel exists: the window holds the keyboard focus itself.
TEST_F(ControllerTest, CtrlQQuitsAWindowWithoutPanels) {
  StartController();
  // Raise the window and wait until one of its direct children has the keyboard focus.
  frame->Raise();
  ASSERT_TRUE(WaitFor([this] {
    const wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && focus->GetParent() == frame;
  }));
  const wxRect rect = frame->GetIntroText()->GetScreenRect();
  wxUIActionSimulator input;
  input.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
  YieldEvents();
  // A wxWeakRef becomes null once the frame is destroyed, so the wait can test for that without
  // touching the deleted window.
  wxWeakRef<TMainFrame> closing(frame);
  input.Char('q', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([&closing] { return !closing; })) << "the window stayed open";
  // The window is gone, so `frame` no longer points at it.
  frame = nullptr;
  EXPECT_TRUE(wxFileExists(SettingsFilePath())) << "saved as Exit saves";
}

TEST_F(ControllerTest, TheFocusedPanelIsForgottenWhenItGoes) {
  StartController(EnabledPortsStore({2, 4}, ""));
  TRemotePanel* panel = PanelOf<TRemotePanel>(4);
  panel->TakeFocus();
  ASSERT_TRUE(WaitFor([&] { return frame->GetFocusedPanel() == panel; }));
  SendCommand(panel, ID_REMOVE_PANEL);
  EXPECT_TRUE(Port(4)->IsEnabled()) << "removed only after the menu's handler has returned";
  ASSERT_TRUE(WaitFor([] { return !Port(4)->IsEnabled(); }));
  // Removal also clears the frame's focused panel, so nothing refers to the destroyed panel.
  EXPECT_EQ(frame->GetFocusedPanel(), nullptr);
  // Tab has nowhere to go from here and does no harm.
  SendKey(PanelOf<TRemotePanel>(2)->GetInvisibleFocusableChild(), wxEVT_KEY_DOWN, WXK_TAB);
}
