// The controller's window holds its panels at the size it takes: with one and
// with twelve panels, stacked and side by side, with rows of a panel hidden
// and shown again, from a saved size too small for them, and with the panel
// of a device kind it cannot control. Each is saved as a picture
// (build/<preset>/artefacts/). ctest runs these tests once more with GDK_SCALE=2.
#include <vector>

#include "Qdr_remote_panel.h"
#include "gui_test_support.h"
#include "pomrik_ids.h"
#include "window_fit.h"

namespace {

// Labels as wide as the device takes them, a description that is not.
void WideLabels(TConfiguration_Qdr& cfg) {
  cfg.SetStackType(ORVEL_STACK_SELECTOR);
  for (int i = 0; i < 4; ++i) {
    cfg.SetBaseButtonLabel(i, wxString("WWWWW"));
    cfg.SetMemButtonLabel(i, wxString("MMMMM"));
  }
  cfg.SetSwitchDescription(wxString("A description longer than its room"));
}

constexpr uint16_t FIRST_SERIAL = 0x0B01;

struct PanelsCase {
  const char* name;
  int panels;  // COM1 ... COMn have a panel
  bool stackSwitches;  // a stack switch on each of those ports; otherwise no device of a known kind
  bool horizontal;
  std::vector<const char*> hiddenAtStart;  // options of COM1's panel in the settings
  std::vector<int> menuCommands;  // then given to COM1's panel through its context menu
  wxSize saved;  // the window's saved size; none when 0 x 0
};

void PrintTo(const PanelsCase& c, std::ostream* out) { *out << c.name; }

class WindowFitTest : public ControllerTest, public ::testing::WithParamInterface<PanelsCase> {};

wxString Store(const PanelsCase& c) {
  wxString store;
  for (int com = 1; com <= c.panels; ++com) {
    store += wxString::Format("[ports/port%03d]\nenabled=1\n", com - 1);
    if (c.stackSwitches) store += wxString::Format("device=2\nserial_number=%u\n", FIRST_SERIAL + com - 1);
  }
  if (!c.hiddenAtStart.empty()) {
    store += wxString::Format("[devices/Qdr/%04X]\n", FIRST_SERIAL);
    for (const char* option : c.hiddenAtStart) store += wxString(option) + "=1\n";
  }
  store += wxString::Format("[frames/frame001]\nhorizontalLayout=%d\n", c.horizontal ? 1 : 0);
  if (c.saved != wxSize(0, 0)) store += wxString::Format("width=%d\nheight=%d\n", c.saved.x, c.saved.y);
  return store;
}

}  // namespace

TEST_P(WindowFitTest, EveryPanelFitsTheWindow) {
  const PanelsCase& c = GetParam();
  for (int com = 1; c.stackSwitches && com <= c.panels; ++com)
    AddStackSwitch(com, static_cast<uint16_t>(FIRST_SERIAL + com - 1), WideLabels);
  StartController(Store(c));
  ASSERT_EQ(frame->GetMainSizer()->GetItemCount(), static_cast<size_t>(c.panels));
  for (int com = 1; c.stackSwitches && com <= c.panels; ++com) ASSERT_TRUE(WaitUntilActive(com)) << "COM" << com;
  YieldEvents();
  ExpectWindowFits(frame, "as it opened");
  for (int command : c.menuCommands) {
    SendCommand(PanelOf<TRemotePanel>(1), command);
    YieldEvents();
    ExpectWindowFits(frame, wxString::Format("after command %d", command));
  }
  EXPECT_TRUE(SaveScreenshot(frame, ScaledPictureName(wxString("pomrik_fit_") + c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, WindowFitTest,
    ::testing::Values(
        PanelsCase{"OnePanelStacked", 1, true, false, {}, {}, {}},
        PanelsCase{"OnePanelSideBySide", 1, true, true, {}, {}, {}},
        PanelsCase{"TwelvePanelsStacked", 12, true, false, {}, {}, {}},
        PanelsCase{"TwelvePanelsSideBySide", 12, true, true, {}, {}, {}},
        PanelsCase{"HeaderHidden", 1, true, false, {}, {ID_HIDE_HEADER}, {}},
        PanelsCase{"StatusLineHidden", 1, true, false, {}, {ID_QDR_HIDE_STATUS_LINE}, {}},
        PanelsCase{"AntennaButtonsHidden", 1, true, false, {}, {ID_QDR_HIDE_ANTENNA_BUTTONS}, {}},
        PanelsCase{"MemoryButtonsHidden", 1, true, false, {}, {ID_QDR_HIDE_MEMORY_BUTTONS}, {}},
        PanelsCase{"RowsShownAgain",
                   2,
                   true,
                   false,
                   {"hideHeader", "hideStatusLine", "hideAntennaButtons", "hideMemoryButtons"},
                   {ID_HIDE_HEADER, ID_QDR_HIDE_STATUS_LINE, ID_QDR_HIDE_ANTENNA_BUTTONS, ID_QDR_HIDE_MEMORY_BUTTONS},
                   {200, 50}},
        PanelsCase{"SavedSizeTooSmall", 2, true, true, {}, {}, {40, 20}},
        PanelsCase{"UnknownDeviceKind", 1, false, false, {}, {}, {}}),
    [](const ::testing::TestParamInfo<PanelsCase>& info) { return info.param.name; });
