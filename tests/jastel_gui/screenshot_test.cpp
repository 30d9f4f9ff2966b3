// The main window with each kind's page, saved as pictures, and checked for
// controls that overlap or reach outside their parent at the minimum size.
#include <wx/statbox.h>

#include "gui_test_support.h"

using ScreenshotTest = ConfiguratorTest;

TEST_F(ScreenshotTest, EachPageFitsTheWindowAndIsSaved) {
  // The smallest the window may be: 700 x 520, or more where a page needs it.
  ASSERT_EQ(frame->GetSize(), frame->GetMinSize());
  ASSERT_GE(frame->GetSize().x, 700);
  ASSERT_GE(frame->GetSize().y, 520);
  for (size_t i = 0; i < frame->GetDevices().GetCount(); ++i) {
    SendCommand(frame, ID_SELECT_DEVICE + static_cast<int>(i));
    const wxString caption = frame->CurrentDevice().GetCaption();
    wxArrayString faults;
    CheckLayout(frame->GetMainPanel(), faults);
    EXPECT_TRUE(faults.empty()) << caption << ":\n" << wxJoin(faults, '\n');
    EXPECT_TRUE(SaveScreenshot(frame, "jastel_main_" + caption)) << caption;
  }
}
